// The program's serial-cable and modem links, for real, against the simulated
// panel and modem on pseudo-terminals.
#include "hayes_modem.h"
#include "serial_link_rig.h"
#include "serial_panel.h"

#include "link/panel_link.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace vxp::sim {
namespace {

using testing::CableProgram;
using testing::ModemProgram;

// Upper bound for every event-loop wait; qWaitFor returns false on timeout, and the ASSERTs turn
// that into a failed test rather than a hang.
constexpr int kWaitMs = 10'000;

// Each test gets one pseudo-terminal pair, one panel memory and one set of simulator counters; the
// memory is filled from seed 11 at construction, so the cable test can compare the downloaded
// image with it byte for byte.
class SerialLinkSimTest : public ::testing::Test {
  protected:
    SerialLinkSimTest() { memory.fillRandom(11); }

    // Guard time and connect delay are overwritten to 100 ms and 20 ms whatever the caller passed,
    // so escapes and dials finish well inside kWaitMs; every other option passes through
    // unchanged.
    std::unique_ptr<HayesModem> startModem(HayesOptions options = {}) {
        options.guardMs = 100;
        options.connectDelayMs = 20;
        return std::make_unique<HayesModem>(pty, PanelConfig{}, memory, counters, options);
    }
    // Opens the program's modem port and waits for the modem to be ready.
    void initialise(ModemProgram& program) {
        ASSERT_TRUE(program.modem.initialise(program.setup));
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.ready(); }, kWaitMs));
    }

    test_support::CoreApplication app;
    PtyPair pty;
    PanelMemory memory;
    SimCounters counters;
};

// program.completed counts finished actions in order: the first is the connect, the second the
// download, which is why the waits look for 1 and then 2.
TEST_F(SerialLinkSimTest, serialCable_connectsAndDownloadsTheWholeConfiguration) {
    PanelBehaviour behaviour(PanelConfig{}, memory, counters);
    SerialPanel panel(behaviour, counters);
    attachSerialPanel(pty, panel);
    CableProgram program(pty.slavePath());
    program.port.open();
    ASSERT_TRUE(program.port.isOpen());

    program.engine.start(program.config);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.completed == 1; }, kWaitMs));
    EXPECT_TRUE(program.showed("Conectado"));
    program.engine.requestAction(link::RequestedAction::DownloadConfiguration);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.completed == 2; }, kWaitMs));
    EXPECT_TRUE(program.showed("Recepção concluída"));

    // Each address range of the plan is compared on its own, and the range's start is streamed on
    // failure, so a mismatch says where the image differs from the panel memory.
    for (const link::AddressRange& r : link::wholeConfigurationPlan(24, 0).ranges)
        EXPECT_EQ(program.image.mid(r.first, r.length()), memory.bytes().mid(r.first, r.length())) << r.first;
    // No request reached the panel with a bad checksum during the connect or the download.
    EXPECT_EQ(counters.crcErrors, 0u);
}

TEST_F(SerialLinkSimTest, modem_dialsAuthenticatesAndHangsUp) {
    const auto modem = startModem();
    ModemProgram program(pty.slavePath());
    initialise(program);
    ASSERT_TRUE(program.modem.dial(QStringLiteral("5551234")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.completed == 1; }, kWaitMs));
    EXPECT_TRUE(program.showed("Modem conectado"));
    EXPECT_EQ(program.lastStatus(), QString::fromUtf8("Situação: Conectado"));

    // A hang-up from the program side must show up as exactly one modem hang-up, a single port
    // close, the modem back in command mode and no link-end reason recorded.
    program.engine.disconnect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return modem->counters().hangUps == 1; }, kWaitMs));
    EXPECT_EQ(program.closed, 1);
    EXPECT_EQ(program.lastStatus(), QString::fromUtf8("Situação: Desconectado"));
    EXPECT_EQ(modem->mode(), HayesModem::Mode::Command);
    EXPECT_TRUE(program.linkEnds.empty());
}

TEST_F(SerialLinkSimTest, modem_panelHangingUpEndsTheSessionThroughNoCarrier) {
    const auto modem = startModem();
    ModemProgram program(pty.slavePath());
    initialise(program);
    program.modem.dial(QStringLiteral("5551234"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.completed == 1; }, kWaitMs));

    program.engine.endSession(); // the hang-up request: the panel puts the phone down
    // Both conditions are needed: the port must have closed and the modem must have dropped the
    // call. The modem counts this as the panel's hang-up, and no status line may carry the
    // modem-disconnected message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.closed == 1 && !program.modem.inCall(); }, kWaitMs));
    EXPECT_EQ(modem->counters().panelHangUps, 1u);
    EXPECT_TRUE(program.linkEnds.empty());
    for (const QString& status : program.statusLines)
        EXPECT_FALSE(status.contains(u"Modem desconectado")) << status.toStdString();
}

