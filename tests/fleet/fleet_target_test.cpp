/*
 * Checks fleetTargetOf, which turns a client's stored connection record and the local port
 * settings into either a FleetTarget to reach or a reason string explaining why the client is
 * skipped. The stored link-kind number picks the LinkKind, and the serial-cable and modem kinds
 * need a local port. Each test starts from a record that passes for every kind, then removes one
 * requirement and checks the matching reason.
 */
#include "fleet/fleet_target.h"

#include "catalog/language.h"

#include <gtest/gtest.h>

using namespace vxp::fleet;
using vxp::link::LinkKind;

namespace {

// Every field that any link kind needs is filled, so each kind's check passes until a test clears
// one.
vxp::db::ClientConnection storedClient(int linkKind) {
    vxp::db::ClientConnection c;
    c.complete = true;
    c.model = 65;
    c.firmware = 144;
    c.description = QStringLiteral("Loja");
    c.lastLinkKind = linkKind;
    c.remotePassword = QStringLiteral("123456");
    c.panelAddress = QStringLiteral("10.0.0.5");
    c.panelPort = 9009;
    c.receiverHost = QStringLiteral("10.0.0.9");
    c.receiverPort = 9010;
    c.account = 0x1BCF;
    c.mac = QStringLiteral("00:1A:3F:FF:0B:C2");
    c.phone = QStringLiteral("0,1234");
    return c;
}

// Both local routes are enabled: the serial cable and the modem.
LocalLinkSettings localPorts() {
    LocalLinkSettings local;
    local.cable = {QStringLiteral("/dev/ttyUSB0"), 9600};
    local.cableEnabled = true;
    local.modemPort = {QStringLiteral("/dev/ttyS0"), 300};
    local.modemSetup.enabled = true;
    return local;
}

// Builds the expected reason from the same catalog lookups, a general prefix, a colon and the
// specific text, so the comparison holds whatever language is loaded.
QString incomplete(const char* what) {
    return vxp::catalog::lookup("Dados de conexão incompletos") + QStringLiteral(": ") +
           vxp::catalog::lookup(what);
}

TEST(FleetTarget, completeRecords_areReachedOverTheirStoredKind) {
    const struct {
        int stored;
        LinkKind kind;
        bool localPort;
    } cases[] = {
        {2, LinkKind::LanTcp, false},     {4, LinkKind::ReceiverAccount, false},
        {6, LinkKind::CloudRelay, false}, {5, LinkKind::SerialCable, true},
        {1, LinkKind::Modem, true},
    };
    // Whatever the kind, the target carries every connection field from the record plus the local
    // cable device, not just the fields its own kind uses.
    for (const auto& c : cases) {
        const auto target = fleetTargetOf(7, storedClient(c.stored), localPorts());
        ASSERT_TRUE(std::holds_alternative<FleetTarget>(target)) << c.stored;
        const FleetTarget& t = std::get<FleetTarget>(target);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.needsLocalPort(), c.localPort);
        EXPECT_EQ(t.client, 7);
        EXPECT_EQ(t.connection.remotePassword, "123456");
        EXPECT_EQ(t.connection.panelHost, "10.0.0.5");
        EXPECT_EQ(t.connection.receiverPort, 9010);
        EXPECT_EQ(t.connection.account.account, 0x1BCF);
        EXPECT_EQ(t.connection.cloudMac, "00:1A:3F:FF:0B:C2");
        EXPECT_EQ(t.connection.cable.device, "/dev/ttyUSB0");
        EXPECT_EQ(t.connection.phoneNumber, "0,1234");
    }
}

TEST(FleetTarget, incompleteRecords_areNotTriedAndSayWhatIsMissing) {
    const struct {
        const char* name;
        int stored;
        // Changes the record or the local settings to drop exactly one requirement of the case's
        // kind.
        std::function<void(vxp::db::ClientConnection&, LocalLinkSettings&)> change;
        QString reason;
    } cases[] = {
        {"no kind", 0, [](auto&, auto&) {}, incomplete("Tipo de conexão não definido")},
        {"lan without address", 2, [](auto& c, auto&) { c.panelAddress.clear(); },
         incomplete("Endereço ou porta da central não informados")},
        {"lan without port", 2, [](auto& c, auto&) { c.panelPort = 0; },
         incomplete("Endereço ou porta da central não informados")},
        {"account without receiver", 4, [](auto& c, auto&) { c.receiverHost.clear(); },
         incomplete("Receptora IP ou conta não informadas")},
        {"account without account", 4, [](auto& c, auto&) { c.account = 0; },
         incomplete("Receptora IP ou conta não informadas")},
        {"cloud without mac", 6, [](auto& c, auto&) { c.mac.clear(); }, incomplete("MAC não informado")},
        {"serial disabled", 5, [](auto&, auto& l) { l.cableEnabled = false; },
         incomplete("Porta serial não habilitada")},
        {"modem without phone", 1, [](auto& c, auto&) { c.phone.clear(); },
         incomplete("Telefone não informado")},
        {"modem disabled", 1, [](auto&, auto& l) { l.modemSetup.enabled = false; },
         incomplete("Modem não habilitado")},
        {"no password", 2, [](auto& c, auto&) { c.remotePassword.clear(); },
         incomplete("Senha remota não informada")},
    };
    // Each case must yield a reason, never a target; the LAN case without a password shows that
    // the password is checked apart from each kind's own fields.
    for (const auto& c : cases) {
        vxp::db::ClientConnection stored = storedClient(c.stored);
        LocalLinkSettings local = localPorts();
        c.change(stored, local);
        const auto target = fleetTargetOf(7, stored, local);
        ASSERT_TRUE(std::holds_alternative<QString>(target)) << c.name;
        EXPECT_EQ(std::get<QString>(target), c.reason) << c.name;
    }
    // A record marked not complete gets the not-found reason rather than the incomplete-data one,
    // even with every field filled.
    vxp::db::ClientConnection missing = storedClient(2);
    missing.complete = false;
    EXPECT_EQ(std::get<QString>(fleetTargetOf(7, missing, localPorts())),
              vxp::catalog::lookup("Cliente não encontrado"));
}

} // namespace
