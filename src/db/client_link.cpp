/*
 * Copies a stored client's connection fields into the panel link's PanelConnection, converting the
 * firmware number and both ports to the link's types.
 */
#include "db/client_link.h"

namespace vxp::db {

link::PanelConnection panelConnectionOf(const ClientConnection& record) {
    link::PanelConnection c;
    c.model = record.model;
    c.firmware = static_cast<catalog::FirmwareByte>(record.firmware);
    c.clientName = record.description;
    c.remotePassword = record.remotePassword;
    c.panelHost = record.panelAddress;
    // The conversion to quint16 keeps only the low 16 bits of a stored port.
    c.panelPort = static_cast<quint16>(record.panelPort);
    c.receiverHost = record.receiverHost;
    c.receiverPort = static_cast<quint16>(record.receiverPort);
    c.account = {record.account, record.sendMonitoringCompanyCode, record.monitoringCompanyCode};
    c.cloudMac = record.mac;
    c.phoneNumber = record.phone;
    return c;
}

} // namespace vxp::db
