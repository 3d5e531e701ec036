/*
 * Drives Modem through a recording Transport and a manual clock to check initialisation, dialling,
 * rings, hang-up and the hand-over of bytes to the call. ModemRig wires a ManualClock, a FakePort
 * and a ModemEvents listener into one Modem. Its run method advances time in character-interval
 * steps and calls modem.tick on each step, so typed commands appear one byte per step. modemSays
 * feeds one CR-LF-framed line as if it came from the modem. ModemSessionRig adds a SessionEngine
 * on modem.call() and an in-memory panel that answers frames, to check the modem and the session
 * together.
 */
#include "link/modem.h"

#include "session_test_rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vxp::link {
namespace {

using testing::RecordingSessionListener;

// Long enough for the hang-up command with the quiet time around its escape.
constexpr std::int64_t kHangUpTypingMs = 2 * kModemEscapeGuardMs + 200;

// Status text is compared as the fixed prefix "Situação: " plus the message. It is built from
// UTF-8 because of the accented letters.
QString line(const char* text) {
    return QString::fromUtf8("Situação: ") + QString::fromUtf8(text);
}

// A Transport that opens or fails on demand and keeps each write as a separate entry, so tests can
// check both the bytes and how they were split across writes.
class FakePort final : public Transport {
  public:
    // The state is set before the signal, so a handler of opened or failed already sees isOpen()
    // match.
    void open() override {
        open_ = opens;
        if (open_)
            emit opened();
        else
            emit failed(QStringLiteral("refused"));
    }
    bool isOpen() const override { return open_; }
    void write(const QByteArray& bytes) override { writes.push_back(bytes); }
    // Unlike lose, close emits nothing; tests use this to tell a requested close from a lost
    // device.
    void close() override { open_ = false; }
    // The device went away.
    void lose() {
        open_ = false;
        emit closed();
    }
    // Joins every write, so a whole command can be compared however many writes carried it.
    QByteArray text() const {
        QByteArray all;
        for (const QByteArray& w : writes)
            all += w;
        return all;
    }

    bool opens = true;
    std::vector<QByteArray> writes;

  private:
    bool open_ = false;
};

// One modemRing report: first says whether the ring began a new call, and answering says whether
// the modem answered it.
struct Ring {
    bool first;
    bool answering;
    friend bool operator==(const Ring&, const Ring&) = default;
};

// Records each callback in arrival order. onConnected lets ModemSessionRig start a session at the
// moment the modem connects.
class ModemEvents final : public ModemListener {
  public:
    void modemStatusChanged(const QString& text) override { statusLines.push_back(text); }
    void modemStateChanged(ModemStateCode code) override { states.push_back(code); }
    void modemConnected(bool answeredCallBack) override {
        connects.push_back(answeredCallBack);
        if (onConnected) onConnected(answeredCallBack);
    }
    void modemLinkEnded(const QString& reason) override { linkEnds.push_back(reason); }
    void modemRing(bool firstOfCall, bool answering) override { rings.push_back({firstOfCall, answering}); }
    void modemReinitialisationDue() override { ++reinitialisationsDue; }

    // Returns an empty QString when no status has been reported, so the check never reads past an
    // empty vector.
    QString lastStatus() const { return statusLines.empty() ? QString() : statusLines.back(); }

    std::vector<QString> statusLines;
    std::vector<ModemStateCode> states;
    std::vector<bool> connects;
    std::vector<QString> linkEnds;
    std::vector<Ring> rings;
    int reinitialisationsDue = 0;
    std::function<void(bool)> onConnected;
};

// The default setup enables the modem with the init string "ATE0", which the initialisation tests
// expect to see typed.
struct ModemRig {
    ModemRig() {
        setup.enabled = true;
        setup.initString = QStringLiteral("ATE0");
    }

