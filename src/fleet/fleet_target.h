#pragma once
// A stored client as the fleet backup reaches it: the link kind it last
// connected over with that kind's connection data, or why its link fields
// are too incomplete to try.
#include "db/client_session.h"
#include "link/modem_config.h"
#include "link/panel_link.h"

#include <QString>

#include <variant>

namespace vxp::fleet {

struct FleetTarget {
    int client = 0;
    QString description;
    link::LinkKind kind = link::LinkKind::LanTcp;
    link::PanelConnection connection;
    // Serial cable and modem share the computer's ports: one such session at a time.
    bool needsLocalPort() const { return !link::isTcpLink(kind); }
};

// The computer's side of every link: the settings file and the database's
// modem and serial-cable settings.
struct LocalLinkSettings {
    link::SerialPortSettings cable;
    link::SerialPortSettings modemPort;
    link::ModemSetup modemSetup;
    link::RelayEndpoint cloudEndpoint;
    bool cableEnabled = false;
};

LocalLinkSettings localLinkSettings(const catalog::SettingsFile& settings, const link::ModemConfig& config);

// The target, or the reason (for the operator) it is not tried.
std::variant<FleetTarget, QString> fleetTargetOf(int client, const db::ClientConnection& stored,
                                                 const LocalLinkSettings& local);

} // namespace vxp::fleet
