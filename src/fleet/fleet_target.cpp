/*
 * Turns a stored client record and the computer's link settings into a target a session can
 * connect with, or into a reason for the operator that it is skipped. localLinkSettings reads the
 * computer's side once for all clients. fleetTargetOf checks that the record exists, maps its last
 * link-kind code, and collects every field that kind lacks. Only then does it copy the stored
 * connection and lay the local port, modem and cloud-endpoint settings over it.
 */
#include "fleet/fleet_target.h"

#include "catalog/language.h"
#include "db/client_link.h"
#include "link/cloud_endpoint.h"
#include "link/modem_commands.h"
#include "link/serial_port_settings.h"

namespace vxp::fleet {
namespace {

// What the kind needs that the record lacks; empty when nothing.
QStringList missingFields(link::LinkKind kind, const db::ClientConnection& stored,
                          const LocalLinkSettings& local) {
    // Every gap is gathered, not just the first, so a single reason names everything that must be
    // filled in.
    QStringList missing;
    switch (kind) {
    case link::LinkKind::LanTcp:
        // A port of zero or less counts as missing.
        if (stored.panelAddress.isEmpty() || stored.panelPort <= 0)
            missing << catalog::lookup("Endereço ou porta da central não informados");
        break;
    case link::LinkKind::ReceiverAccount:
        if (stored.receiverHost.isEmpty() || stored.receiverPort <= 0 || stored.account == 0)
            missing << catalog::lookup("Receptora IP ou conta não informadas");
        break;
    case link::LinkKind::CloudRelay:
        if (stored.mac.isEmpty()) missing << catalog::lookup("MAC não informado");
        break;
    case link::LinkKind::SerialCable:
        // Cable and modem depend on this computer's settings, not on the client record. The modem
        // kind also needs the client's phone number.
        if (!local.cableEnabled || local.cable.device.isEmpty())
            missing << catalog::lookup("Porta serial não habilitada");
        break;
    case link::LinkKind::Modem:
        if (!local.modemSetup.enabled || local.modemPort.device.isEmpty())
            missing << catalog::lookup("Modem não habilitado");
        if (stored.phone.isEmpty()) missing << catalog::lookup("Telefone não informado");
        break;
    }
    // The remote password is required for every link kind.
    if (stored.remotePassword.isEmpty()) missing << catalog::lookup("Senha remota não informada");
    return missing;
}

std::optional<link::LinkKind> storedKind(int code) {
    using link::LinkKind;
    // Accepts only codes equal to one of these five kinds' integer values. Any other stored code
    // gives nullopt, and the client is reported as having no link type.
    for (const LinkKind kind : {LinkKind::Modem, LinkKind::LanTcp, LinkKind::ReceiverAccount,
                                LinkKind::SerialCable, LinkKind::CloudRelay})
        if (static_cast<int>(kind) == code) return kind;
    return std::nullopt;
}

} // namespace

LocalLinkSettings localLinkSettings(const catalog::SettingsFile& settings, const link::ModemConfig& config) {
    LocalLinkSettings local;
    local.cable = link::cablePortSettings(settings, config);
    local.cableEnabled = config.serialEnabled;
    local.modemPort = link::modemPortSettings(settings, config);
    local.modemSetup = {link::readModemCommands(settings), config.initString, config.modemEnabled};
    local.cloudEndpoint = link::cloudEndpoint(settings);
    return local;
}

std::variant<FleetTarget, QString> fleetTargetOf(int client, const db::ClientConnection& stored,
                                                 const LocalLinkSettings& local) {
    if (!stored.complete) return catalog::lookup("Cliente não encontrado");
    // Every incomplete reason starts with this prefix. The missing items then follow, joined by
    // semicolons, for example the MAC text and then the remote-password text.
    const QString incomplete = catalog::lookup("Dados de conexão incompletos") + QStringLiteral(": ");
    const std::optional<link::LinkKind> kind = storedKind(stored.lastLinkKind);
    if (!kind) return incomplete + catalog::lookup("Tipo de conexão não definido");
    if (const QStringList missing = missingFields(*kind, stored, local); !missing.isEmpty())
        return incomplete + missing.join(QStringLiteral("; "));

    FleetTarget target;
    target.client = client;
    target.description = stored.description;
    target.kind = *kind;
    link::PanelConnection& c = target.connection;
    // The four fields set next overwrite whatever panelConnectionOf put there, so every client
    // uses this computer's ports, modem setup and cloud endpoint.
    c = db::panelConnectionOf(stored);
    c.cloudEndpoint = local.cloudEndpoint;
    c.cable = local.cable;
    c.modemPort = local.modemPort;
    c.modemSetup = local.modemSetup;
    return target;
}

} // namespace vxp::fleet
