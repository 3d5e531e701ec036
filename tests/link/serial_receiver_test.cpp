/*
 * Drives SerialReceiver through the chunking helpers with a table of panel byte streams. Each case
 * checks the messages, log entries, reply class, reply status and status replies it produces, and
 * that every way of splitting the stream ends the same. Separate tests cover an escape split
 * across chunks, the log dump of an unstuffed frame, and a listener that resets the link state
 * from inside its callback.
 */
#include "link/serial_receiver.h"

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

// The default setup leaves the reply class Pending, so the first byte decides acceptance; accepted
// skips that step, so its inputs begin with frames.
const ReceiverSetup afterSend{};
const ReceiverSetup accepted{.replyClass = ReplyClass::Accepted};

// The refresh reply (message 01 90, CRC 0x8563) as a panel frame.
const QByteArray refreshReply = hexBytes("02 01 90 85 63 03");

// Pads the head with zero bytes up to the 20-byte status reply length; a 7-byte head gets 13
// zeros.
std::string statusReply(const char* head) {
    QByteArray bytes = hexBytes(head);
    bytes.append(QByteArray(20 - bytes.size(), '\0'));
    return hexText(bytes);
}

// The fields after logs default to an accepted class, no reply status, no status replies and a
// reply still awaited, so most rows list only messages and logs.
struct SerialCase {
    const char* name;
    ReceiverSetup setup;
    QByteArray input;
    std::vector<std::string> messages;
    std::vector<std::string> logs;
    ReplyClass replyClass = ReplyClass::Accepted;
    ReplyStatus replyStatus = ReplyStatus::None;
    std::vector<std::string> statusReplies = {};
    bool awaitingReply = true;
};

// In the frame rows, bytes before the start byte are dropped without a log. A frame whose last
// byte is not 03, or whose 03 is escaped, is logged as malformed. A CRC mismatch logs the command,
// sets CrcFailed and hands nothing on. A 10 before a length or CRC byte is unstuffed, e.g. "02 10
// 02 92 41 6D A4 03" gives "02 92 41".
class SerialReceiverTest : public ::testing::TestWithParam<SerialCase> {};

// Besides the expected fields, every case must end with the receive position back at 0 and no
// escape pending, so no half-read frame is left over.
TEST_P(SerialReceiverTest, input_givesExpectedOutcomeInAnyChunking) {
    const SerialCase& c = GetParam();
    const auto outcome = receiveInChunks<SerialReceiver>(c.setup, c.input);
    EXPECT_EQ(outcome.messages, c.messages);
    EXPECT_EQ(outcome.logs, c.logs);
    EXPECT_EQ(outcome.replyClass, c.replyClass);
    EXPECT_EQ(outcome.replyStatus, c.replyStatus);
    EXPECT_EQ(outcome.statusReplies, c.statusReplies);
    EXPECT_EQ(outcome.awaitingReply, c.awaitingReply);
    EXPECT_EQ(outcome.position, 0u);
    EXPECT_FALSE(outcome.escapePending);
    expectSameOutcomeForEveryChunking<SerialReceiver>(c.setup, c.input);
}

// With the command byte, these 15 bytes make length 0x10, which must be stuffed; the 254-byte
// payload makes length 0xFF, the largest a length byte holds, and each of its 03 bytes needs an
// escape.
const QByteArray fifteenBytes = hexBytes("202122232425262728292A2B2C2D2E");
const QByteArray longestPayload(254, 0x03);

