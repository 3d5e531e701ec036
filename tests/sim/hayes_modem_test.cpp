#include "hayes_modem.h"

#include "link/serial_transport.h"
#include "serial_link_rig.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

constexpr int kGuardMs = 100;

// The program's port on the simulated modem, talking AT commands by hand. The
// guard times of the escape pass on a manual clock.
class HayesModemTest : public ::testing::Test {
  protected:
    HayesModemTest() {
        QObject::connect(&port, &link::Transport::bytesReceived,
                         [this](const QByteArray& chunk) { heard += chunk; });
    }

    void start(HayesOptions options = {}) {
        options.guardMs = kGuardMs;
        options.connectDelayMs = 20;
        modem = std::make_unique<HayesModem>(pty, PanelConfig{}, memory, counters, options,
                                             PanelBehaviour::WallClock{}, &lineClock);
        port.setPortSettings({pty.slavePath(), link::kModemBaudRate});
        port.open();
        ASSERT_TRUE(port.isOpen());
    }
    // Sends the bytes and waits until the modem has said as much as `expected`
    // since the last call; gives what it said. Anything said out of turn shows
    // up in a later answer.
    QByteArray say(const QByteArray& bytes, const QByteArray& expected) {
        const qsizetype from = heard.size();
        port.write(bytes);
        return heardSince(from, expected);
    }
    QByteArray heardSince(qsizetype from, const QByteArray& expected) {
        const bool enough = QTest::qWaitFor([&] { return heard.size() - from >= expected.size(); }, 5000);
        EXPECT_TRUE(enough) << "waited for " << expected.toStdString();
        return heard.mid(from);
    }
    // Keeps the line quiet for longer than the guard time.
    void stayQuiet() {
        lineClock.advance(kGuardMs + 50);
        modem->tick();
    }
    // Sends the pluses, keeps the guard time after them and gives what the
    // modem then said.
    QByteArray escape() {
        const qsizetype from = heard.size();
        const std::uint64_t discarded = counters.bytesDiscarded;
        port.write("+++");
        EXPECT_TRUE(QTest::qWaitFor([&] { return counters.bytesDiscarded == discarded + 3; }, 5000))
            << "the pluses reached the modem";
        EXPECT_EQ(modem->mode(), HayesModem::Mode::Online) << "before the guard time after them";
        stayQuiet();
        return heardSince(from, "\r\nOK\r\n");
    }

    test_support::CoreApplication app;
    PtyPair pty;
    PanelMemory memory;
    SimCounters counters;
    link::ManualClock lineClock;
    std::unique_ptr<HayesModem> modem;
    link::SerialTransport port;
    QByteArray heard;
};

TEST_F(HayesModemTest, commandLines_getTheirAnswersAndEchoUntilAte0) {
    start();
    const struct {
        QByteArray sent;
        QByteArray answer;
    } conversation[] = {
        {"AT\r", "AT\r\r\nOK\r\n"},
        {"ATZ\r", "ATZ\r\r\nOK\r\n"},
        {"ATE0AT+MS=V32\r", "ATE0AT+MS=V32\r\r\nOK\r\n"},
        {"AT&C1S0=0V1X4\r", "\r\nOK\r\n"},
        {"noise\r", ""},
        {"AT#\r", "\r\nERROR\r\n"},
        {"ATDT\r", "\r\nERROR\r\n"},
        {"ATO\r", "\r\nERROR\r\n"},
        {"ATA\r", "\r\nNO CARRIER\r\n"},
        {"AT DT5551234\r", "\r\nCONNECT 2400\r\n"},
    };
    for (const auto& step : conversation)
        EXPECT_EQ(say(step.sent, step.answer), step.answer) << step.sent.toStdString();
    EXPECT_EQ(modem->mode(), HayesModem::Mode::Online);
    EXPECT_EQ(counters.connections, 1u);
}

TEST_F(HayesModemTest, dialOptions_answerBusyOrNoCarrier) {
    const struct {
        bool busy;
        QByteArray answer;
    } cases[] = {
        {true, "\r\nBUSY\r\n"},
        {false, "\r\nNO CARRIER\r\n"},
    };
    for (const auto& c : cases) {
        HayesOptions options;
        options.busy = c.busy;
        options.noCarrier = !c.busy;
        start(options);
        say("ATE0\r", "ATE0\r\r\nOK\r\n");
        EXPECT_EQ(say("ATDT5551234\r", c.answer), c.answer);
        EXPECT_EQ(modem->mode(), HayesModem::Mode::Command);
        EXPECT_EQ(counters.connections, 0u);
    }
}

TEST_F(HayesModemTest, escapeWithQuietBeforeAndAfter_givesCommandModeWithTheCallUp) {
    start();
    say("ATE0\r", "ATE0\r\r\nOK\r\n");
    say("ATDT5551234\r", "\r\nCONNECT 2400\r\n");
    stayQuiet(); // the guard time before the escape
    EXPECT_EQ(escape(), "\r\nOK\r\n");
    EXPECT_EQ(modem->mode(), HayesModem::Mode::Escaped);
    EXPECT_EQ(say("ATO\r", "\r\nCONNECT 2400\r\n"), "\r\nCONNECT 2400\r\n");
    stayQuiet();
    // The program's hang-up command: the escape, the guard time, then the rest.
    EXPECT_EQ(escape(), "\r\nOK\r\n");
    EXPECT_EQ(say("~~~ATH0\r", "\r\nOK\r\n"), "\r\nOK\r\n");
    EXPECT_EQ(modem->mode(), HayesModem::Mode::Command);
    EXPECT_EQ(modem->counters().escapes, 2u);
    EXPECT_EQ(modem->counters().hangUps, 1u);
    EXPECT_EQ(modem->counters().onHookCommands, 1u);
}

TEST_F(HayesModemTest, bytesRightBehindThePluses_makeThemData) {
    start();
    say("ATE0\r", "ATE0\r\r\nOK\r\n");
    say("ATDT5551234\r", "\r\nCONNECT 2400\r\n");
    stayQuiet();
    port.write("+++~~~ATH0\r");
    ASSERT_TRUE(QTest::qWaitFor([this] { return counters.bytesDiscarded == 11; }, 5000))
        << "the panel got them";
    stayQuiet(); // longer than the guard time: still no escape
    EXPECT_EQ(modem->mode(), HayesModem::Mode::Online);
    EXPECT_EQ(modem->counters().escapes, 0u);
    EXPECT_EQ(modem->counters().hangUps, 0u);
    EXPECT_EQ(modem->counters().onHookCommands, 0u);
}

TEST_F(HayesModemTest, plusesWithoutTheQuietBefore_stayData) {
    start();
    say("ATE0\r", "ATE0\r\r\nOK\r\n");
    say("ATDT5551234\r", "\r\nCONNECT 2400\r\n");
    port.write("x+++");
    ASSERT_TRUE(QTest::qWaitFor([this] { return counters.bytesDiscarded == 4; }, 5000))
        << "the panel got them";
    EXPECT_EQ(modem->mode(), HayesModem::Mode::Online);
}

} // namespace
} // namespace vxp::sim
