/*
 * Tests TcpReceiver, which turns bytes from a TCP link into delivered messages, log lines and
 * reply state. The parameterised suite feeds each row's bytes through receiveInChunks and then
 * through expectSameOutcomeForEveryChunking, so the result must not depend on how the bytes are
 * split. Each row sets the receiver up either after an ordinary send or after a relay request.
 * Separate tests cover a lone FE byte with and without an awaited cloud acknowledgement, and the
 * content of a frame's log record.
 */
#include "link/tcp_receiver.h"

#include "link/frames.h"
#include "recording_frame_listener.h"

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

using testing::expectSameOutcomeForEveryChunking;
using testing::hexBytes;
using testing::hexText;
using testing::receiveInChunks;
using testing::ReceiverSetup;

// Default setup; the rows that use it expect the reply class to end as Accepted, TcpCase's
// default.
const ReceiverSetup afterSend{};
// Relay requests leave the reply class at none and want a relay answer.
const ReceiverSetup afterRelaySend{.replyClass = ReplyClass::None, .relayAnswerWanted = true};

// A complete network frame whose one message hexText shows as "01 90"; several rows reuse it,
// alone or behind other bytes.
const QByteArray refreshReply = hexBytes("05 E7 01 90 85 63 6A");
// 250 payload bytes, the message that the row for the longest network frame sends.
const QByteArray longestPayload(250, 0x41);

// One parameter row: the bytes fed in, the messages and log lines expected in order, and the reply
// state left behind. Rows that omit the last three fields expect no reply status, no relay result
// and the Accepted reply class.
struct TcpCase {
    const char* name;
    ReceiverSetup setup;
    QByteArray input;
    std::vector<std::string> messages;
    std::vector<std::string> logs;
    ReplyStatus replyStatus = ReplyStatus::None;
    std::uint8_t relayResult = kNoRelayResult;
    ReplyClass replyClass = ReplyClass::Accepted;
};

class TcpReceiverTest : public ::testing::TestWithParam<TcpCase> {};

TEST_P(TcpReceiverTest, input_givesExpectedOutcomeInAnyChunking) {
    const TcpCase& c = GetParam();
    const auto outcome = receiveInChunks<TcpReceiver>(c.setup, c.input);
    EXPECT_EQ(outcome.messages, c.messages);
    EXPECT_EQ(outcome.logs, c.logs);
    EXPECT_EQ(outcome.replyStatus, c.replyStatus);
    EXPECT_EQ(outcome.relayResult, c.relayResult);
    EXPECT_EQ(outcome.replyClass, c.replyClass);
    // Every row expects position 0 after its whole input, unlike the lone FE byte tests below
    // where it stays at 1.
    EXPECT_EQ(outcome.position, 0u);
    // Replays the input split at other points and expects the same outcome each time, so frame
    // handling must not depend on how TCP segments the bytes.
    expectSameOutcomeForEveryChunking<TcpReceiver>(c.setup, c.input);
}

