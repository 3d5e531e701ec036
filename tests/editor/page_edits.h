#pragma once
// One edit per page of the configuration editor, made through the page as the
// operator would, and the addresses that the description gives for each
// edited setting: what the tests of "every shown page keeps its edit" share.
#include "catalog/language.h"
#include "database_fixture.h"
#include "editor/arming_schedule/arming_schedule_page.h"
#include "editor/bus_devices/bus_devices_page.h"
#include "editor/defaults/default_configuration.h"
#include "editor/ethernet/ethernet_page.h"
#include "editor/event_codes/event_codes_page.h"
#include "editor/frame/programming_frame.h"
#include "editor/gprs/gprs_page.h"
#include "editor/ip_monitoring/ip_monitoring_page.h"
#include "editor/passwords/passwords_page.h"
#include "editor/patrol/patrol_page.h"
#include "editor/pgm/pgm_page.h"
#include "editor/pgm_grid/pgm_grid_page.h"
#include "editor/pgm_map/pgm_map_page.h"
#include "editor/pgm_schedule/pgm_schedule_page.h"
#include "editor/time_zone/time_zone_page.h"
#include "editor/users/users_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vxp::editor::page_edits {

using Id = EditorPageId;

constexpr catalog::ModelCode kLargePanel = 37;

// The large panel's pages where they edit other addresses than the main
// family's: the user 7 of validConfiguration(), PGM 2, the master's and the
// first zone's bits of the first map.
inline std::set<int> largePanelEditedAddresses(Id page) {
    switch (page) {
    case Id::Senhas:
        return {34560}; // "Bypass" of user 7, bit 6
    case Id::Pgm:
        return {565, 8613}; // mode of PGM 2, and its copy
    case Id::PgmUsuario:
        return {232088}; // the master may switch wired PGM 1, bit 0
    case Id::BlocoPgm:
        return {240792}; // zone 1 in block 1, bit 0
    case Id::Ronda:
        return {253724, 253725}; // patrol interval 300: 0x2C 0x01
    case Id::PgmProgramada:
        return {252824, 252825}; // "07:30" on Sunday for the first PGM: minute, hour
    case Id::Barramento:
        return {682}; // "KPV 80 LCD 1", bit 0
    default:
        return {};
    }
}

// The addresses each edit below changes.
inline std::set<int> editedAddresses(Id page, catalog::ModelCode model) {
    if (model == kLargePanel)
        if (std::set<int> large = largePanelEditedAddresses(page); !large.empty()) return large;
    switch (page) {
    case Id::Geral1:
        return {677}; // "Bloqueio de Reset", bit 0
    case Id::Geral2:
        return {553}; // sensor wiring
    case Id::Geral3:
        return {683}; // "Permite Atv", bit 1
    case Id::Zonas:
        return {676}; // automatic bypass by opening, bit 7
    case Id::Senhas:
    case Id::Senhas4P:
        return {232}; // "Bypass" of user 01, bit 0
    case Id::Comunicacao:
        return {679}; // "Reportar tensão da bateria", bit 3
    case Id::Pgm:
        return {564}; // event of output 1
    case Id::Pgm19:
        return {567, 8613}; // mode of output 4, and its copy
    case Id::PgmUsuario:
        return {8776}; // user 01 may switch output 1
    case Id::BlocoPgm:
        return {8699}; // zone 1 in block 1
    case Id::CodEventos:
        return {5888}; // event code 1
    case Id::MonitoramentoIp:
        return {1164}; // events through server 1, bit 0
    case Id::Ethernet:
        return {1192}; // link test interval
    case Id::Gprs:
        return {1395}; // link test interval
    case Id::AtvDtv:
        return {705}; // automatic arming on day 0
    case Id::FusoHorario:
        return {1792}; // time zone
    default:
        return {};
    }
}

inline QAbstractButton* buttonCaptioned(QWidget& page, const char* caption) {
    const QString source = QString::fromUtf8(caption);
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>())
        if (db::sourceText(button->text()) == source) return button;
    ADD_FAILURE() << "no button " << caption;
    return nullptr;
}

inline void clickCaptioned(QWidget& page, const char* caption) {
    if (QAbstractButton* button = buttonCaptioned(page, caption)) button->click();
}

template <typename Page> Page& pageOf(TFrameProgramacao& frame, Id id) {
    return *qobject_cast<Page*>(frame.page(id));
}

