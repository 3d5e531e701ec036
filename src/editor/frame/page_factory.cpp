/*
 * Builds the settings pages from a page identity, choosing the class by identity and, for "PGM",
 * by whether the model is a large panel. Pages are returned without a parent; the pages the frame
 * needs to reach by their own type come back as nullptr.
 */
#include "editor/frame/page_factory.h"

#include "editor/arming_schedule/arming_schedule_page.h"
#include "editor/bus_devices/bus_devices_page.h"
#include "editor/communication/communication_page.h"
#include "editor/ethernet/ethernet_page.h"
#include "editor/event_codes/event_codes_page.h"
#include "editor/geral1/geral1_page.h"
#include "editor/geral2/geral2_page.h"
#include "editor/geral3/geral3_page.h"
#include "editor/gprs/gprs_page.h"
#include "editor/ip_monitoring/ip_monitoring_page.h"
#include "editor/patrol/patrol_page.h"
#include "editor/pgm/pgm_page.h"
#include "editor/pgm_grid/pgm_grid_page.h"
#include "editor/pgm_map/pgm_map_page.h"
#include "editor/pgm_schedule/pgm_schedule_page.h"
#include "editor/time_zone/time_zone_page.h"

namespace vxp::editor {

ConfigurationPage* createConfigurationPage(EditorPageId id, WorkingCopy& copy, const WorkingCopy& reference) {
    switch (id) {
    case EditorPageId::Geral1:
        return new Geral1Page(copy, reference);
    case EditorPageId::Geral2:
        return new Geral2Page(copy, reference);
    case EditorPageId::Geral3:
        return new Geral3Page(copy, reference);
    case EditorPageId::Comunicacao:
        return new CommunicationPage(copy, reference);
    case EditorPageId::Pgm:
        // The large panel's PGM page is a grid page over largePanelPgmGrid; every other model gets
        // PgmPage.
        if (catalog::isLargePanel(copy.model())) return new PgmGridPage(largePanelPgmGrid(), copy, reference);
        return new PgmPage(copy, reference);
    case EditorPageId::Pgm19:
        // Uses the same grid page class as the large panel's PGM, over pgm19Grid.
        return new PgmGridPage(pgm19Grid(), copy, reference);
    case EditorPageId::PgmUsuario:
        return new UserPgmPage(copy, reference);
    case EditorPageId::BlocoPgm:
        return new PgmBlockPage(copy, reference);
    case EditorPageId::CodEventos:
        return new EventCodesPage(copy, reference);
    case EditorPageId::MonitoramentoIp:
        return new IpMonitoringPage(copy, reference);
    case EditorPageId::Ethernet:
        return new EthernetPage(copy, reference);
    case EditorPageId::Gprs:
        return new GprsPage(copy, reference);
    case EditorPageId::AtvDtv:
        return new ArmingSchedulePage(copy, reference);
    case EditorPageId::FusoHorario:
        return new TimeZonePage(copy, reference);
    case EditorPageId::Ronda:
        return new PatrolPage(copy, reference);
    case EditorPageId::PgmProgramada:
        return new PgmSchedulePage(copy, reference);
    case EditorPageId::Barramento:
        return new BusDevicesPage(copy, reference);
    // These identities are built by the frame itself, so they fall out of the switch and give
    // nullptr.
    case EditorPageId::Zonas:
    case EditorPageId::Senhas:
    case EditorPageId::Senhas4P:
    case EditorPageId::CommunicatorGeral:
    case EditorPageId::CommunicatorAvancado:
    case EditorPageId::Comentarios:
        break;
    }
    return nullptr;
}

} // namespace vxp::editor