// The panel's hang-up request ends the session; whether the panel drops the
// line at once (NO CARRIER) or keeps it up for a while, the program's own
// hang-up (the escape with its guard times, then ATH0) has put the modem on
// hook before the link reports its end, so whoever closes the port then
// leaves no line off-hook.
TEST_F(SerialLinkSimTest, modem_endOfSessionHangsUpTheModemBeforeTheLinkCloses) {
    // Modem counters expected at the moment linkClosed fires. When the panel keeps the line, the
    // program's escape and ATH0 end the call (one escape, one program hang-up); when it drops the
    // line, the panel's hang-up is counted instead. Either way exactly one on-hook command reaches
    // the modem.
    const struct {
        bool panelKeepsLine;
        std::uint64_t escapes;
        std::uint64_t callsHungUpByTheProgram;
        std::uint64_t callsHungUpByThePanel;
    } cases[] = {
        {true, 1, 1, 0}, {false, 0, 0, 1}, // the escape and ATH0 reach a modem already on hook
    };
    for (const auto& c : cases) {
        HayesOptions options;
        options.panelKeepsLine = c.panelKeepsLine;
        // Each case gets a fresh modem on the shared pty and drives a real PanelLink directly, so
        // the modem's counters can be read inside the linkClosed handler.
        const auto modem = startModem(options);
        link::SteadyClock clock;
        link::PanelLink panelLink(clock);
        link::PanelConnection connection;
        connection.model = 24;
        connection.remotePassword = QStringLiteral("123456");
        connection.modemPort = {pty.slavePath(), link::kModemBaudRate};
        connection.modemSetup.enabled = true;
        connection.modemSetup.initString = QStringLiteral("ATE0");
        connection.phoneNumber = QStringLiteral("5551234");
        int completed = 0;
        // Filled inside linkClosed, so it holds what the modem had seen when the link reported its
        // end, not what it saw after the port closed.
        std::optional<HayesCounters> modemAtLinkEnd;
        QObject::connect(&panelLink, &link::PanelLink::actionCompleted, [&] { ++completed; });
        QObject::connect(&panelLink, &link::PanelLink::linkClosed,
                         [&] { modemAtLinkEnd = modem->counters(); });

        // The first actionCompleted marks the session as up; only then is endSession() called.
        panelLink.connectVia(link::LinkKind::Modem, connection, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return completed == 1; }, kWaitMs)) << c.panelKeepsLine;
        panelLink.endSession();
        ASSERT_TRUE(QTest::qWaitFor([&] { return modemAtLinkEnd.has_value(); }, kWaitMs)) << c.panelKeepsLine;
        EXPECT_EQ(modemAtLinkEnd->escapes, c.escapes) << c.panelKeepsLine;
        EXPECT_EQ(modemAtLinkEnd->hangUps, c.callsHungUpByTheProgram) << c.panelKeepsLine;
        EXPECT_EQ(modemAtLinkEnd->panelHangUps, c.callsHungUpByThePanel) << c.panelKeepsLine;
        EXPECT_EQ(modemAtLinkEnd->onHookCommands, 1u) << c.panelKeepsLine;
        EXPECT_EQ(modem->mode(), HayesModem::Mode::Command) << c.panelKeepsLine;
    }
    // The fixture's counters outlive the loop, so the hang-up request (0x15) sent in both cases
    // adds up to 2.
    EXPECT_EQ(counters.requestsByCommand[0x15], 2u) << "each panel was asked to hang up";
}

TEST_F(SerialLinkSimTest, modem_busyLineEndsTheLinkWithItsReason) {
    HayesOptions busy;
    busy.busy = true;
    const auto modem = startModem(busy);
    ModemProgram program(pty.slavePath());
    initialise(program);
    program.modem.dial(QStringLiteral("5551234"));
    // With a busy line the link ends before anything completes; its reason lands in linkEnds and
    // is appended to the disconnected status.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program.linkEnds.empty(); }, kWaitMs));
    EXPECT_EQ(program.linkEnds, std::vector<QString>{"Ocupado"});
    EXPECT_EQ(program.lastStatus(), QString::fromUtf8("Situação: Desconectado (Ocupado)"));
    EXPECT_EQ(program.completed, 0);
}

TEST_F(SerialLinkSimTest, modem_callBackIsAnsweredAndItsSessionStartsAtThePassword) {
    HayesOptions callingBack;
    // The modem refuses the dial with a call-back after 200 ms and then rings every 400 ms, so the
    // program first records a CallBack session end, then answers a single ring and completes the
    // called-back session.
    callingBack.callBackDelayMs = 200;
    callingBack.ringIntervalMs = 400;
    const auto modem = startModem(callingBack);
    ModemProgram program(pty.slavePath());
    initialise(program);
    program.modem.dial(QStringLiteral("5551234"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program.failures.empty(); }, kWaitMs));
    EXPECT_EQ(program.failures, std::vector{link::SessionEnd::CallBack});

    ASSERT_TRUE(QTest::qWaitFor([&] { return program.completed == 1; }, kWaitMs));
    EXPECT_TRUE(program.showed("Aguardando call back"));
    EXPECT_EQ(program.answeredRings, 1);
    EXPECT_EQ(modem->counters().answers, 1u);
    // Two connections reach the panel, yet there is only one refresh (0x10) and two password
    // requests (0x11), because the called-back session goes straight to the password.
    EXPECT_EQ(counters.connections, 2u);
    EXPECT_EQ(counters.requestsByCommand[0x10], 1u) << "the called-back session sends no refresh first";
    EXPECT_EQ(counters.requestsByCommand[0x11], 2u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.showed("Atendendo chamada"); }, kWaitMs));
}

} // namespace
} // namespace vxp::sim