// One edit, as the operator makes it, of the setting
// largePanelEditedAddresses() names.
inline void editLargePanelPage(TFrameProgramacao& frame, Id id, const WorkingCopy& copy) {
    switch (id) {
    case Id::Senhas: {
        QAbstractItemModel& grid =
            *frame.usersPage()->findChild<QTableView*>(QStringLiteral("users"))->model();
        const int bypass = UsersTableModel::FirstPermissionColumn + 2;
        ASSERT_EQ(grid.headerData(bypass, Qt::Horizontal, Qt::DisplayRole).toString(),
                  catalog::lookup("Bypass"));
        // The four fixed users, then user 7.
        const QModelIndex user7 = grid.index(UsersTableModel::kFirstUserRow, bypass);
        ASSERT_EQ(grid.index(user7.row(), 0).data().toString(), QStringLiteral("7"));
        ASSERT_TRUE(grid.setData(user7, copy.mapBit(34560, 6) ? QStringLiteral("N") : QStringLiteral("Y"),
                                 Qt::EditRole));
        break;
    }
    case Id::Pgm: {
        PgmGridTableModel& grid = pageOf<PgmGridPage>(frame, id).grid();
        ASSERT_TRUE(grid.setData(grid.index(1, PgmGridTableModel::ModeColumn), copy.byte(565) == 1 ? 2 : 1,
                                 Qt::EditRole));
        break;
    }
    case Id::PgmUsuario:
    case Id::BlocoPgm: {
        // The master's row and zone 1's row come first.
        PgmMapTableModel& grid = pageOf<PgmMapPage>(frame, id).grid();
        const int base = id == Id::PgmUsuario ? 232088 : 240792;
        ASSERT_TRUE(grid.setData(grid.index(0, 1), !copy.mapBit(base, 0), Qt::EditRole));
        break;
    }
    case Id::Ronda:
        pageOf<PatrolPage>(frame, id).interval().setValue(300);
        break;
    case Id::PgmProgramada: {
        PgmScheduleTableModel& grid = pageOf<PgmSchedulePage>(frame, id).grid();
        ASSERT_TRUE(grid.setData(grid.index(0, 1), QStringLiteral("07:30"), Qt::EditRole));
        break;
    }
    case Id::Barramento:
        pageOf<BusDevicesPage>(frame, id).deviceBox(0).click();
        break;
    default:
        FAIL() << "no large-panel edit for page " << static_cast<int>(id);
    }
}

// One edit, as the operator makes it, of the setting editedAddresses() names.
inline void editPage(TFrameProgramacao& frame, Id id, const WorkingCopy& copy) {
    if (copy.model() == kLargePanel && !largePanelEditedAddresses(id).empty()) {
        editLargePanelPage(frame, id, copy);
        return;
    }
    QWidget& page = *frame.page(id);
    switch (id) {
    case Id::Geral1:
        clickCaptioned(page, "Bloqueio de Reset");
        break;
    case Id::Geral2: {
        QAbstractButton* parallel =
            buttonCaptioned(page, "Duplicação em paralelo com detecção de curto-circuito");
        ASSERT_NE(parallel, nullptr);
        if (parallel->isChecked())
            clickCaptioned(page, "Zonas simples, sem RFL (Resistor de Final de Linha)");
        else
            parallel->click();
        break;
    }
    case Id::Geral3:
        clickCaptioned(page, "Permite Atv");
        break;
    case Id::Zonas:
        clickCaptioned(page, "Cancelamento automático por abertura de zona");
        break;
    case Id::Senhas:
    case Id::Senhas4P: {
        PasswordTableModel& grid = frame.passwordsPage()->grid();
        const int bypass = grid.columnCount() - (copy.model() == 52 ? 2 : 1);
        ASSERT_EQ(grid.headerData(bypass, Qt::Horizontal, Qt::DisplayRole).toString(),
                  catalog::lookup("Bypass"));
        ASSERT_TRUE(grid.setData(grid.index(4, bypass), !copy.mapBit(232, 0), Qt::EditRole));
        break;
    }
    case Id::Comunicacao:
        clickCaptioned(page, "Reportar tensão da bateria");
        break;
    case Id::Pgm:
        pageOf<PgmPage>(frame, id).eventButton(1, (copy.byte(564) & 0x0F) == 1 ? 2 : 1).click();
        break;
    case Id::Pgm19: {
        PgmGridTableModel& grid = pageOf<PgmGridPage>(frame, id).grid();
        ASSERT_TRUE(grid.setData(grid.index(3, PgmGridTableModel::ModeColumn), copy.byte(567) == 1 ? 2 : 1,
                                 Qt::EditRole));
        break;
    }
    case Id::PgmUsuario:
    case Id::BlocoPgm: {
        PgmMapTableModel& grid = pageOf<PgmMapPage>(frame, id).grid();
        // "PGM de usuário" starts with the fixed "Master" row.
        const int base = id == Id::PgmUsuario ? 8776 : 8699;
        const int firstRow = id == Id::PgmUsuario ? 1 : 0;
        ASSERT_TRUE(grid.setData(grid.index(firstRow, 1), !copy.mapBit(base, 0), Qt::EditRole));
        break;
    }
    case Id::CodEventos: {
        EventCodeTableModel& grid = pageOf<EventCodesPage>(frame, id).grid();
        ASSERT_TRUE(grid.setData(grid.index(0, EventCodeTableModel::CodeColumn),
                                 copy.byte(5888) == 0x5A ? QStringLiteral("5B") : QStringLiteral("5A"),
                                 Qt::EditRole));
        break;
    }
    case Id::MonitoramentoIp:
        pageOf<IpMonitoringPage>(frame, id).server(0).events->click();
        break;
    case Id::Ethernet: {
        QSpinBox& interval = pageOf<EthernetPage>(frame, id).linkTest();
        interval.setValue(interval.value() == 5 ? 6 : 5);
        break;
    }
    case Id::Gprs: {
        QSpinBox& interval = pageOf<GprsPage>(frame, id).linkTest();
        interval.setValue(interval.value() == 5 ? 6 : 5);
        break;
    }
    case Id::AtvDtv:
        pageOf<ArmingSchedulePage>(frame, id).armingBox(0).click();
        break;
    case Id::FusoHorario:
        pageOf<TimeZonePage>(frame, id).zoneButton(copy.byte(1792) == 3 ? 2 : 3).click();
        break;
    default:
        FAIL() << "no edit for page " << static_cast<int>(id);
    }
}