    // Advances the clock in steps of one character time, ticking as the owner would.
    void run(std::int64_t ms) {
        // Each step is one kModemCharIntervalMs, so run(ms) covers ms rounded up to whole steps.
        // The clock moves before tick, so the modem sees the new time. onTick runs after tick, so
        // it can read what that tick wrote.
        for (std::int64_t t = 0; t < ms; t += kModemCharIntervalMs) {
            clock.advance(kModemCharIntervalMs);
            modem.tick();
            if (onTick) onTick();
        }
    }
    // The answer arrives as one bytesReceived chunk framed as "\r\n" text "\r\n", the shape of a
    // verbose modem reply.
    void modemSays(const char* answer) { emit port.bytesReceived("\r\n" + QByteArray(answer) + "\r\n"); }
    // Returns everything written so far and clears it, so the next check sees only new bytes.
    QByteArray takeWritten() {
        const QByteArray text = port.text();
        port.writes.clear();
        return text;
    }
    // The 1000 ms run must cover the settle time and the typed "ATE0\r". The OK then makes the
    // modem ready, and the written init text is discarded.
    void makeReady() {
        ASSERT_TRUE(modem.initialise(setup));
        run(1000);
        modemSays("OK");
        ASSERT_TRUE(modem.ready());
        takeWritten();
    }
    // 300 ms covers typing "AT DT5551234\r": 13 characters, one per 10 ms step, take 130 ms.
    void dialAndConnect() {
        makeReady();
        ASSERT_TRUE(modem.dial(QStringLiteral("5551234")));
        run(300);
        takeWritten();
        modemSays("CONNECT 2400");
        ASSERT_TRUE(modem.inCall());
    }

