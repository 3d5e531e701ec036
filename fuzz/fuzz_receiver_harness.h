#pragma once
// Shared by the receiver fuzz targets. The first input byte sets the link
// state and how the listener behaves; the rest is a series of chunks, each a
// size byte followed by that many bytes. The listener checks what it is handed
// and, when asked, sends again from its callbacks as the session engine may.
#include "link/crc16.h"
#include "link/frame_listener.h"
#include "link/link_state.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

namespace vxp::link::fuzzing {

inline void require(bool condition) {
    if (!condition) __builtin_trap();
}

struct HarnessOptions {
    ReplyClass replyClass;
    bool cloudAckWanted;
    bool waitingRefresh;
    bool resendOnMessage;
    bool relayAnswerWanted;

    explicit HarnessOptions(std::uint8_t flags)
        : replyClass(classFor(flags & 0x03)), cloudAckWanted((flags & 0x04) != 0),
          waitingRefresh((flags & 0x08) != 0), resendOnMessage((flags & 0x10) != 0),
          relayAnswerWanted((flags & 0x20) != 0) {}

  private:
    static ReplyClass classFor(int choice) {
        constexpr ReplyClass classes[] = {ReplyClass::None, ReplyClass::Accepted, ReplyClass::Rejected,
                                          ReplyClass::Pending};
        return classes[choice];
    }
};

class CheckingListener : public FrameListener {
  public:
    CheckingListener(LinkState& state, const HarnessOptions& options) : state_(state), options_(options) {}

    void onValidMessage(const WorkBuffer& message) override {
        const std::size_t size = message[0] + 1u;
        require(size >= 1 && size + 2 <= message.size());
        const std::uint16_t crc = crc16(QByteArrayView(message.data(), static_cast<qsizetype>(size)));
        require(crc == (message[size] << 8 | message[size + 1]));
        for (std::size_t i = size + 2; i < message.size(); ++i)
            require(message[i] == 0);
        if (options_.resendOnMessage) {
            state_.replyClass = ReplyClass::Pending;
            state_.replyStatus = ReplyStatus::None;
            state_.receivePosition = 0;
            state_.cloudAckWanted = !state_.cloudAckWanted;
        }
    }
    void onSerialStatusReply(const SerialStatusReply& reply) override {
        require(reply[0] == 0x02 && reply[2] == 0x00);
    }
    void onCloudAcknowledged() override { require(state_.cloudAckReceived && !state_.cloudAckWanted); }
    bool isWaitingRefreshAcceptance() const override { return options_.waitingRefresh; }
    void onLogRecord(const ConnectionLogRecord& record) override {
        require(!record.name.isEmpty() && record.bytes.size() < kReceiveBufferSize);
        volatile std::uint8_t sink = 0;
        for (const std::uint8_t byte : record.bytes)
            sink = sink ^ byte;
    }

  private:
    LinkState& state_;
    const HarnessOptions& options_;
};

// Feeds the chunks of `data` to a receiver of type Receiver and checks that
// the receive position stays below `positionLimit` between chunks.
template <typename Receiver>
void feedInChunks(const std::uint8_t* data, std::size_t size, std::size_t positionLimit) {
    if (size == 0) return;
    const HarnessOptions options(data[0]);
    LinkState state;
    state.replyClass = options.replyClass;
    state.cloudAckWanted = options.cloudAckWanted;
    state.relayAnswerWanted = options.relayAnswerWanted;
    state.awaitingReply = true;
    CheckingListener listener(state, options);
    Receiver receiver(state, listener);

    std::size_t offset = 1;
    while (offset < size) {
        const std::size_t wanted = data[offset++];
        const std::size_t chunk = std::min(wanted, size - offset);
        receiver.receive(QByteArrayView(data + offset, static_cast<qsizetype>(chunk)));
        offset += chunk;
        require(state.receivePosition < positionLimit);
    }
}

} // namespace vxp::link::fuzzing