// Edits every page the frame shows; the addresses those edits change.
inline std::set<int> editEveryShownPage(TFrameProgramacao& frame, const WorkingCopy& copy) {
    std::set<int> edited;
    for (const EditorPage& page : editorPages()) {
        if (page.id == Id::Comentarios || frame.page(page.id) == nullptr) continue;
        editPage(frame, page.id, copy);
        edited.merge(editedAddresses(page.id, copy.model()));
    }
    return edited;
}

// The default configuration of a new installation, with the settings it
// leaves at zero brought into the ranges their pages keep (a page shows, and
// so saves, an out-of-range value as its nearest limit): then loading and
// saving every page must give back every byte.
inline WorkingCopy validConfiguration(catalog::ModelCode model, catalog::FirmwareByte firmware) {
    WorkingCopy copy(model, firmware);
    copy.extractFrom(defaultConfiguration(model, {}));
    copy.setByte(520, 30);                                 // AC failure report, 1..99 minutes
    copy.setByte(1192, 5);                                 // Ethernet link test, 1..20 minutes
    copy.setByte(1395, 5);                                 // GPRS link test, 1..20 minutes
    if (model == 52 || model == 65) copy.setByte(8679, 2); // supervision, 1..5 (65 from 5.00: always 2)
    if (model == 65) {
        for (int address = 516; address <= 519; ++address)
            copy.setByte(address, 0xAA);             // "Conta 2" and "Conta 3" 0000, in panel digits
        if (firmware >= 0x50) copy.setByte(1493, 0); // no SMS section from 5.00 on
    }
    if (model == kLargePanel) {
        // Zero is the digit 0xA in panel digits: sensor wiring, the count of
        // triggers that cancels a zone, the smart zone time, the eight accounts.
        for (int address : {553, 554, 563})
            copy.setByte(address, 0x0A);
        for (int address = 3337; address <= 3352; ++address)
            copy.setByte(address, 0xAA);
        // The event list items without an event ("N/A") and the reserved one are always set.
        for (const auto& [address, bits] :
             {std::pair{685, 0x16}, {687, 0x40}, {693, 0x10}, {694, 0x18}, {695, 0x80}})
            copy.setByte(address, bits);
        for (int address : {1288, 1289, 1290, 1291, 1384, 1385, 1386, 1387})
            copy.setByte(address, '0');                 // the SIM chips' PINs, four digit texts
        copy.setByte(8948, 1);                          // "Modulação OOK"
        copy.setByte(8679, 2);                          // supervision, 1..5
        copy.setUserPassword(0, {0x12, 0x34, 0xAA});    // "Master", "Instalador" and "Cfg Remota"
        copy.setUserPassword(3998, {0x43, 0x21, 0xAA}); // must have a password,
        copy.setUserPassword(3999, {0x65, 0x43, 0x21}); // "Cfg Remota" of six digits
        copy.setUserPassword(7, {0x77, 0x77, 0xAA});    // and one numbered user
        copy.setByte(253724, 10);                       // patrol interval, 5..999 minutes
        copy.setByte(253726, 5);                        // patrol duration, 1..999 minutes
    }
    return copy;
}

// The image of a copy with a fixed minute in the large panel's user stamps.
inline QByteArray stampedImage(const WorkingCopy& copy) {
    return copy.rebuildImage(0);
}

inline std::set<int> differingAddresses(const QByteArray& a, const QByteArray& b) {
    std::set<int> differing;
    for (int address = 0; address < std::min(a.size(), b.size()); ++address)
        if (a[address] != b[address]) differing.insert(address);
    return differing;
}

} // namespace vxp::editor::page_edits