// In the first row, the 06 sets Accepted and logs RX|01, then the frame logs RX|90 and hands on
// "01 90". A busy 11 discards itself and the byte after it, so "11 06" leaves the class Pending.
// FF is accepted only while the listener awaits refresh acceptance, and any other first byte
// rejects with RX|02. A 0x00 status reply ends at its end byte: it is handed on whole, padded to
// 20 bytes, logged with code 10, marked Handled, and it clears awaitingReply. 300 bytes without an
// end are discarded, and the next frame is still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialReceiverTest,
    ::testing::Values(
        // The panel's first answer to a send.
        SerialCase{"ackThenFrame_acceptedAndOneMessage",
                   afterSend,
                   hexBytes("06") + refreshReply,
                   {"01 90"},
                   {"RX|01", "RX|90"}},
        SerialCase{"busyThenByte_bothDiscarded", afterSend, hexBytes("11 06"), {}, {}, ReplyClass::Pending},
        SerialCase{"busyPairThenAck_accepted",
                   afterSend,
                   hexBytes("11 42 06") + refreshReply,
                   {"01 90"},
                   {"RX|01", "RX|90"}},
        SerialCase{"ffWhileRefreshAwaitsAcceptance_accepted",
                   {.waitingRefresh = true},
                   hexBytes("FF"),
                   {},
                   {"RX|01"}},
        SerialCase{"ffOtherwise_rejected", afterSend, hexBytes("FF"), {}, {"RX|02"}, ReplyClass::Rejected},
        SerialCase{"otherFirstByte_rejected", afterSend, hexBytes("15"), {}, {"RX|02"}, ReplyClass::Rejected},
        // Frames.
        SerialCase{
            "noiseBeforeFrame_dropped", accepted, hexBytes("55 AA 03") + refreshReply, {"01 90"}, {"RX|90"}},
        SerialCase{"frameWithoutEndByte_discarded",
                   accepted,
                   hexBytes("02 01 90 85 63 04"),
                   {},
                   {"RX (formato incorreto)|90"}},
        SerialCase{"escapedEndByte_discarded",
                   accepted,
                   hexBytes("02 01 90 85 63 10 03"),
                   {},
                   {"RX (formato incorreto)|90"}},
        SerialCase{"crcMismatch_status255AndNothingDelivered",
                   accepted,
                   hexBytes("02 01 90 85 64 03"),
                   {},
                   {"RX|90"},
                   ReplyClass::Accepted,
                   ReplyStatus::CrcFailed},
        SerialCase{"stuffedLength10_readRight",
                   accepted,
                   panelFrame(Message(0x92, fifteenBytes)),
                   {"10 92 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E"},
                   {"RX|92"}},
        SerialCase{"stuffedLength02_readRight",
                   accepted,
                   hexBytes("02 10 02 92 41 6D A4 03"),
                   {"02 92 41"},
                   {"RX|92"}},
        SerialCase{"stuffedCrcHigh03_readRight",
                   accepted,
                   hexBytes("02 10 02 80 81 10 03 24 03"),
                   {"02 80 81"},
                   {"RX|80"}},
        SerialCase{"stuffedCrcLow03_readRight",
                   accepted,
                   hexBytes("02 10 02 80 8F 83 10 03 03"),
                   {"02 80 8F"},
                   {"RX|80"}},
        SerialCase{"stuffedCrcLow10_readRight",
                   accepted,
                   hexBytes("02 10 02 80 77 01 10 10 03"),
                   {"02 80 77"},
                   {"RX|80"}},
        SerialCase{"longestFrame_delivered",
                   accepted,
                   panelFrame(Message(0x92, longestPayload)),
                   {hexText(Message(0x92, longestPayload).bytes())},
                   {"RX|92"}},
        SerialCase{"lengthFFWithoutEnd_discardedThenNextFrameRead",
                   accepted,
                   hexBytes("02 FF 92") + QByteArray(300, 0x41) + refreshReply,
                   {"01 90"},
                   {"RX (formato incorreto)|92", "RX|90"}},
        // Answers to a 0x00 request end at their end byte.
        SerialCase{"statusReply_handedOnWithTag16",
                   accepted,
                   hexBytes("02 07 00 41 42 43 03"),
                   {},
                   {"RX|10"},
                   ReplyClass::Accepted,
                   ReplyStatus::Handled,
                   {statusReply("02 07 00 41 42 43 03")},
                   false},
        SerialCase{"statusReplyEscaped03_isData",
                   accepted,
                   hexBytes("02 07 00 41 10 03 42 03"),
                   {},
                   {"RX|10"},
                   ReplyClass::Accepted,
                   ReplyStatus::Handled,
                   {statusReply("02 07 00 41 03 42 03")},
                   false},
        SerialCase{"statusReplyOutgrowingBuffer_discardedThenNextFrameRead",
                   accepted,
                   hexBytes("02 07 00") + QByteArray(300, 0x41) + refreshReply,
                   {"01 90"},
                   {"RX (formato incorreto)|00", "RX|90"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cut at 5 leaves the escape 10 as the last byte of the first chunk, so escapePending must
// carry it over and the 03 opening the next chunk is data, not the end of the reply.
TEST(SerialReceiver, escapeEndingAChunk_nextChunksFirst03IsData) {
    const QByteArray input = hexBytes("02 07 00 41 10 03 42 03");
    const auto outcome = receiveInChunks<SerialReceiver>(accepted, input, {5});
    EXPECT_EQ(outcome.statusReplies, std::vector{statusReply("02 07 00 41 03 42 03")});
}

// The dump holds the start byte, the unstuffed message "02 80 8F", the CRC bytes 83 03 and the end
// byte; the CRC reads high byte first, giving 0x8303.
TEST(SerialReceiver, frameLog_dumpsUnstuffedBytesWithComputedCrc) {
    LinkState state;
    state.replyClass = ReplyClass::Accepted;
    testing::RecordingFrameListener listener;
    SerialReceiver(state, listener).receive(hexBytes("02 10 02 80 8F 83 10 03 03"));
    ASSERT_EQ(listener.logRecords.size(), 1u);
    EXPECT_EQ(listener.logDumps.front(), "02 02 80 8F 83 03 03");
    EXPECT_TRUE(listener.logRecords.front().hasCrc);
    EXPECT_EQ(listener.logRecords.front().crc, 0x8303);
}

// The session engine may send its next request from within the callback; the
// bytes after it in the same chunk then answer that request.
class ResendingListener : public testing::RecordingFrameListener {
  public:
    // Keeps the state that the receiver works on, so the callback can change it mid-chunk.
    explicit ResendingListener(LinkState& state) : state_(state) {}
    // Acts as if a new request were sent from the callback: the class goes back to Pending and the
    // position to 0 before the receiver reads the rest of the chunk.
    void onValidMessage(const WorkBuffer& message) override {
        RecordingFrameListener::onValidMessage(message);
        state_.replyClass = ReplyClass::Pending;
        state_.receivePosition = 0;
    }

  private:
    LinkState& state_;
};

// The second 06 in the same chunk is then read as acceptance of the new request and logs RX|01
// again, and its frame gives the second message; if the class stayed Accepted, that 06 would be
// noise before a frame, as in the noise row.
TEST(SerialReceiver, sendFromCallback_restOfChunkAnswersIt) {
    LinkState state;
    state.replyClass = ReplyClass::Pending;
    ResendingListener listener(state);
    const QByteArray ackAndReply = hexBytes("06") + refreshReply;
    SerialReceiver(state, listener).receive(ackAndReply + ackAndReply);
    EXPECT_EQ(listener.logs, (std::vector<std::string>{"RX|01", "RX|90", "RX|01", "RX|90"}));
    EXPECT_EQ(listener.messages.size(), 2u);
}

} // namespace
} // namespace vxp::link
