/*
 * Records each FrameListener callback as upper-case hex text so that whole receiver runs can be
 * compared by value. receiveInChunks sets up a LinkState that awaits a reply, then connects a
 * Receiver to a RecordingFrameListener. It feeds the input sliced at the given cuts and copies the
 * listener's records and the state's fields into a ReceiveOutcome.
 * expectSameOutcomeForEveryChunking repeats that run for every single cut and once byte by byte,
 * and demands each result equal the one-chunk run. Receiver is any type built from (LinkState&,
 * FrameListener&) that has receive(QByteArrayView).
 */
#pragma once
// A frame listener that writes down what the receivers hand on, and a driver
// that feeds a receiver in chunks, so that tests can compare whole outcomes.
#include "link/frame_listener.h"
#include "link/link_state.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vxp::link::testing {

// Turns spaced hex such as "02 01 90" into bytes; QByteArray::fromHex skips the blanks.
inline QByteArray hexBytes(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

// Formats bytes as upper-case pairs joined by single spaces, e.g. {0x01, 0x90} gives "01 90",
// which is the form every expected value in these tests uses.
inline std::string hexText(QByteArrayView bytes) {
    return bytes.toByteArray().toHex(' ').toUpper().toStdString();
}

class RecordingFrameListener : public FrameListener {
  public:
    // Returned by isWaitingRefreshAcceptance; receiveInChunks copies it from the setup before the
    // receiver runs.
    bool waitingRefresh = false;
    std::vector<std::string> messages;      // length byte through last payload byte
    std::vector<std::string> statusReplies; // all 20 bytes
    int cloudAcks = 0;
    std::vector<std::string> logs; // name + "|" + code
    // Copies of each record with their bytes emptied; the dump is kept only as text in logDumps.
    std::vector<ConnectionLogRecord> logRecords;
    std::vector<std::string> logDumps;

    // message[0] is the length byte, so the message spans message[0] + 1 bytes; length 01 gives
    // the two bytes "01 90". The two bytes after it are skipped, and everything past them must be
    // zero, so leftovers of an earlier, longer frame in the work buffer show up as failures.
    void onValidMessage(const WorkBuffer& message) override {
        const std::size_t size = message[0] + 1u;
        messages.push_back(hexText(QByteArrayView(message.data(), static_cast<qsizetype>(size))));
        for (std::size_t i = size + 2; i < message.size(); ++i)
            EXPECT_EQ(message[i], 0) << "work buffer not zero past the CRC at " << i;
    }
    void onSerialStatusReply(const SerialStatusReply& reply) override {
        statusReplies.push_back(hexText(reply));
    }
    void onCloudAcknowledged() override { ++cloudAcks; }
    bool isWaitingRefreshAcceptance() const override { return waitingRefresh; }
    void onLogRecord(const ConnectionLogRecord& record) override {
        // The code is shown as one hex byte after the name, e.g. name RX with code 0x90 gives
        // "RX|90".
        logs.push_back(record.name.toStdString() + "|" + hexText(QByteArray(1, char(record.code))));
        logDumps.push_back(hexText(record.bytes));
        logRecords.push_back(record);
        logRecords.back().bytes = {};
    }
};

// A default setup stands for a request just sent, with its reply class still Pending.
struct ReceiverSetup {
    ReplyClass replyClass = ReplyClass::Pending;
    bool waitingRefresh = false;
    bool cloudAckWanted = false;
    bool relayAnswerWanted = false;
};

// Compared with the defaulted ==, so any differing field, including the final receive position,
// fails the chunking check.
struct ReceiveOutcome {
    std::vector<std::string> messages;
    std::vector<std::string> statusReplies;
    int cloudAcks = 0;
    std::vector<std::string> logs;
    std::vector<std::string> logDumps;
    ReplyClass replyClass = ReplyClass::None;
    ReplyStatus replyStatus = ReplyStatus::None;
    std::uint8_t relayResult = kNoRelayResult;
    bool awaitingReply = false;
    bool escapePending = false;
    bool cloudAckWanted = false;
    bool cloudAckReceived = false;
    std::size_t position = 0;

    bool operator==(const ReceiveOutcome&) const = default;
};

// Feeds `input` cut before each offset in `cuts` (ascending).
template <typename Receiver>
ReceiveOutcome receiveInChunks(const ReceiverSetup& setup, const QByteArray& input,
                               const std::vector<qsizetype>& cuts = {}) {
    // A fresh state for each run, so runs over the same input never share progress.
    LinkState state;
    state.replyClass = setup.replyClass;
    // Every run starts as if a request awaits its reply; the tests then check whether the receiver
    // clears this flag.
    state.awaitingReply = true;
    state.cloudAckWanted = setup.cloudAckWanted;
    state.relayAnswerWanted = setup.relayAnswerWanted;
    RecordingFrameListener listener;
    listener.waitingRefresh = setup.waitingRefresh;
    Receiver receiver(state, listener);

    qsizetype from = 0;
    // Each cut ends one chunk and starts the next: cuts {3, 5} on 8 bytes feed [0,3) and [3,5)
    // here, then [5,8) after the loop. Cuts must be ascending and lie inside the input, or sliced
    // gets a bad length.
    for (const qsizetype cut : cuts) {
        receiver.receive(QByteArrayView(input).sliced(from, cut - from));
        from = cut;
        // The position must stay below the buffer size after every chunk, not only at the end.
        EXPECT_LT(state.receivePosition, kReceiveBufferSize);
    }
    receiver.receive(QByteArrayView(input).sliced(from));
    EXPECT_LT(state.receivePosition, kReceiveBufferSize);

    // The order of this aggregate follows ReceiveOutcome's field order.
    return {listener.messages,    listener.statusReplies, listener.cloudAcks,   listener.logs,
            listener.logDumps,    state.replyClass,       state.replyStatus,    state.relayResult,
            state.awaitingReply,  state.escapePending,    state.cloudAckWanted, state.cloudAckReceived,
            state.receivePosition};
}

// Cut in two at every byte boundary, and cut into single bytes: every way of
// chunking must end exactly as one chunk does.
template <typename Receiver>
void expectSameOutcomeForEveryChunking(const ReceiverSetup& setup, const QByteArray& input) {
    const ReceiveOutcome whole = receiveInChunks<Receiver>(setup, input);
    std::vector<qsizetype> everyByte;
    // For n bytes this makes n - 1 two-chunk runs and one run of n single bytes; an input of one
    // byte or none gets only the byte-by-byte run with no cuts.
    for (qsizetype cut = 1; cut < input.size(); ++cut) {
        EXPECT_TRUE(receiveInChunks<Receiver>(setup, input, {cut}) == whole) << "cut at " << cut;
        everyByte.push_back(cut);
    }
    EXPECT_TRUE(receiveInChunks<Receiver>(setup, input, everyByte) == whole) << "byte by byte";
}

} // namespace vxp::link::testing