// The lambda at the end makes each row's name the test name. The malformedThenFrame row shows that
// a bad frame is logged and dropped without stopping the frame behind it, while the status keeps
// CrcFailed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TcpReceiverTest,
    ::testing::Values(
        TcpCase{"networkFrame_acceptedAndDelivered", afterSend, refreshReply, {"01 90"}, {"RX: |E7"}},
        TcpCase{"wrongCheckByteRightCrc_delivered",
                afterSend,
                hexBytes("05 E7 01 90 85 63 00"),
                {"01 90"},
                {"RX: |E7"}},
        TcpCase{"crcMismatch_status255AndNothingDelivered",
                afterSend,
                hexBytes("05 E7 01 90 85 64 6A"),
                {},
                {"RX: |E7"},
                ReplyStatus::CrcFailed},
        TcpCase{"twoFramesInOneChunk_bothInOrder",
                afterSend,
                refreshReply + networkFrame(Message(0x92, hexBytes("41 42"))),
                {"01 90", "03 92 41 42"},
                {"RX: |E7", "RX: |E7"}},
        TcpCase{"longestNetworkFrame_delivered",
                afterSend,
                networkFrame(Message(0x92, longestPayload)),
                {hexText(Message(0x92, longestPayload).bytes())},
                {"RX: |E7"}},
        TcpCase{"lengthByteDisagreesWithCount_status255",
                afterSend,
                hexBytes("06 E7 01 90 85 63 00 00"),
                {},
                {"RX: |E7"},
                ReplyStatus::CrcFailed},
        TcpCase{"networkCountWithoutMessage_status255",
                afterSend,
                hexBytes("04 E7 00 00 00 00"),
                {},
                {"RX: |E7"},
                ReplyStatus::CrcFailed},
        TcpCase{"countZero_status255", afterSend, hexBytes("00 E7"), {}, {"RX: |E7"}, ReplyStatus::CrcFailed},
        TcpCase{"countOneNetwork_status255",
                afterSend,
                hexBytes("01 E7 18"),
                {},
                {"RX: |E7"},
                ReplyStatus::CrcFailed},
        // Relay answers: the byte after the command is the result code.
        TcpCase{"relayAccepted_setsRelayResult",
                afterRelaySend,
                relayFrame(0xE0, hexBytes("01")),
                {},
                {"RX|E0"},
                ReplyStatus::Handled,
                1,
                ReplyClass::None},
        TcpCase{"relayRefused_setsRelayResult",
                afterRelaySend,
                relayFrame(0xE3, hexBytes("00")),
                {},
                {"RX|E3"},
                ReplyStatus::Handled,
                0,
                ReplyClass::None},
        TcpCase{"relayWithoutResult_status255",
                afterRelaySend,
                hexBytes("01 E0 1E"),
                {},
                {"RX|E0"},
                ReplyStatus::CrcFailed,
                kNoRelayResult,
                ReplyClass::None},
        TcpCase{"relayCountZero_status255",
                afterRelaySend,
                hexBytes("00 FF"),
                {},
                {"RX|FF"},
                ReplyStatus::CrcFailed,
                kNoRelayResult,
                ReplyClass::None},
        TcpCase{"malformedThenFrame_frameDelivered",
                afterRelaySend,
                hexBytes("00 00") + refreshReply,
                {"01 90"},
                {"RX|00", "RX: |E7"},
                ReplyStatus::CrcFailed,
                kNoRelayResult,
                ReplyClass::None},
        // In a panel session a relay-shaped frame answers nothing.
        TcpCase{"relayShapedFrameInASession_loggedAndIgnored",
                afterSend,
                relayFrame(0xE0, hexBytes("01")) + hexBytes("00 00"),
                {},
                {"RX (formato incorreto)|E0", "RX (formato incorreto)|00"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With a cloud acknowledgement awaited, a lone FE is taken as that acknowledgement: it is counted
// once, the wanted flag is cleared and the received flag is set.
TEST(TcpReceiver, feWithCloudAckWanted_acknowledgedPositionKept) {
    const auto outcome = receiveInChunks<TcpReceiver>(
        {.replyClass = ReplyClass::None, .cloudAckWanted = true}, hexBytes("FE"));
    EXPECT_EQ(outcome.cloudAcks, 1);
    EXPECT_FALSE(outcome.cloudAckWanted);
    EXPECT_TRUE(outcome.cloudAckReceived);
    EXPECT_EQ(outcome.position, 1u);
}

// Without that wait, the same byte is read as the count at the start of a frame, so nothing is
// acknowledged and the byte stays pending, as the position of 1 shows.
TEST(TcpReceiver, feWithoutCloudAckWanted_isACountByte) {
    const auto outcome = receiveInChunks<TcpReceiver>({.replyClass = ReplyClass::None}, hexBytes("FE"));
    EXPECT_EQ(outcome.cloudAcks, 0);
    EXPECT_FALSE(outcome.cloudAckReceived);
    EXPECT_EQ(outcome.position, 1u);
}

// Calls receive once directly rather than through the chunking helper. The single log record keeps
// the frame's bytes as hex text and a CRC flagged as present.
TEST(TcpReceiver, networkFrameLog_dumpsFrameWithComputedCrc) {
    LinkState state;
    testing::RecordingFrameListener listener;
    TcpReceiver(state, listener).receive(refreshReply);
    ASSERT_EQ(listener.logRecords.size(), 1u);
    EXPECT_EQ(listener.logDumps.front(), "05 E7 01 90 85 63 6A");
    EXPECT_TRUE(listener.logRecords.front().hasCrc);
    EXPECT_EQ(listener.logRecords.front().crc, 0x8563);
}

} // namespace
} // namespace vxp::link
