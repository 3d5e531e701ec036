/*
 * Tests SessionEngine through SessionRig, which joins the engine to a simulated panel, a recording
 * listener, a manual clock and a configuration image. The sections cover session start and
 * authentication answers, whole-configuration download and upload with faults and retransmission,
 * and replies that belong to other requests. They also cover reply timeouts, keep-alive refreshes,
 * the maximum connection time, the far end closing, and how online replies are queued. Most tests
 * call connect() for an authenticated idle session. Then the panel either answers everything at
 * once or one answer at a time, while the clock moves by exact amounts to reach each timer at its
 * edge.
 */
#include "link/session_engine.h"

#include "link/reply_queue.h"
#include "session_test_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <span>

namespace vxp::link {
namespace {

using sim::ServedRequest;
using testing::SessionRig;

// The reply timeouts the tests step to: each resend must come exactly at these marks and not a
// millisecond earlier.
constexpr std::int64_t kTcpReplyTimeoutMs = 20'000;
constexpr std::int64_t kSerialReplyTimeoutMs = 8'000;

// Expected lines are literal text after the status label, so any change in the shown wording fails
// these tests.
QString line(const char* text) {
    return QString::fromUtf8("Situação: ") + QString::fromUtf8(text);
}

// Failure messages name a table's case instead of dumping its bytes.
template <typename Case>
requires requires(const Case& c) {
    std::string(c.name);
}
// Applies only to types with a name convertible to std::string, that is the case structs, so gtest
// prints the case name; other types keep gtest's own printer.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Names each instance after its case; gtest needs these names to be unique and made only of
// letters, digits and underscores.
const auto caseName = [](const auto& info) { return std::string(info.param.name); };

std::string linkName(LinkKind kind) {
    return isTcpLink(kind) ? "lanTcp" : "serialCable";
}

// Byte a becomes (a * 13 + 5) cut to a byte: 5, 18, 31 and so on. The image is never all zero, so
// an upload of it is not refused.
void fillWithPattern(QByteArray& image) {
    for (qsizetype a = 0; a < image.size(); ++a)
        image[a] = static_cast<char>(a * 13 + 5);
}

// Complete when the last status line reports it and the rig's image equals rig.downloadedImage().
void expectDownloadCompleted(const SessionRig& rig) {
    EXPECT_EQ(rig.listener.lastStatus(), line("Recepção concluída"));
    EXPECT_TRUE(rig.image == rig.downloadedImage());
}

// Only the ranges in the whole-configuration plan are compared; panel memory outside them may
// differ from the image.
void expectUploadCompleted(const SessionRig& rig) {
    EXPECT_EQ(rig.listener.lastStatus(), line("Transmissão concluída"));
    for (const AddressRange& r : wholeConfigurationPlan(rig.config.model, rig.config.firmware).ranges)
        EXPECT_EQ(rig.panel.memory().bytes().mid(r.first, r.length()), rig.image.mid(r.first, r.length()))
            << r.first;
}

// Takes one entry off the engine's reply queue and keeps only its tag; nullopt means nothing was
// queued.
std::optional<std::uint8_t> takeQueuedTag(SessionRig& rig) {
    const std::optional<QueuedReply> queued = rig.engine.replyQueue().take();
    return queued ? std::optional(queued->tag) : std::nullopt;
}

// The session must stop at once, but the close comes only after kSocketClosePauseMs: one
// millisecond before that nothing is closed, and at the pause closed fires once and the panel's
// close is called once.
void expectClosesAfterThePause(SessionRig& rig) {
    EXPECT_FALSE(rig.engine.sessionRunning());
    rig.wait(kSocketClosePauseMs - 1);
    EXPECT_EQ(rig.listener.closed, 0);
    rig.wait(1);
    EXPECT_EQ(rig.listener.closed, 1);
    EXPECT_EQ(rig.panel.closeCalls(), 1);
}

// ---------------------------------------------------------------- session start

class SessionStartTest : public ::testing::TestWithParam<LinkKind> {};

// Each request is answered in two feeds: the first byte moves the state from sent to accepted, and
// the rest moves it on, so the refresh leads to the password request and the password leads to
// Idle. completed reaches 1 only after the password answer, and only these two frames are written.
TEST_P(SessionStartTest, refreshThenPassword_reachIdleConnectedOnce) {
    SessionRig rig(GetParam());
    rig.start();
    EXPECT_EQ(rig.listener.statusLines.front(), line("Autenticando..."));

    struct Step {
        QByteArray request;
        SessionState sent, accepted, after;
    };
    const Step steps[] = {
        {refreshRequest(), SessionState::RefreshSent, SessionState::RefreshAccepted,
         SessionState::PasswordSent},
        {*passwordRequest(QStringLiteral("123456")), SessionState::PasswordSent,
         SessionState::PasswordAccepted, SessionState::Idle},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(rig.lastMessage(), step.request);
        EXPECT_EQ(rig.engine.sessionState(), step.sent);
        // The first byte is the panel's acceptance, the rest carries its answer.
        const QByteArray answer = rig.panel.takeAnswerBytes();
        rig.feed(answer.left(1));
        EXPECT_EQ(rig.engine.sessionState(), step.accepted);
        EXPECT_EQ(rig.listener.completed, 0);
        rig.feed(answer.mid(1));
        EXPECT_EQ(rig.engine.sessionState(), step.after);
    }
    EXPECT_EQ(rig.listener.lastStatus(), line("Conectado"));
    EXPECT_EQ(rig.listener.completed, 1);
    EXPECT_EQ(rig.writes(), 2u);
    EXPECT_EQ(rig.engine.authenticationCode(), 80);
    EXPECT_TRUE(rig.engine.connected());
    EXPECT_TRUE(rig.listener.failures.empty());
}

INSTANTIATE_TEST_SUITE_P(Links, SessionStartTest, ::testing::Values(LinkKind::LanTcp, LinkKind::SerialCable),
                         [](const auto& info) { return linkName(info.param); });

// code is the authentication reply the panel is set to give, and lastStatusLines must match the
// tail of all status lines. framesSent 2 means the refresh and the password went out; 1 means the
// password was never sent.
struct AuthenticationCase {
    const char* name;
    LinkKind kind;
    const char* password;
    std::uint8_t code;
    std::vector<QString> lastStatusLines;
    std::optional<LinkMessage> message;
    SessionEnd reason;
    std::size_t framesSent;
};

class AuthenticationTest : public ::testing::TestWithParam<AuthenticationCase> {};

// Whatever the code, the session fails once with its reason, monitoring ends with false, nothing
// completes, and the close comes after the pause.
TEST_P(AuthenticationTest, passwordAnswer_endsTheSessionWithItsTexts) {
    const AuthenticationCase& c = GetParam();
    SessionRig rig(c.kind);
    rig.config.remotePassword = QString::fromLatin1(c.password);
    rig.setAuthReply(c.code);
    rig.start();
    rig.panel.answerAll();

    EXPECT_EQ(rig.writes(), c.framesSent);
    const auto& lines = rig.listener.statusLines;
    ASSERT_GE(lines.size(), c.lastStatusLines.size());
    // Only the tail is compared, since the earlier lines, such as the authenticating status, are
    // the same in every case.
    EXPECT_EQ(std::vector<QString>(lines.end() - static_cast<std::ptrdiff_t>(c.lastStatusLines.size()),
                                   lines.end()),
              c.lastStatusLines);
    ASSERT_EQ(rig.listener.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
        EXPECT_EQ(rig.listener.messages[0].caption, c.message->caption);
        EXPECT_EQ(rig.listener.messages[0].text, c.message->text);
        EXPECT_EQ(rig.listener.messages[0].icon, c.message->icon);
    }
    EXPECT_EQ(rig.listener.failures, std::vector<SessionEnd>{c.reason});
    EXPECT_EQ(rig.listener.monitoringEnds, std::vector<bool>{false});
    EXPECT_EQ(rig.listener.completed, 0);
    expectClosesAfterThePause(rig);
}

const QString wrongPasswordText = QString::fromUtf8("A senha configurada está incorreta.\n");

// The closing sentence depends on the link: "conexão" on TCP and "chamada" on the modem. A stored
// password of five digits is never sent, so the session ends with WrongPassword after the refresh
// alone. Code 99 shows no message box, and call back (67) ends with two status lines.
INSTANTIATE_TEST_SUITE_P(
    Codes, AuthenticationTest,
    ::testing::Values(
        AuthenticationCase{"wrongPasswordOverTcp",
                           LinkKind::LanTcp,
                           "654321", // the panel's is 123456: it answers 83 itself
                           80,
                           {line("Senha incorreta")},
                           LinkMessage{QStringLiteral("Erro"),
                                       wrongPasswordText + QString::fromUtf8("A conexão será encerrada"),
                                       MessageIcon::Error},
                           SessionEnd::WrongPassword,
                           2},
        AuthenticationCase{"wrongPasswordOverModem",
                           LinkKind::Modem,
                           "654321", // the panel's is 123456: it answers 83 itself
                           80,
                           {line("Senha incorreta")},
                           LinkMessage{QStringLiteral("Erro"),
                                       wrongPasswordText + QString::fromUtf8("A chamada será encerrada"),
                                       MessageIcon::Error},
                           SessionEnd::WrongPassword,
                           2},
        AuthenticationCase{"malformedStoredPasswordIsNeverSent",
                           LinkKind::LanTcp,
                           "12345",
                           80,
                           {line("Senha incorreta")},
                           LinkMessage{QStringLiteral("Erro"),
                                       wrongPasswordText + QString::fromUtf8("A conexão será encerrada"),
                                       MessageIcon::Error},
                           SessionEnd::WrongPassword,
                           1},
        AuthenticationCase{"unknownCode",
                           LinkKind::LanTcp,
                           "123456",
                           99,
                           {line("Modo de autenticação desconhecido")},
                           std::nullopt,
                           SessionEnd::UnknownAuthentication,
                           2},
        AuthenticationCase{
            "needUpdate",
            LinkKind::LanTcp,
            "123456",
            86,
            {line("Necessário versão mais recente")},
            LinkMessage{QString::fromUtf8("Informação"),
                        QString::fromUtf8("É necessário versão de software de download mais recente.\n\n"
                                          "Acesso o site da Norvalis e realize download da versão mais "
                                          "recente"),
                        MessageIcon::Warning},
            SessionEnd::NeedUpdate,
            2},
        AuthenticationCase{
            "callBack",
            LinkKind::Modem,
            "123456",
            67,
            {QString::fromUtf8("A central realizará call back"),
             QString::fromUtf8("Aguardando contato (call back) da central")},
            LinkMessage{QString::fromUtf8("Informação"),
                        QString::fromUtf8("A central está configurada para realizar call back.\n"
                                          "Esta chamada será encerrada, pois a central entrará em contato"),
                        MessageIcon::Warning},
            SessionEnd::CallBack,
            2}),
    caseName);

// ---------------------------------------------------------------- transfers

TEST(SessionEngineTransfer, model24WholeDownloadOverTcp_readsThePlanThenRefreshes) {
    SessionRig rig;
    rig.connect();
    // A non-zero fill shows whether each planned byte was overwritten by the download.
    rig.image.fill('\x5A');
    rig.engine.requestAction(RequestedAction::DownloadConfiguration);
    EXPECT_EQ(rig.listener.lastStatus(), line("Recebendo configurações"));
    rig.panel.answerAll();

    // The model 24 plan in blocks of at most 189 bytes: 0 to 239 as 189 + 51, 256 to 375, 512 to
    // 700, then 5888 to 6076 and 6077 to 6142. The sum 189 + 51 + 120 + 189 + 189 + 66 = 804 is
    // the progress total.
    const std::vector<ServedRequest> reads = {{0x12, 0, 189},   {0x12, 189, 51},   {0x12, 256, 120},
                                              {0x12, 512, 189}, {0x12, 5888, 189}, {0x12, 6077, 66}};
    EXPECT_EQ(rig.panel.memoryRequests(), reads);
    // After the last read the engine sends a refresh; completed counts the connect and this
    // transfer, hence 2.
    EXPECT_EQ(rig.lastMessage(), refreshRequest());
    expectDownloadCompleted(rig);
    EXPECT_EQ(rig.listener.completed, 2);
    EXPECT_EQ(rig.engine.sessionState(), SessionState::Idle);
    EXPECT_EQ(rig.listener.progress, std::make_pair(std::int64_t{804}, std::int64_t{804}));
}

TEST(SessionEngineTransfer, model24WholeUploadOverTcp_writesThePlanWithEventCodesLast) {
    SessionRig rig;
    rig.connect();
    fillWithPattern(rig.image);
    rig.engine.requestAction(RequestedAction::UploadConfiguration);
    EXPECT_EQ(rig.listener.lastStatus(), line("Transmitindo configurações"));
    rig.panel.answerAll();

    // The same plan is written, but the two ranges from 5888 on use 0x1A instead of 0x13 and come
    // after all the others.
    const std::vector<ServedRequest> writes = {{0x13, 0, 189},   {0x13, 189, 51},   {0x13, 256, 120},
                                               {0x13, 512, 189}, {0x1A, 5888, 189}, {0x1A, 6077, 66}};
    EXPECT_EQ(rig.panel.memoryRequests(), writes);
    expectUploadCompleted(rig);
    EXPECT_EQ(rig.lastMessage(), refreshRequest());
    EXPECT_EQ(rig.listener.completed, 2);
    EXPECT_EQ(rig.listener.progress, std::make_pair(std::int64_t{804}, std::int64_t{804}));
}

// The rig's image is all zero, so the upload is refused before any frame is written: the session
// fails with UploadFailed, completed stays at the connect's 1, and the close follows the pause.
TEST(SessionEngineTransfer, allZeroConfigurationUpload_isRefusedWithoutWriting) {
    SessionRig rig;
    rig.connect();
    const std::size_t sent = rig.writes();
    rig.engine.requestAction(RequestedAction::UploadConfiguration);

    EXPECT_EQ(rig.writes(), sent);
    EXPECT_EQ(rig.listener.lastStatus(), line("Falha ao enviar programações"));
    EXPECT_EQ(rig.listener.failures, std::vector<SessionEnd>{SessionEnd::UploadFailed});
    EXPECT_EQ(rig.listener.completed, 1);
    expectClosesAfterThePause(rig);
}

// CorruptFrame delivers the reply with one bit flipped, ShortRead delivers it one payload byte
// short, and NoReply leaves the request unanswered.
enum class Fault { CorruptFrame, ShortRead, NoReply };

// faultyBlock is how many requests are answered before the fault, and faultyCommand is the command
// expected of the request then pending. retransmitAfterMs 0 means the fault itself must trigger
// the resend at once; otherwise the clock must reach that timeout first.
struct FaultCase {
    const char* name;
    LinkKind kind;
    RequestedAction action;
    std::size_t faultyBlock;
    std::uint8_t faultyCommand;
    Fault fault;
    std::int64_t retransmitAfterMs;
};

// Flips one bit of the reply's data so that the frame keeps its shape and
// fails its CRC: on the serial link a byte that neither is nor becomes a
// frame mark, and that no escape byte precedes.
QByteArray corrupted(QByteArray wire) {
    const auto special = [](char b) {
        return b == char(kFrameStart) || b == char(kFrameEnd) || b == char(kFrameEscape);
    };
    // Only bytes from index 4 up to three before the end are tried, so the first four and last
    // three bytes stay whole; on a 10-byte wire that means indices 4 to 6.
    for (qsizetype i = 4; i + 3 < wire.size(); ++i) {
        if (wire[i - 1] == char(kFrameEscape) || special(wire[i]) || special(char(wire[i] ^ 0x01))) continue;
        wire[i] = char(wire[i] ^ 0x01);
        return wire;
    }
    // Fails the test, not only the helper, and returns the wire unchanged so the run goes on.
    ADD_FAILURE() << "no byte to corrupt";
    return wire;
}

class TransferFaultTest : public ::testing::TestWithParam<FaultCase> {};

// The pending frame is saved and the fault is injected. Exactly one write must follow, equal to
// the saved frame, with tryNumber at 2; after that the panel answers everything and the transfer
// must still finish byte for byte.
TEST_P(TransferFaultTest, faultyReply_isRetransmittedAndTheTransferStillCompletesByteExact) {
    const FaultCase& c = GetParam();
    SessionRig rig(c.kind);
    rig.connect();
    const bool upload = c.action == RequestedAction::UploadConfiguration;
    if (upload) fillWithPattern(rig.image);
    rig.engine.requestAction(c.action);
    for (std::size_t block = 0; block < c.faultyBlock; ++block)
        rig.panel.answerNext();
    ASSERT_EQ(static_cast<std::uint8_t>(rig.lastMessage()[1]), c.faultyCommand);

    // Captured before the fault, so the resend can be compared byte for byte.
    const QByteArray pending = rig.panel.writes().back();
    const std::size_t sent = rig.writes();
    if (c.fault == Fault::CorruptFrame) {
        rig.feed(corrupted(rig.panel.takeAnswerBytes()));
    } else if (c.fault == Fault::ShortRead) {
        const std::optional<Message> whole = rig.panel.takeAnswer();
        ASSERT_TRUE(whole.has_value());
        // Rebuilds the answer without its last payload byte and wraps it for the link, so the
        // frame is well formed but one byte short.
        rig.feed(rig.panel.wire(Message(whole->command(), whole->payload().chopped(1))));
    } else {
        rig.panel.ignoreNext();
    }
    // With a timeout, nothing may be resent one millisecond before it.
    if (c.retransmitAfterMs > 0) {
        rig.wait(c.retransmitAfterMs - 1);
        EXPECT_EQ(rig.writes(), sent);
        rig.wait(1);
    }
    ASSERT_EQ(rig.writes(), sent + 1);
    EXPECT_EQ(rig.panel.writes().back(), pending);
    EXPECT_EQ(rig.engine.tryNumber(), 2);

    rig.panel.answerAll();
    EXPECT_EQ(rig.listener.completed, 2);
    if (upload) {
        expectUploadCompleted(rig);
    } else {
        expectDownloadCompleted(rig);
    }
}

// Corruption brings an immediate resend on both links, while a short read over TCP and unanswered
// requests wait for the link's reply timeout. faultyBlock 4 in the upload is the first 0x1A write,
// the fifth block of the plan.
INSTANTIATE_TEST_SUITE_P(
    Faults, TransferFaultTest,
    ::testing::Values(
        FaultCase{"corruptReadReplyOverTcp", LinkKind::LanTcp, RequestedAction::DownloadConfiguration, 0,
                  0x12, Fault::CorruptFrame, 0},
        FaultCase{"corruptReadReplyOverSerial", LinkKind::SerialCable, RequestedAction::DownloadConfiguration,
                  1, 0x12, Fault::CorruptFrame, 0},
        FaultCase{"shortReadReplyOverTcp", LinkKind::LanTcp, RequestedAction::DownloadConfiguration, 1, 0x12,
                  Fault::ShortRead, kTcpReplyTimeoutMs},
        FaultCase{"unansweredReadOverSerial", LinkKind::SerialCable, RequestedAction::DownloadConfiguration,
                  2, 0x12, Fault::NoReply, kSerialReplyTimeoutMs},
        FaultCase{"unansweredEventCodeWriteOverTcp", LinkKind::LanTcp, RequestedAction::UploadConfiguration,
                  4, 0x1A, Fault::NoReply, kTcpReplyTimeoutMs}),
    caseName);

// queuedTag is the tag under which the stray reply should be queued, or nullopt when nothing
// should be queued.
struct ForeignReplyCase {
    const char* name;
    LinkKind kind;
    QByteArray bytes;
    std::optional<std::uint8_t> queuedTag;
};

class ForeignReplyTest : public ::testing::TestWithParam<ForeignReplyCase> {};

// The reply is not for the pending read: nothing is resent, no image byte is written, bytesDone
// stays 0, and the download still completes once the panel answers.
TEST_P(ForeignReplyTest, foreignReplyWhileAReadIsPending_leavesTheBlockWaiting) {
    const ForeignReplyCase& c = GetParam();
    SessionRig rig(c.kind);
    rig.connect();
    rig.engine.requestAction(RequestedAction::DownloadConfiguration);
    const std::size_t sent = rig.writes();

    rig.feed(c.bytes);
    EXPECT_EQ(rig.writes(), sent);
    EXPECT_EQ(rig.image.left(rig.engine.transfer()->request().count),
              QByteArray(rig.engine.transfer()->request().count, '\0'));
    EXPECT_EQ(rig.engine.transfer()->bytesDone(), 0u);
    EXPECT_EQ(takeQueuedTag(rig), c.queuedTag);

    rig.panel.answerAll();
    expectDownloadCompleted(rig);
}

// Over TCP, the 0x97 status reply is queued under 0x17 and the 0x93 write reply is not queued.
// Over serial, a 0x97 panel frame is not queued, while the short status frame 02 05 00 ... 03
// after the 06 is queued under 16.
INSTANTIATE_TEST_SUITE_P(
    Replies, ForeignReplyTest,
    ::testing::Values(
        ForeignReplyCase{"statusReplyOverTcpReachesTheOnlinePage", LinkKind::LanTcp,
                         networkFrame(Message(0x97, QByteArray::fromHex("0102"))), 0x17},
        ForeignReplyCase{"writeReplyOverTcp", LinkKind::LanTcp, networkFrame(Message(0x93)), std::nullopt},
        ForeignReplyCase{"statusReplyOverSerial", LinkKind::SerialCable,
                         QByteArray(1, '\x06') + panelFrame(Message(0x97, QByteArray::fromHex("0102"))),
                         std::nullopt},
        ForeignReplyCase{"serialStatusFrame", LinkKind::SerialCable, QByteArray::fromHex("06020500112203"),
                         16}),
    caseName);

// ---------------------------------------------------------------- failures and time

struct NoAnswerCase {
    const char* name;
    LinkKind kind;
    QByteArray onlineRequest; // empty: the panel ignores the session's first refresh
    int relayPathCode;
    // The wait before each resend and before the hang-up, the same for all three transmissions.
    std::int64_t intervalMs;
};

class NoAnswerTest : public ::testing::TestWithParam<NoAnswerCase> {};

// The same frame goes out three times, each after intervalMs; when the third also goes unanswered
// for intervalMs, the engine sends the hang-up and fails with NoAnswer.
TEST_P(NoAnswerTest, silentPanel_getsThreeTransmissionsThenTheHangUp) {
    const NoAnswerCase& c = GetParam();
    SessionRig rig(c.kind);
    // Set to 45 s, so that the menu-function case on a direct link shows this setting as its
    // interval.
    rig.config.timeout19Ms = 45'000;
    rig.config.relayPathCode = c.relayPathCode;
    // An empty onlineRequest tests the first refresh of start(); otherwise the session connects
    // first and the online request is the one left unanswered.
    if (c.onlineRequest.isEmpty()) {
        rig.start();
    } else {
        rig.connect();
        ASSERT_TRUE(rig.engine.sendOnlineRequest(c.onlineRequest));
    }
    const QByteArray frame = rig.panel.writes().back();
    for (int transmission = 2; transmission <= 3; ++transmission) {
        const std::size_t sent = rig.writes();
        rig.wait(c.intervalMs - 1);
        EXPECT_EQ(rig.writes(), sent);
        rig.wait(1);
        ASSERT_EQ(rig.writes(), sent + 1);
        EXPECT_EQ(rig.panel.writes().back(), frame);
    }
    rig.wait(c.intervalMs);

    EXPECT_EQ(rig.lastMessage(), hangUp());
    EXPECT_EQ(rig.listener.lastStatus(), line("Não recebeu resposta"));
    EXPECT_EQ(rig.listener.failures, std::vector<SessionEnd>{SessionEnd::NoAnswer});
    EXPECT_FALSE(rig.engine.connected());
    expectClosesAfterThePause(rig);
}

// A menu function waits timeout19Ms on a direct link, but on relay path 70 it waits 30 s even
// though the setting is 45 s; the other requests use the link's reply timeout.
INSTANTIATE_TEST_SUITE_P(
    Links, NoAnswerTest,
    ::testing::Values(
        NoAnswerCase{"refreshOverTcp", LinkKind::LanTcp, {}, 0, kTcpReplyTimeoutMs},
        NoAnswerCase{"refreshOverSerial", LinkKind::SerialCable, {}, 0, kSerialReplyTimeoutMs},
        NoAnswerCase{"statusRequestOverTcp", LinkKind::LanTcp, readStatus(), 0, kTcpReplyTimeoutMs},
        NoAnswerCase{"menuFunctionOnADirectLinkUsesTheSetting", LinkKind::LanTcp, statusFunction(16), 0,
                     45'000},
        NoAnswerCase{"menuFunctionOnRelayPath70", LinkKind::ReceiverAccount, statusFunction(16), 70, 30'000}),
    caseName);

// strayAfterPassword is fed right after connecting and must leave the session idle; refreshes is
// how many keep-alive refreshes the three intervals must bring.
struct KeepAliveCase {
    const char* name;
    LinkKind kind;
    std::int64_t inactivityMs;
    bool onlineAllowed;
    QByteArray strayAfterPassword;
    std::size_t refreshes;
};

class KeepAliveTest : public ::testing::TestWithParam<KeepAliveCase> {};

// Each round waits one millisecond short of the interval and checks that nothing new was sent,
// then waits the last millisecond. Any new write must be a refresh, and it is answered so that the
// next round starts idle.
TEST_P(KeepAliveTest, idleSession_refreshesAtTheInactivityIntervalUnlessTheOnlinePagePolls) {
    const KeepAliveCase& c = GetParam();
    SessionRig rig(c.kind);
    rig.connect();
    rig.engine.setOnlineAllowed(c.onlineAllowed);
    rig.feed(c.strayAfterPassword);
    const std::size_t sent = rig.writes();
    std::size_t refreshes = 0;
    for (int round = 0; round < 3; ++round) {
        rig.wait(c.inactivityMs - 1);
        EXPECT_EQ(rig.writes(), sent + refreshes);
        rig.wait(1);
        // When the online page polls, no round sends anything, so the count stays 0.
        if (rig.writes() > sent + refreshes) {
            EXPECT_EQ(rig.lastMessage(), refreshRequest());
            ++refreshes;
            rig.panel.answerNext();
        }
        EXPECT_EQ(rig.engine.sessionState(), SessionState::Idle);
    }
    EXPECT_EQ(refreshes, c.refreshes);
    EXPECT_EQ(rig.writes(), sent + c.refreshes);
    EXPECT_EQ(rig.listener.completed, 1);
    EXPECT_EQ(rig.engine.authenticationCode(), 80);
}

// The inactivity interval: 20 s on TCP links, 9 s on modem and serial links.
INSTANTIATE_TEST_SUITE_P(
    Flags, KeepAliveTest,
    ::testing::Values(KeepAliveCase{"onlinePageQuiet", LinkKind::LanTcp, 20'000, false, {}, 3},
                      KeepAliveCase{"onlinePagePolling", LinkKind::LanTcp, 20'000, true, {}, 0},
                      KeepAliveCase{"strayFrameAfterThePasswordKeepsTheSession", LinkKind::LanTcp, 20'000,
                                    false, networkFrame(Message(0x00)), 3},
                      KeepAliveCase{"serialOnlinePageQuiet", LinkKind::SerialCable, 9'000, false, {}, 3},
                      KeepAliveCase{"serialOnlinePagePolling", LinkKind::SerialCable, 9'000, true, {}, 0}),
    caseName);

class MaximumTimeTest : public ::testing::TestWithParam<LinkKind> {};

// The limit is 60 s from connect: at 59 999 ms nothing has failed, and at 60 000 the session ends
// with MaxTimeReached and monitoring ends with true, unlike the authentication failures.
TEST_P(MaximumTimeTest, idleSession_endsAtTheMaximumConnectionTime) {
    SessionRig rig(GetParam());
    rig.config.maxConnectionMs = 60'000;
    rig.connect();
    // With online polling allowed, no keep-alive refresh is sent during the minute.
    rig.engine.setOnlineAllowed(true);
    rig.wait(59'999);
    EXPECT_TRUE(rig.listener.failures.empty());
    rig.wait(1);

    EXPECT_EQ(rig.listener.lastStatus(), line("Tempo máximo de conexão foi alcançado"));
    EXPECT_EQ(rig.listener.failures, std::vector<SessionEnd>{SessionEnd::MaxTimeReached});
    EXPECT_EQ(rig.listener.monitoringEnds, std::vector<bool>{true});
    // The modem and serial links show the message after the modem is reset, elsewhere.
    if (isTcpLink(GetParam())) {
        ASSERT_EQ(rig.listener.messages.size(), 1u);
        EXPECT_EQ(rig.listener.messages[0].text,
                  QString::fromUtf8(
                      "A central foi desconectada pois foi alcançado o tempo máximo de uma conexão."));
    } else {
        EXPECT_TRUE(rig.listener.messages.empty());
    }
    expectClosesAfterThePause(rig);
}

INSTANTIATE_TEST_SUITE_P(Links, MaximumTimeTest, ::testing::Values(LinkKind::LanTcp, LinkKind::SerialCable),
                         [](const auto& info) { return linkName(info.param); });

// Each answer comes after 15 s, below the 20 s reply timeout, so no block is resent but the 60 s
// limit passes mid-transfer. The engine must finish the download, show its completion, and only
// then end with MaxTimeReached; guard caps the loop at 20 answers.
TEST(SessionEngineTimers, maximumTimeDuringATransfer_waitsForTheTransferToComplete) {
    SessionRig rig;
    rig.config.maxConnectionMs = 60'000;
    rig.connect();
    rig.engine.requestAction(RequestedAction::DownloadConfiguration);
    for (int guard = 0; guard < 20 && rig.listener.completed < 2; ++guard) {
        rig.wait(15'000);
        ASSERT_TRUE(rig.listener.failures.empty());
        rig.panel.answerNext();
    }
    EXPECT_TRUE(rig.image == rig.downloadedImage());
    // Back to a plain connection whose time has passed, the session then ends.
    const auto& lines = rig.listener.statusLines;
    // Gives the index of a status line, or lines.size() if it never appeared, so a missing
    // completion line still fails the order check.
    const auto at = [&lines](const char* text) {
        return std::find(lines.begin(), lines.end(), line(text)) - lines.begin();
    };
    EXPECT_LT(at("Recepção concluída"), at("Tempo máximo de conexão foi alcançado"));
    EXPECT_EQ(rig.listener.failures, std::vector<SessionEnd>{SessionEnd::MaxTimeReached});
}

// After a refused upload and its close, the panel is reopened for a second session. That session
// gets a keep-alive refresh at 20 s and ends 60 s after its own connect with MaxTimeReached,
// listed after the earlier UploadFailed.
TEST(SessionEngineTimers, sessionAfterAFailedTransfer_isAPlainConnectionAgain) {
    SessionRig rig;
    rig.connect();
    rig.engine.requestAction(RequestedAction::UploadConfiguration); // refused: the image is all zero
    rig.wait(kSocketClosePauseMs);
    ASSERT_EQ(rig.listener.closed, 1);

    rig.panel.open();
    rig.config.maxConnectionMs = 60'000;
    rig.connect();
    rig.wait(kTcpReplyTimeoutMs);
    EXPECT_EQ(rig.lastMessage(), refreshRequest()); // keep-alive
    rig.panel.answerNext();
    rig.wait(60'000 - kTcpReplyTimeoutMs);
    EXPECT_EQ(rig.listener.failures, (std::vector{SessionEnd::UploadFailed, SessionEnd::MaxTimeReached}));
}

struct StatusWindowCase {
    const char* name;
    LinkKind kind;
    std::optional<Message> reply; // none: the panel's own answer to the status request
    // Whether the download must wait until kStatusWindowMs after the status request.
    bool waitsForTheWindow;
};

class StatusWindowTest : public ::testing::TestWithParam<StatusWindowCase> {};

// A download asked for 2 s after a status request is held back. If the status reply arrives, it
// starts at once. Otherwise a waiting line shows, and it starts exactly kStatusWindowMs after the
// request: 2 000 ms, then kStatusWindowMs - 2 000 - 1, then 1 more.
TEST_P(StatusWindowTest, downloadRequestedWhileAStatusReplyIsDue_startsWhenTheWindowAllows) {
    const StatusWindowCase& c = GetParam();
    SessionRig rig(c.kind);
    rig.connect();
    ASSERT_TRUE(rig.engine.sendOnlineRequest(readStatus()));
    rig.wait(2'000);
    const std::size_t sent = rig.writes();
    rig.engine.requestAction(RequestedAction::DownloadConfiguration);
    EXPECT_EQ(rig.writes(), sent);

    if (c.reply) {
        rig.panel.ignoreNext();
        rig.feed(rig.panel.wire(*c.reply));
    } else {
        rig.panel.answerNext();
    }
    const QString waiting = line("Aguardando informações ...");
    EXPECT_EQ(rig.listener.showedStatus(waiting), c.waitsForTheWindow);
    if (c.waitsForTheWindow) {
        EXPECT_EQ(rig.listener.lastStatus(), waiting);
        rig.wait(kStatusWindowMs - 2'000 - 1);
        EXPECT_EQ(rig.writes(), sent);
        rig.wait(1);
    }
    ASSERT_EQ(rig.writes(), sent + 1);
    // Byte 1 of a message is its command; 0x12 is the first read of the download.
    EXPECT_EQ(static_cast<std::uint8_t>(rig.lastMessage()[1]), 0x12);
    rig.panel.answerAll();
    expectDownloadCompleted(rig);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, StatusWindowTest,
    ::testing::Values(StatusWindowCase{"statusReplyArrives", LinkKind::LanTcp, std::nullopt, false},
                      // On the serial link a reply to another request still ends the
                      // online step but leaves the window open.
                      StatusWindowCase{"replyToAnotherRequestOverSerial", LinkKind::SerialCable,
                                       Message(0x94, QByteArray(4, '\1')), true}),
    caseName);

class PeerCloseTest : public ::testing::TestWithParam<bool> {};

// true: the far end drops the line halfway through the close pause after a hang-up; false: it
// drops while idle. Either way closed is reported once at the drop, a late frame and the end of
// the pause add nothing, and closeCalls stays 0.
TEST_P(PeerCloseTest, farEndClosing_endsTheSessionAndReportsTheLinkClosedOnce) {
    const bool afterHangUp = GetParam();
    SessionRig rig;
    rig.connect();
    if (afterHangUp) {
        rig.engine.endSession();
        EXPECT_EQ(rig.lastMessage(), hangUp());
        rig.wait(kSocketClosePauseMs / 2);
        EXPECT_EQ(rig.listener.closed, 0);
    }
    rig.panel.dropLine();

    EXPECT_FALSE(rig.engine.connected());
    EXPECT_FALSE(rig.engine.sessionRunning());
    EXPECT_EQ(rig.listener.closed, 1);
    rig.feed(rig.panel.wire(Message(0x90)));
    rig.wait(kSocketClosePauseMs);
    EXPECT_EQ(rig.listener.closed, 1);
    EXPECT_EQ(rig.panel.closeCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, PeerCloseTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "duringTheCloseAfterHangUp" : "whileIdle";
});

// ---------------------------------------------------------------- online replies

struct IdleReplyCase {
    // handled says whether the reply ends the online request; queuedTag is the tag it is queued
    // under, if any.
    const char* name;
    std::uint8_t command;
    bool handled;
    std::optional<std::uint8_t> queuedTag;
};

class TcpOnlineReplyTest : public ::testing::TestWithParam<IdleReplyCase> {};

// 0x90, 0x94 and 0x97 end the request, and the last two are queued under their command minus 0x80
// (0x14, 0x17). 0x91, 0xA0, 0xA1, 0xA6 and 0x8F leave it OnlinePending and still awaiting its
// reply.
TEST_P(TcpOnlineReplyTest, replyToAnOnlineRequest_isHandledOnlyForProtocolCodes) {
    const IdleReplyCase& c = GetParam();
    SessionRig rig;
    rig.connect();
    ASSERT_TRUE(rig.engine.sendOnlineRequest(readStatus()));
    rig.feed(networkFrame(Message(c.command, QByteArray(3, '\7'))));

    EXPECT_EQ(rig.engine.linkState().replyStatus, c.handled ? ReplyStatus::Handled : ReplyStatus::None);
    EXPECT_EQ(rig.engine.sessionState(), c.handled ? SessionState::Idle : SessionState::OnlinePending);
    // A reply that does not count leaves the request waiting for its own.
    EXPECT_EQ(rig.engine.linkState().awaitingReply, !c.handled);
    EXPECT_EQ(takeQueuedTag(rig), c.queuedTag);
}

INSTANTIATE_TEST_SUITE_P(Codes, TcpOnlineReplyTest,
                         ::testing::Values(IdleReplyCase{"statusReply", 0x97, true, 0x17},
                                           IdleReplyCase{"otherStatusReply", 0x94, true, 0x14},
                                           IdleReplyCase{"refreshReply", 0x90, true, std::nullopt},
                                           IdleReplyCase{"identifyReply", 0x91, false, std::nullopt},
                                           IdleReplyCase{"code20", 0xA0, false, std::nullopt},
                                           IdleReplyCase{"code21", 0xA1, false, std::nullopt},
                                           IdleReplyCase{"aboveTheProtocol", 0xA6, false, std::nullopt},
                                           IdleReplyCase{"belowTheProtocol", 0x8F, false, std::nullopt}),
                         caseName);

// slotSize is the expected length of the queued data: the reply bytes, that is the payload plus
// length and command, padded but not cut.
struct QueueLengthCase {
    const char* name;
    catalog::ModelCode model;
    qsizetype payloadSize;
    qsizetype slotSize;
};

class QueuedReplyLengthTest : public ::testing::TestWithParam<QueueLengthCase> {};

// Model 24 pads to 32 bytes, and models 52 and 65 pad to 37; a 5-byte payload makes 7 reply bytes.
// Longer replies keep their full length: 40 payload bytes give 42 on model 37, and 150 give 152 on
// model 24.
TEST_P(QueuedReplyLengthTest, onlineReply_isQueuedUnderItsCodeWithTheModelsLength) {
    const QueueLengthCase& c = GetParam();
    SessionRig rig(LinkKind::LanTcp, c.model);
    rig.connect();
    ASSERT_TRUE(rig.engine.sendOnlineRequest(readStatus()));
    // Replies of chosen lengths, up to longer than any status reply a panel sends.
    const Message reply(0x97, QByteArray(c.payloadSize, '\x21'));
    rig.panel.ignoreNext();
    rig.feed(rig.panel.wire(reply));

    const std::optional<QueuedReply> queued = rig.engine.replyQueue().take();
    ASSERT_TRUE(queued.has_value());
    EXPECT_EQ(queued->tag, 0x17);
    EXPECT_EQ(queued->data.size(), c.slotSize);
    EXPECT_EQ(queued->data.left(c.payloadSize + 2), reply.bytes());
    EXPECT_EQ(rig.engine.sessionState(), SessionState::Idle);
}

INSTANTIATE_TEST_SUITE_P(Models, QueuedReplyLengthTest,
                         ::testing::Values(QueueLengthCase{"mainFamily", 24, 5, 32},
                                           QueueLengthCase{"model52", 52, 5, 37},
                                           QueueLengthCase{"model65", 65, 5, 37},
                                           QueueLengthCase{"largePanelKeepsItsLength", 37, 40, 42},
                                           QueueLengthCase{"longReplyIsKeptWhole", 24, 150, 152}),
                         caseName);

// Records what the engine puts into a partition target: any setting of switch bit 0, and each
// address with the bytes written there.
class RecordingPartitionTarget final : public PartitionTarget {
  public:
    void setPartitionSwitchBit0(bool on) override { switchBit = on; }
    void replaceBytes(int address, std::span<const std::uint8_t> bytes) override {
        replaced.emplace_back(
            address, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    }

    std::optional<bool> switchBit;
    std::vector<std::pair<int, QByteArray>> replaced;
};

// The marker makes the engine read 32 bytes at 256. The answer goes to the target at address 256
// and the switch bit is left alone. The reply is queued under the marker with its 34 message bytes
// first, and the configuration image stays zero.
TEST(SessionEngineOnline, partitionReadWithMarker62_updatesTheZoneMapsAndQueuesUnderTheMarker) {
    SessionRig rig;
    rig.connect();
    RecordingPartitionTarget target;
    ASSERT_TRUE(rig.engine.requestPartition(kZonePartitionMapsMarker, &target));
    EXPECT_EQ(rig.lastMessage(), readRequest(24, 256, 32));
    EXPECT_EQ(rig.engine.sessionState(), SessionState::OnlinePending);
    rig.panel.answerNext();

    const QByteArray maps = rig.panel.memory().bytes().mid(256, 32);
    EXPECT_EQ(target.replaced, (std::vector<std::pair<int, QByteArray>>{{256, maps}}));
    EXPECT_FALSE(target.switchBit.has_value());
    const std::optional<QueuedReply> queued = rig.engine.replyQueue().take();
    ASSERT_TRUE(queued.has_value());
    EXPECT_EQ(queued->tag, kZonePartitionMapsMarker);
    EXPECT_EQ(queued->data.left(34), Message(0x92, maps).bytes());
    EXPECT_TRUE(rig.engine.replyQueue().isEmpty());
    EXPECT_EQ(rig.engine.sessionState(), SessionState::Idle);
    EXPECT_EQ(rig.image, QByteArray(rig.image.size(), '\0'));
}

// A 0x90 frame answers the partition read in its place, so the read ends with no data. The target
// must get nothing afterwards, even from the download's reads, and nothing is queued.
TEST(SessionEngineOnline, partitionReadWithoutReply_doesNotTakeTheRepliesOfALaterTransfer) {
    SessionRig rig;
    rig.connect();
    RecordingPartitionTarget target;
    ASSERT_TRUE(rig.engine.requestPartition(kZonePartitionMapsMarker, &target));
    rig.panel.ignoreNext();
    rig.feed(rig.panel.wire(Message(0x90))); // counts as the reply: the session is idle again
    ASSERT_EQ(rig.engine.sessionState(), SessionState::Idle);

    rig.engine.requestAction(RequestedAction::DownloadConfiguration);
    rig.panel.answerAll();
    EXPECT_TRUE(target.replaced.empty());
    EXPECT_TRUE(rig.engine.replyQueue().isEmpty());
    expectDownloadCompleted(rig);
}

// Slots run from 1 to 10. Nine put and take pairs leave both indices at 10. The next put uses slot
// 10 and wraps the writer to 1, and the one after uses slot 1 and leaves it at 2. The reader
// follows the same path, slot 10 then slot 1, ending at 2 with the queue empty.
TEST(ReplyQueue, writerAndReader_wrapFromSlotTenToSlotOne) {
    ReplyQueue queue;
    queue.reset();
    for (std::uint8_t tag = 1; tag <= 9; ++tag) {
        queue.put(tag, {});
        ASSERT_EQ(queue.take()->tag, tag);
    }
    EXPECT_EQ(queue.writeIndex(), 10);
    queue.put(10, QByteArrayLiteral("ten"));
    queue.put(11, QByteArrayLiteral("one"));
    EXPECT_EQ(queue.writeIndex(), 2);

    EXPECT_EQ(queue.take()->data, QByteArrayLiteral("ten"));
    EXPECT_EQ(queue.readIndex(), 1);
    EXPECT_EQ(queue.take()->data, QByteArrayLiteral("one"));
    EXPECT_EQ(queue.readIndex(), 2);
    EXPECT_TRUE(queue.isEmpty());
}

} // namespace
} // namespace vxp::link