    ManualClock clock;
    FakePort port;
    ModemEvents events;
    ModemSetup setup;
    // Members are built in declaration order, so clock, port and events already exist when Modem
    // is constructed from them.
    Modem modem{clock, port, events};
    std::function<void()> onTick;
};

// ---------------------------------------------------------------- initialisation

TEST(Modem, initialise_typesTheInitCommandOneCharacterEvery10msAfterTheSettleTime) {
    ModemRig rig;
    ASSERT_TRUE(rig.modem.initialise(rig.setup));
    EXPECT_EQ(rig.events.states, std::vector{ModemStateCode::Initialising});
    EXPECT_EQ(rig.modem.operation(), ModemOperation::Initialising);
    // Nothing may be written during the settle time. The first character leaves on the step that
    // reaches the end of it.
    rig.run(kModemPortSettleMs - 10);
    EXPECT_TRUE(rig.port.writes.empty());
    rig.run(10);
    EXPECT_EQ(rig.port.text(), "A");
    // Three more steps give "T", "E" and "0", each as its own write.
    rig.run(30);
    EXPECT_EQ(rig.port.writes, (std::vector<QByteArray>{"A", "T", "E", "0"}));
    rig.run(10);
    EXPECT_EQ(rig.port.text(), "ATE0\r");
    // Once the return is sent, the next deadline is the command time-out, waiting for the modem's
    // answer.
    EXPECT_EQ(rig.modem.nextDueMs(), rig.clock.nowMs() + kDefaultCommandTimeoutMs);
}

TEST(Modem, initialisationAnswer_givesTheModemState) {
    const struct {
        const char* name;
        const char* answer; // nullptr: none
        ModemStateCode state;
        bool ready;
    } cases[] = {
        {"ok", "OK", ModemStateCode::Ready, true},
        {"error", "ERROR", ModemStateCode::InitError, false},
        {"noAnswer", nullptr, ModemStateCode::NoAnswer, false},
    };
    for (const auto& c : cases) {
        ModemRig rig;
        rig.modem.initialise(rig.setup);
        rig.run(kModemPortSettleMs + 40); // the "\r" of "ATE0\r" leaves now
        if (c.answer) rig.modemSays(c.answer);
        // The run stops one step short of the time-out. Without an answer, only the Initialising
        // state may have been reported by then, and the last step adds NoAnswer.
        rig.run(kDefaultCommandTimeoutMs - 10);
        if (!c.answer) {
            EXPECT_EQ(rig.events.states.size(), 1u) << c.name << ": timed out early";
            rig.run(10);
        }
        EXPECT_EQ(rig.events.states.back(), c.state) << c.name;
        EXPECT_EQ(rig.modem.ready(), c.ready) << c.name;
        // Every outcome, success or failure, leaves the operation Idle.
        EXPECT_EQ(rig.modem.operation(), ModemOperation::Idle) << c.name;
    }
}

// If the port does not open, initialise returns false and reports PortFailed, and later ticks type
// nothing.
TEST(Modem, portThatDoesNotOpen_givesPortFailed) {
    ModemRig rig;
    rig.port.opens = false;
    EXPECT_FALSE(rig.modem.initialise(rig.setup));
    EXPECT_EQ(rig.events.states, std::vector{ModemStateCode::PortFailed});
    rig.run(1000);
    EXPECT_TRUE(rig.port.writes.empty());
}

// A disabled modem makes initialise succeed without opening the port or reporting any state.
TEST(Modem, disabledModem_leavesThePortClosed) {
    ModemRig rig;
    rig.setup.enabled = false;
    EXPECT_TRUE(rig.modem.initialise(rig.setup));
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_TRUE(rig.events.states.empty());
}

// ---------------------------------------------------------------- dialling

TEST(Modem, dial_sendsAtDtNumberAndReturnWhateverDialCmdSays) {
    ModemRig rig;
    // The dial field is set to pulse dialling, yet "AT DT" is still sent, as dialCommand ignores
    // that field.
    rig.setup.commands.dial = QStringLiteral("ATDP^M");
    rig.makeReady();
    ASSERT_TRUE(rig.modem.dial(QStringLiteral("5551234")));
    // The dialling status is reported at once, before any byte is typed.
    EXPECT_EQ(rig.events.lastStatus(), line("Discando..."));
    EXPECT_EQ(rig.modem.operation(), ModemOperation::Dialling);
    rig.run(200);
    EXPECT_EQ(rig.takeWritten(), "AT DT5551234\r");
}

// Each case checks the status lines reported after the answer, the link-end reasons, and that no
// connection is reported. Every case that ends the link must leave the modem not ready and typing
// the hang-up.
TEST(Modem, dialOutcome_endsOrContinuesTheLinkAsTheModemAnswers) {
    const struct {
        const char* name;
        const char* answer; // nullptr: no answer within the dial time-out
        std::vector<QString> statusAfterDial;
        std::vector<QString> linkEnds;
    } cases[] = {
        {"ok", "OK", {line("Aguardando conexão")}, {}},
        {"busy", "BUSY", {line("Desconectado (Ocupado)")}, {"Ocupado"}},
        {"noCarrier", "NO CARRIER", {line("Desconectado (Modem desconectado)")}, {"Modem desconectado"}},
        {"voice", "VOICE", {line("Desconectado (Modem desconectado)")}, {"Modem desconectado"}},
        {"error",
         "ERROR",
         {line("Falha ao discar"), line("Desconectado (Falha ao discar)")},
         {"Falha ao discar"}},
        {"noDialTone",
         "NO DIALTONE",
         {line("Falha ao discar"), line("Desconectado (Falha ao discar)")},
         {"Falha ao discar"}},
        {"timeout", nullptr, {line("Desconectado (Timeout ao discar)")}, {"Timeout ao discar"}},
        {"otherLine", "+FCERROR", {}, {}},
    };
    for (const auto& c : cases) {
        ModemRig rig;
        rig.makeReady();
        rig.modem.dial(QStringLiteral("5551234"));
        rig.run(200);
        rig.takeWritten();
        // The earlier status lines are counted so that only those caused by the answer are
        // compared.
        const std::size_t before = rig.events.statusLines.size();
        if (c.answer)
            rig.modemSays(c.answer);
        else
            rig.run(kDialTimeoutMs);
        const std::vector<QString> after(rig.events.statusLines.begin() + before,
                                         rig.events.statusLines.end());
        EXPECT_EQ(after, c.statusAfterDial) << c.name;
        EXPECT_EQ(rig.events.linkEnds, c.linkEnds) << c.name;
        EXPECT_TRUE(rig.events.connects.empty()) << c.name;
        // "OK" keeps the modem waiting for the connection, and an unknown line such as "+FCERROR"
        // is ignored, so neither case starts a hang-up.
        if (c.linkEnds.empty()) continue;
        EXPECT_FALSE(rig.modem.ready()) << c.name;
        EXPECT_EQ(rig.modem.operation(), ModemOperation::HangingUp) << c.name;
        // After a failed dial, the only bytes typed are the hang-up string with its guard pauses.
        rig.run(kHangUpTypingMs);
        EXPECT_EQ(rig.takeWritten(), "+++~~~ATH0\r") << c.name;
    }
}

TEST(Modem, connect_startsTheCallAndLaterBytesGoToTheCallNotToTheModem) {
    ModemRig rig;
    rig.makeReady();
    std::vector<QByteArray> callBytes;
    QObject::connect(&rig.modem.call(), &Transport::bytesReceived,
                     [&](const QByteArray& chunk) { callBytes.push_back(chunk); });
    rig.modem.dial(QStringLiteral("5551234"));
    rig.run(200);
    // One chunk holds the CONNECT line and the first call bytes. Everything after that line's end
    // goes to the call, so the "RING" inside it is data and raises no ring event.
    emit rig.port.bytesReceived("\r\nCONNECT 2400\r\n\x06\x02RING\r");
    EXPECT_EQ(rig.events.connects, std::vector{false});
    EXPECT_EQ(rig.events.lastStatus(), line("Modem conectado"));
    EXPECT_TRUE(rig.modem.call().isOpen());
    // Once connected, text such as OK or BUSY is passed to the call as data and not read as a
    // modem answer.
    emit rig.port.bytesReceived("OK\r\nBUSY\r\n");
    EXPECT_EQ(callBytes, (std::vector<QByteArray>{"\x06\x02RING\r", "OK\r\nBUSY\r\n"}));
    EXPECT_TRUE(rig.events.rings.empty());
    EXPECT_TRUE(rig.events.linkEnds.empty());
    EXPECT_TRUE(rig.modem.inCall());
}

// ---------------------------------------------------------------- the end of a call

TEST(Modem, noCarrierDuringACall_dropsTheCallHangsUpAndReinitialisesFiveSecondsLater) {
    ModemRig rig;
    rig.dialAndConnect();
    int drops = 0;
    bool hangingUpWhenTold = false;
    // Records whether the modem is already hanging up at the moment the call's closed signal
    // arrives.
    QObject::connect(&rig.modem.call(), &Transport::closed, [&] {
        ++drops;
        hangingUpWhenTold = rig.modem.hangingUp();
    });
    emit rig.port.bytesReceived("\r\nNO CARRIER\r\n");
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(hangingUpWhenTold) << "whoever hears of the drop can wait for the hang-up";
    EXPECT_FALSE(rig.modem.inCall());
    // A drop during a call is reported through the call's closed signal, not as a link end.
    EXPECT_TRUE(rig.events.linkEnds.empty());
    EXPECT_EQ(rig.events.lastStatus(), line("Desconectado"));
    // The hang-up string is fully typed within the reinitialise delay. The reinitialisation notice
    // comes exactly when the delay ends: none at delay minus 10 ms, one after the last step.
    rig.run(kModemReinitialiseDelayMs - 10);
    EXPECT_EQ(rig.takeWritten(), "+++~~~ATH0\r");
    EXPECT_EQ(rig.events.reinitialisationsDue, 0);
    rig.run(10);
    EXPECT_EQ(rig.events.reinitialisationsDue, 1);
}

// Closing the call from this side starts the hang-up but emits no closed signal.
TEST(Modem, closingTheCall_hangsUpWithoutReportingADrop) {
    ModemRig rig;
    rig.dialAndConnect();
    int drops = 0;
    QObject::connect(&rig.modem.call(), &Transport::closed, [&] { ++drops; });
    rig.modem.call().close();
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(rig.modem.operation(), ModemOperation::HangingUp);
    rig.run(kHangUpTypingMs);
    EXPECT_EQ(rig.takeWritten(), "+++~~~ATH0\r");
    // The OK answering ATH0 ends the hang-up, leaving the modem Idle.
    rig.modemSays("OK");
    EXPECT_EQ(rig.modem.operation(), ModemOperation::Idle);
    rig.modemSays("NO CARRIER"); // after the hang-up: no second link end
    EXPECT_TRUE(rig.events.linkEnds.empty());
    EXPECT_EQ(rig.events.lastStatus(), line("Desconectado"));
}

// A Hayes modem leaves a call for command mode only on "+++" with at least
// its guard time (one second by default) of quiet before and after it; any
// byte inside the guard after it makes the pluses data.
TEST(Modem, hangUp_keepsTheLineQuietAroundTheEscapeThenSendsAth0) {
    ModemRig rig;
    rig.dialAndConnect();
    // A call byte written just before the close marks the start of the quiet time that must come
    // before the escape.
    rig.modem.call().write(QByteArrayLiteral("\x0a\x15"));
    const std::int64_t lastCallByte = rig.clock.nowMs();
    rig.modem.call().close();
    rig.takeWritten();

    struct Sent {
        char byte;
        std::int64_t at;
    };
    std::vector<Sent> sent;
    // Each tick stamps the bytes it wrote with the current time.
    rig.onTick = [&] {
        for (const char c : rig.takeWritten())
            sent.push_back({c, rig.clock.nowMs()});
        // The check on the time makes the OK come only once, on the tick that wrote the third '+',
        // as a modem entering command mode would answer.
        if (sent.size() == 3 && sent.back().at == rig.clock.nowMs())
            rig.modemSays("OK"); // the escape's answer
    };
    rig.run(kHangUpTypingMs);

    QByteArray bytes;
    for (const Sent& s : sent)
        bytes += s.byte;
    ASSERT_EQ(bytes, "+++~~~ATH0\r");
    constexpr std::int64_t kHayesGuardMs = 1000;
    // There must be quiet of more than the guard before the first '+', all three pluses within the
    // guard, and more than the guard between the third '+' and the next byte.
    EXPECT_GT(sent[0].at - lastCallByte, kHayesGuardMs);
    EXPECT_LT(sent[2].at - sent[0].at, kHayesGuardMs);
    EXPECT_GT(sent[3].at - sent[2].at, kHayesGuardMs);
    EXPECT_EQ(rig.modem.operation(), ModemOperation::HangingUp) << "only the answer to ATH0 ends it";
    rig.modemSays("OK");
    EXPECT_EQ(rig.modem.operation(), ModemOperation::Idle);
}

// Losing the port drops the call and reports PortFailed. Nothing is typed on the dead port, and
// reinitialisation is still due after the delay.
TEST(Modem, portLostDuringACall_dropsTheCallAndReportsThePort) {
    ModemRig rig;
    rig.dialAndConnect();
    int drops = 0;
    QObject::connect(&rig.modem.call(), &Transport::closed, [&] { ++drops; });
    rig.port.lose();
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(rig.events.states.back(), ModemStateCode::PortFailed);
    rig.run(kModemReinitialiseDelayMs);
    EXPECT_TRUE(rig.port.writes.empty());
    EXPECT_EQ(rig.events.reinitialisationsDue, 1);
}

// ---------------------------------------------------------------- rings

TEST(Modem, ring_isAnsweredExactlyWhenACallBackIsExpected) {
    // For both settings, the first RING is reported as the first of the call and answered with
    // "ATA\r" only when a call back is expected. A second RING is not answered again. CONNECT
    // reports a connection only when the ring was answered.
    for (const bool expected : {false, true}) {
        ModemRig rig;
        rig.makeReady();
        rig.modem.setCallBackExpected(expected);
        rig.modemSays("RING");
        rig.run(100);
        EXPECT_EQ(rig.events.rings, (std::vector<Ring>{{true, expected}})) << expected;
        EXPECT_EQ(rig.takeWritten(), expected ? "ATA\r" : "") << expected;
        rig.modemSays("RING");
        EXPECT_EQ(rig.events.rings.back(), (Ring{false, false})) << expected;
        rig.run(100);
        EXPECT_EQ(rig.takeWritten(), "") << "answered once: " << expected;
        rig.modemSays("CONNECT 300");
        EXPECT_EQ(rig.events.connects, expected ? std::vector{true} : std::vector<bool>{}) << expected;
    }
}

// The second RING comes 10 ms inside the ring wait, so it continues the same call. After a full
// wait with no ring, ringSeen clears, and the next RING is again the first of a call.
TEST(Modem, ringsFartherApartThanTheRingWait_startANewCall) {
    ModemRig rig;
    rig.makeReady();
    rig.modemSays("RING");
    rig.run(kRingWaitMs - 10);
    rig.modemSays("RING");
    rig.run(kRingWaitMs);
    EXPECT_FALSE(rig.modem.ringSeen());
    rig.modemSays("RING");
    EXPECT_EQ(rig.events.rings, (std::vector<Ring>{{true, false}, {false, false}, {true, false}}));
}

// With a call back expected, closing the call shows "Aguardando call back". After the hang-up's
// OK, a RING is answered and CONNECT reports an answered call back. The reinitialisation stays
// cancelled even after twice its delay.
TEST(Modem, answeredCallBackBeforeTheReinitialisation_keepsThePortForTheNewCall) {
    ModemRig rig;
    rig.dialAndConnect();
    rig.modem.setCallBackExpected(true);
    rig.modem.call().close();
    EXPECT_EQ(rig.events.lastStatus(), line("Aguardando call back"));
    rig.run(1000);
    rig.modemSays("OK");
    rig.modemSays("RING");
    rig.run(100);
    rig.modemSays("CONNECT 300");
    EXPECT_EQ(rig.events.connects, (std::vector<bool>{false, true}));
    rig.run(2 * kModemReinitialiseDelayMs);
    EXPECT_EQ(rig.events.reinitialisationsDue, 0);
    EXPECT_TRUE(rig.modem.inCall());
}

// ---------------------------------------------------------------- with the session engine

struct ModemSessionRig : ModemRig {
    // The engine reads the call's bytes and its closure, and it is ticked with the rig's clock. It
    // starts on each connection with the config, carrying whether that connection answered a call
    // back.
    ModemSessionRig() {
        config.kind = LinkKind::Modem;
        config.model = 24;
        config.remotePassword = QStringLiteral("123456");
        QObject::connect(&modem.call(), &Transport::bytesReceived,
                         [this](const QByteArray& chunk) { engine.onBytesReceived(chunk); });
        QObject::connect(&modem.call(), &Transport::closed, [this] { engine.onTransportClosed(); });
        events.onConnected = [this](bool answeredCallBack) {
            config.callBackExpected = answeredCallBack;
            engine.start(config);
        };
        onTick = [this] { engine.tick(); };
        // The panel at the far end of the call answers through the modem's port.
        QObject::connect(&panel, &Transport::bytesReceived,
                         [this](const QByteArray& chunk) { emit port.bytesReceived(chunk); });
    }
    // Decodes the last frame the port carried, as the panel would read it.
    QByteArray lastRequest() const { return panel.messageIn(port.writes.back()); }
    // The panel takes the last frame the port carried and answers it.
    void panelAnswers() {
        // Hands the last written frame to the panel, whose reply comes back through the port as
        // modem input.
        panel.write(port.writes.back());
        panel.answerNext();
    }
    void panelAuthenticatesWith(std::uint8_t code) {
        // Changes how the panel replies to the password request.
        panel.reconfigure([code](sim::PanelConfig& c) { c.authReply = code; });
    }

