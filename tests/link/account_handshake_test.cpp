/*
 * Drives AccountHandshake through a scripted relay and checks what it writes, which status lines
 * it reports and how it ends. AccountRig starts each handshake in its constructor. Its answer
 * method reads the command byte of the most recent write, so every reply matches the request just
 * sent. Tables then feed results in order and compare the request trail, such as "E0", "E3 45" and
 * "hang-up", along with the status lines and the single link or failure the listener received.
 * Later groups use the rig's clock to force time-outs, and feed frames that fail their checks,
 * garbage, random floods, a closed line and a connection log in a temporary folder.
 */
#include "link/account_handshake.h"

#include "link/connection_log.h"
#include "relay_test_rig.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vxp::link {
namespace {

using testing::HandshakeRig;
using testing::noise;
using testing::relayAnswer;
using testing::statusLine;
using testing::statusLines;

// Account number given to every handshake here; the byte test below expects it to appear inside
// the verify request as the text of its four hex digits.
constexpr std::uint16_t kAccount = 0x12AB;

// Failure messages name a table's case instead of dumping its bytes.
template <typename Case>
requires requires(const Case& c) {
    std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

struct AccountRig : HandshakeRig<AccountHandshake> {
    // The company code "123" is passed in every case, but the tables show an "EA" request only
    // when sendCompanyCode is true.
    explicit AccountRig(bool sendCompanyCode = false) {
        handshake.start({kAccount, sendCompanyCode, QStringLiteral("123")});
    }
    // The receiver's answer to the last request written.
    void answer(std::uint8_t result) {
        // Byte 1 of a written request is its command code, so the reply names the request it
        // answers; start has already written the first request, so back() always has a write to
        // read.
        feed(relayAnswer(static_cast<std::uint8_t>(transport.writes().back().at(1)), result));
    }
    // Each result answers whatever request the previous answer provoked, so the vector is the
    // receiver's replies in time order.
    void answerAll(const std::vector<std::uint8_t>& results) {
        for (const std::uint8_t result : results)
            answer(result);
    }
};

// ---------------------------------------------------------------- outcomes

struct OutcomeCase {
    const char* name;
    bool sendCompanyCode;
    std::vector<std::uint8_t> results; // answers to the requests, in order
    // Expected requests as rig.requests() renders them, for example "E3 45" for a verify on path
    // code 0x45.
    std::vector<std::string> requests;
    // Set only when the handshake should link; the test then expects exactly this path code and no
    // failure.
    std::optional<int> linkedPathCode;
    // Checked only when linkedPathCode is empty.
    std::optional<SessionEnd> reason;
    std::vector<const char*> statuses; // every status line after "Verificando conta"
};

class AccountOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// Each case replays one receiver dialogue with no clock movement and requires the handshake to
// have stopped with exactly one outcome.
TEST_P(AccountOutcomeTest, receiverAnswers_endAsTheirResultsSay) {
    const OutcomeCase& c = GetParam();
    AccountRig rig(c.sendCompanyCode);
    rig.answerAll(c.results);

    EXPECT_FALSE(rig.handshake.running());
    EXPECT_EQ(rig.requests(), c.requests);
    // Every run begins with the "Verificando conta" status, so the table lists only the lines that
    // follow it.
    std::vector<const char*> expectedStatuses{"Verificando conta"};
    expectedStatuses.insert(expectedStatuses.end(), c.statuses.begin(), c.statuses.end());
    EXPECT_EQ(rig.listener.statusLines, statusLines(expectedStatuses));

    if (c.linkedPathCode) {
        EXPECT_EQ(rig.listener.linkedPathCodes, std::vector<int>{*c.linkedPathCode});
        EXPECT_TRUE(rig.listener.failures.empty());
        return;
    }
    EXPECT_TRUE(rig.listener.linkedPathCodes.empty());
    ASSERT_EQ(rig.listener.failures.size(), 1u);
    EXPECT_EQ(rig.listener.failures[0].reason, c.reason);
    // The failure report and the status display must agree: the last status line has to end with
    // the failure's closing status.
    EXPECT_TRUE(rig.lastStatus().endsWith(rig.listener.failures[0].closingStatus));
}

// Read together, the cases show the sequence: E0 identifies, E3 verifies the account on a path
// code starting at 0x45, E4 sets the link on the path that verified, and EA follows only with the
// flag. A 0 on E3 moves to the next path (0x45, 0x46, 0x47, 0x48), so the fourth refusal ends as
// AccountNotConnected. A 2 on E3 means already connected and a 0 on E4 means the panel is
// unreachable. With the flag, the link is reported only after EA is accepted.
INSTANTIATE_TEST_SUITE_P(
    Answers, AccountOutcomeTest,
    ::testing::Values(
        OutcomeCase{
            "allAccepted_linkedOnFirstPath", false, {1, 1, 1}, {"E0", "E3 45", "E4 45"}, 0x45, {}, {}},
        OutcomeCase{"companyCodeFlag_sendsItAfterTheLink",
                    true,
                    {1, 1, 1, 1},
                    {"E0", "E3 45", "E4 45", "EA"},
                    0x45,
                    {},
                    {}},
        OutcomeCase{"twoRefusals_linkedOnThirdPath",
                    false,
                    {1, 0, 0, 1, 1},
                    {"E0", "E3 45", "E3 46", "E3 47", "E4 47"},
                    0x47,
                    {},
                    {}},
        OutcomeCase{"fourRefusals_accountNotConnected",
                    false,
                    {1, 0, 0, 0, 0},
                    {"E0", "E3 45", "E3 46", "E3 47", "E3 48", "hang-up"},
                    {},
                    SessionEnd::AccountNotConnected,
                    {"A conta configurada para este cliente não está conectada"}},
        OutcomeCase{"identificationRefused_receiverRefused",
                    false,
                    {0},
                    {"E0", "hang-up"},
                    {},
                    SessionEnd::ReceiverRefused,
                    {"Receptor IP recusou a conexão da aplicação", "Não recebeu resposta do Receptor IP"}},
        OutcomeCase{"verifyAlreadyLinked_accountInUse",
                    false,
                    {1, 2},
                    {"E0", "E3 45", "hang-up"},
                    {},
                    SessionEnd::AccountAlreadyConnected,
                    {"Já existe conexão para esta conta", "Já existe uma conexão para esta conta"}},
        OutcomeCase{"setLinkRefused_panelUnreachable",
                    false,
                    {1, 1, 0},
                    {"E0", "E3 45", "E4 45", "hang-up"},
                    {},
                    SessionEnd::PanelUnreachable,
                    {"Não foi possível conectar à central"}},
        OutcomeCase{"companyCodeRefused_receiverRefused",
                    true,
                    {1, 1, 1, 0},
                    {"E0", "E3 45", "E4 45", "EA", "hang-up"},
                    {},
                    SessionEnd::ReceiverRefused,
                    {"Receptor IP recusou a conexão da aplicação", "Não recebeu resposta do Receptor IP"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The four writes are E0, E3, E4 and EA. The second write is compared with the library's own
// builder, and its bytes 3 to 6 must carry the account as the text "12AB".
TEST(AccountHandshakeTest, accountAndCompanyCode_goOutAsTheirBytes) {
    AccountRig rig(true);
    rig.answerAll({1, 1, 1});
    ASSERT_EQ(rig.transport.writes().size(), 4u);
    EXPECT_EQ(rig.transport.writes()[1], accountVerifyRequest(0x45, kAccount));
    EXPECT_EQ(rig.transport.writes()[1].mid(3, 4), QByteArray("\x31\x32\x41\x42"));
    EXPECT_EQ(rig.transport.writes()[3], companyCodeRequest(QStringLiteral("123")));
}

// ---------------------------------------------------------------- silence and time-outs

TEST(AccountHandshakeTest, silentReceiver_identificationSentThreeTimesThenNoAnswer) {
    AccountRig rig;
    // The first wait is the reply time-out and each resend waits the retransmit time-out. Waiting
    // one millisecond less must not trigger the next write, which pins both deadlines to the
    // millisecond.
    const std::int64_t waits[] = {kRelayReplyTimeoutMs, kRelayRetransmitTimeoutMs, kRelayRetransmitTimeoutMs};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.transport.writes().size(), static_cast<std::size_t>(i + 1));
        rig.wait(waits[i] - 1);
        EXPECT_EQ(rig.transport.writes().size(), static_cast<std::size_t>(i + 1))
            << "too early, try " << i + 1;
        rig.wait(1);
    }
    // Three transmissions of the identification are the limit before the hang-up.
    EXPECT_EQ(rig.requests(), (std::vector<std::string>{"E0", "E0", "E0", "hang-up"}));
    // The third write must be an exact resend of the identification request.
    EXPECT_EQ(rig.transport.writes()[2], applicationIdRequest());
    EXPECT_EQ(rig.listener.statusLines, statusLines({"Verificando conta", "Não recebeu resposta",
                                                     "Não recebeu resposta do Receptor IP"}));
    ASSERT_EQ(rig.listener.failures.size(), 1u);
    EXPECT_EQ(rig.listener.failures[0].reason, SessionEnd::NoAnswer);
    EXPECT_FALSE(rig.handshake.running());
}

TEST(AccountHandshakeTest, lateAnswerAfterRetransmission_stillLinks) {
    AccountRig rig;
    rig.answer(1);
    // A reply time-out after E3 resends the same E3 rather than moving on. The two later results
    // answer that resend and then E4, so an answer arriving after a retransmission still links.
    rig.wait(kRelayReplyTimeoutMs);
    rig.answerAll({1, 1});
    EXPECT_EQ(rig.requests(), (std::vector<std::string>{"E0", "E3 45", "E3 45", "E4 45"}));
    EXPECT_EQ(rig.listener.linkedPathCodes, std::vector<int>{0x45});
}

// The company-code request is never retransmitted: one reply time-out of silence ends with a
// hang-up and a failure that carries no SessionEnd reason.
TEST(AccountHandshakeTest, silentAfterCompanyCode_endsWithoutResending) {
    AccountRig rig(true);
    rig.answerAll({1, 1, 1});
    rig.wait(kRelayReplyTimeoutMs);
    EXPECT_EQ(rig.requests(), (std::vector<std::string>{"E0", "E3 45", "E4 45", "EA", "hang-up"}));
    EXPECT_EQ(rig.lastStatus(), statusLine("Não recebeu resposta do Receptor IP"));
    ASSERT_EQ(rig.listener.failures.size(), 1u);
    EXPECT_EQ(rig.listener.failures[0].reason, std::nullopt);
}

// ---------------------------------------------------------------- frames that fail their checks

// A relay answer too short to hold a result fails like a CRC mismatch.
const QByteArray kFailedFrame = QByteArray::fromHex("01E01E");

struct FailedFrameCase {
    const char* name;
    bool sendCompanyCode;
    std::vector<std::uint8_t> acceptedBefore;
    // The number of bad frames fed after the accepted answers, with no waiting between them.
    int failedFrames;
    std::vector<std::string> requests;
    SessionEnd reason;
};

class AccountFailedFrameTest : public ::testing::TestWithParam<FailedFrameCase> {};

// No clock advances here, so every resend is triggered by a failed frame itself, and the third
// transmission of a step is followed by the hang-up.
TEST_P(AccountFailedFrameTest, failedFrames_resentAtOnceUntilThreeTransmissions) {
    const FailedFrameCase& c = GetParam();
    AccountRig rig(c.sendCompanyCode);
    rig.answerAll(c.acceptedBefore);
    for (int i = 0; i < c.failedFrames; ++i)
        rig.feed(kFailedFrame);
    EXPECT_EQ(rig.requests(), c.requests);
    ASSERT_EQ(rig.listener.failures.size(), 1u);
    EXPECT_EQ(rig.listener.failures[0].reason, c.reason);
    EXPECT_EQ(rig.lastStatus(), statusLine("Não recebeu resposta do Receptor IP"));
}

// Identification ends as UnexpectedReply while verify and set-link end as NoAnswer. The
// company-code step fails on its first bad frame without resending, which matches its
// no-retransmit rule in the time-out test.
INSTANTIATE_TEST_SUITE_P(Frames, AccountFailedFrameTest,
                         ::testing::Values(FailedFrameCase{"identification_unexpectedReply",
                                                           false,
                                                           {},
                                                           3,
                                                           {"E0", "E0", "E0", "hang-up"},
                                                           SessionEnd::UnexpectedReply},
                                           FailedFrameCase{"verify_noAnswer",
                                                           false,
                                                           {1},
                                                           3,
                                                           {"E0", "E3 45", "E3 45", "E3 45", "hang-up"},
                                                           SessionEnd::NoAnswer},
                                           FailedFrameCase{
                                               "setLink_noAnswer",
                                               false,
                                               {1, 1},
                                               3,
                                               {"E0", "E3 45", "E4 45", "E4 45", "E4 45", "hang-up"},
                                               SessionEnd::NoAnswer},
                                           FailedFrameCase{"companyCode_noAnswerAtOnce",
                                                           true,
                                                           {1, 1, 1},
                                                           1,
                                                           {"E0", "E3 45", "E4 45", "EA", "hang-up"},
                                                           SessionEnd::NoAnswer}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- misbehaving receivers

struct GarbageCase {
    const char* name;
    QByteArray answer; // sent after each request
};

class AccountGarbageTest : public ::testing::TestWithParam<GarbageCase> {};

// Each bad answer is followed by the time-out for that attempt, so the E0 resends come from the
// clock. The expected trail and statuses are those of a silent receiver, meaning none of these
// inputs was taken as a result.
TEST_P(AccountGarbageTest, answerThatIsNoResult_endsAsASilentReceiver) {
    AccountRig rig;
    for (int i = 0; i < 3; ++i) {
        rig.feed(GetParam().answer);
        rig.wait(i == 0 ? kRelayReplyTimeoutMs : kRelayRetransmitTimeoutMs);
    }
    EXPECT_EQ(rig.requests(), (std::vector<std::string>{"E0", "E0", "E0", "hang-up"}));
    EXPECT_EQ(rig.listener.statusLines, statusLines({"Verificando conta", "Não recebeu resposta",
                                                     "Não recebeu resposta do Receptor IP"}));
}

// The cases are a relay answer with result 7, which no outcome case uses, a panel message in
// network framing, and bytes that begin a frame the stream never completes.
INSTANTIATE_TEST_SUITE_P(Answers, AccountGarbageTest,
                         ::testing::Values(GarbageCase{"unknownResultCode", relayAnswer(0xE0, 7)},
                                           GarbageCase{"panelMessage", networkFrame(Message(0x90))},
                                           GarbageCase{"frameThatNeverEnds", QByteArray::fromHex("FFE001")}),
                         [](const auto& info) { return std::string(info.param.name); });

// For each count of accepted steps from 0 to 3 (3 reaches the EA request, since the flag is set),
// closing the line stops the handshake without writing a hang-up and reports a failure with no
// reason.
TEST(AccountHandshakeTest, receiverClosesInAnyState_endsWithoutLink) {
    for (std::size_t accepted = 0; accepted <= 3; ++accepted) {
        SCOPED_TRACE(accepted);
        AccountRig rig(true);
        rig.answerAll(std::vector<std::uint8_t>(accepted, 1));
        const std::size_t sent = rig.transport.writes().size();
        // The transport is dropped before the handshake is told, so it is already closed when
        // onTransportClosed runs.
        rig.transport.dropLine();
        rig.handshake.onTransportClosed();
        EXPECT_FALSE(rig.handshake.running());
        EXPECT_EQ(rig.transport.writes().size(), sent) << "nothing is written to a closed socket";
        EXPECT_EQ(rig.lastStatus(), statusLine("Não recebeu resposta do Receptor IP"));
        ASSERT_EQ(rig.listener.failures.size(), 1u);
        EXPECT_EQ(rig.listener.failures[0].reason, std::nullopt);
    }
}

// Each of twenty seeds feeds up to sixteen 4096-byte noise chunks, stopping early once the
// handshake ends, whatever it decided.
TEST(AccountHandshakeTest, floodOfRandomBytes_endsWithinTheTimeOuts) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        AccountRig rig(true);
        for (int chunk = 0; chunk < 16 && rig.handshake.running(); ++chunk)
            rig.feed(noise(4096, seed * 100 + chunk));
        // Runs the clock for sixteen reply time-outs. By then the handshake must have ended with
        // exactly one link or one failure, however the noise was read.
        rig.runFor(4 * kRelayReplyTimeoutMs * 4);
        EXPECT_FALSE(rig.handshake.running());
        EXPECT_EQ(rig.listener.failures.size() + rig.listener.linkedPathCodes.size(), 1u);
    }
}

// A refusal arriving after the link, plus a full reply time-out, must produce no write and no
// second outcome.
TEST(AccountHandshakeTest, bytesAfterTheEnd_areIgnored) {
    AccountRig rig;
    rig.answerAll({1, 1, 1});
    const std::size_t sent = rig.transport.writes().size();
    rig.feed(relayAnswer(0xE4, 0));
    rig.wait(kRelayReplyTimeoutMs);
    EXPECT_EQ(rig.transport.writes().size(), sent);
    EXPECT_EQ(rig.listener.linkedPathCodes.size(), 1u);
    EXPECT_TRUE(rig.listener.failures.empty());
}

// The clock is fixed so the header time and the daily file name are known in advance.
TEST(AccountHandshakeTest, connectionLog_recordsEveryRelayFrame) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ConnectionLog log(folder.path(), QStringLiteral("Cliente"), 24, LogFraming::NetworkFrame, true,
                      [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10)); });
    AccountRig rig;
    rig.handshake.setLog(&log);
    // start is called a second time after setLog so that this run's frames are logged; the
    // constructor's earlier start ran without a log.
    rig.handshake.start({kAccount, false, {}}); // again, now with the log
    // The time-out causes a second E0, logged as "TX TENTATIVA 2". answer(1) then brings the
    // account verify, and answer(2) refuses it as already connected. The last expected fragment is
    // a forwarded request written after that refusal.
    rig.wait(kRelayReplyTimeoutMs);
    rig.answer(1);
    rig.answer(2);

    // The file name is COM_, the client, then the day, month and two-digit year of the fixed
    // clock.
    QFile file(folder.filePath(QStringLiteral("COM_Cliente_060524.TXT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Fragments pair each header with the hex dump below it, so both the naming and the byte dump
    // are checked.
    for (const char* line :
         {"07:08:09 010   TX: ACC APPLICATION_ID\r\nTX: 02 E0 01 1C", "TX TENTATIVA 2: ACC APPLICATION_ID",
          "RX: ACC APPLICATION_ID\r\nRX: 02 E0 01 1C",
          "TX: ACC ACCOUNT VERIFY\r\nTX: 06 E3 45 31 32 41 42 5F", "RX: ACC ACCOUNT VERIFY",
          "TX: ACC FORWARD"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

} // namespace
} // namespace vxp::link