    RecordingSessionListener session;
    sim::InMemoryPanel panel{LinkKind::Modem};
    SessionConfig config;
    // The engine is built from the base's clock and modem.call(), which exist already because base
    // members are constructed first.
    SessionEngine engine{clock, modem.call(), session};
};

TEST(ModemSession, noCarrierDuringAnAuthenticatedSession_endsItWithoutTheModemReason) {
    ModemSessionRig rig;
    rig.dialAndConnect();
    rig.panelAnswers(); // refresh
    rig.panelAnswers(); // password
    ASSERT_EQ(rig.engine.sessionState(), SessionState::Idle);
    // NO CARRIER after authentication closes the session once. The modem's reason text must not
    // appear in the session's statuses, no link end is reported, and the modem shows
    // "Desconectado".
    emit rig.port.bytesReceived("\r\nNO CARRIER\r\n");
    EXPECT_FALSE(rig.engine.sessionRunning());
    EXPECT_EQ(rig.session.closed, 1);
    EXPECT_TRUE(rig.events.linkEnds.empty());
    for (const QString& status : rig.session.statusLines)
        EXPECT_FALSE(status.contains(u"Modem desconectado")) << status.toStdString();
    EXPECT_EQ(rig.events.lastStatus(), line("Desconectado"));
}

TEST(ModemSession, callBack_passwordReply67ThenRingAnswerAndASessionFromThePasswordStep) {
    ModemSessionRig rig;
    rig.panelAuthenticatesWith(sim::kAuthCallBack);
    rig.dialAndConnect();
    rig.panelAnswers(); // refresh
    rig.panelAnswers(); // password: the panel will call back
    // The panel's password reply makes the session end with CallBack.
    ASSERT_EQ(rig.session.failures, std::vector{SessionEnd::CallBack});
    rig.modem.setCallBackExpected(true); // what the link does on that end
    rig.takeWritten();
    // After the socket close pause the session is closed and the status shows the call-back wait;
    // the hang-up is typed next.
    rig.run(kSocketClosePauseMs);
    EXPECT_EQ(rig.session.closed, 1);
    EXPECT_EQ(rig.events.lastStatus(), line("Aguardando call back"));
    rig.run(kHangUpTypingMs);
    EXPECT_EQ(rig.takeWritten(), "+++~~~ATH0\r");
    rig.modemSays("OK");

    // The panel now accepts the password, so the second session can carry on.
    rig.panelAuthenticatesWith(sim::kAuthConnected);
    rig.modemSays("RING");
    EXPECT_EQ(rig.events.rings, (std::vector<Ring>{{true, true}}));
    rig.run(100);
    EXPECT_EQ(rig.takeWritten(), "ATA\r");
    rig.modemSays("CONNECT 300");
    EXPECT_EQ(rig.events.connects, (std::vector<bool>{false, true}));
    // Answering the call back clears the expectation.
    EXPECT_FALSE(rig.modem.callBackExpected());
    ASSERT_EQ(rig.port.writes.size(), 1u);
    // Only one frame is written after connecting. Its second byte must be the password request's
    // code, so the refresh step is skipped.
    EXPECT_EQ(static_cast<std::uint8_t>(rig.lastRequest()[1]), 0x11) << "the session starts at the password";
    // The answer action goes out as the next frame, after which the session is idle with the
    // status "Atendendo chamada".
    rig.engine.requestAction(RequestedAction::AnswerCallBack);
    rig.panelAnswers();
    EXPECT_EQ(rig.engine.sessionState(), SessionState::Idle);
    EXPECT_EQ(rig.session.lastStatus(), line("Atendendo chamada"));
}

} // namespace
} // namespace vxp::link
