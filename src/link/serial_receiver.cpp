#include "link/serial_receiver.h"

#include "link/crc16.h"
#include "link/frames.h"

#include <algorithm>

namespace vxp::link {

namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kRefreshAck = 0xFF;
constexpr std::uint8_t kHold = 0x11;
constexpr std::uint8_t kStatusRequest = 0x00;
constexpr std::uint8_t kStatusReplyLogCode = 16;

// Positions of a panel frame in the receive buffer (start byte at 1).
constexpr std::size_t kStartPos = 1;
constexpr std::size_t kLengthPos = 2;
constexpr std::size_t kCommandPos = 3;

} // namespace

SerialReceiver::SerialReceiver(LinkState& state, FrameListener& listener)
    : state_(state), listener_(listener) {}

void SerialReceiver::receive(QByteArrayView chunk) {
    for (const char byte : chunk)
        receiveByte(static_cast<std::uint8_t>(byte));
}

void SerialReceiver::receiveByte(std::uint8_t byte) {
    if (byte == kFrameEscape && !state_.escapePending) {
        state_.escapePending = true;
        return;
    }
    const bool escaped = state_.escapePending;
    state_.escapePending = false;

    const std::size_t pos = ++state_.receivePosition;
    if (pos < kReceiveBufferSize) state_.receiveBuffer[pos] = byte;

    if (state_.replyClass == ReplyClass::Pending)
        decideReplyClass(byte);
    else
        collectFrame(byte, escaped);
}

// The first byte after a send: 0x06 accepts; 0x11 is dropped together with
// the byte after it and the byte after those decides; anything else rejects.
void SerialReceiver::decideReplyClass(std::uint8_t byte) {
    if (state_.receivePosition != 1) {
        state_.receivePosition = 0;
        return;
    }
    if (byte == kHold) return;
    const bool accepted = byte == kAck || (byte == kRefreshAck && listener_.isWaitingRefreshAcceptance());
    state_.replyClass = accepted ? ReplyClass::Accepted : ReplyClass::Rejected;
    log(QStringLiteral("RX"), static_cast<std::uint8_t>(state_.replyClass));
    state_.receivePosition = 0;
}

void SerialReceiver::collectFrame(std::uint8_t byte, bool escaped) {
    if (state_.receiveBuffer[kStartPos] != kFrameStart) {
        state_.receivePosition = 0;
        return;
    }
    if (state_.receivePosition < kCommandPos) return;
    if (state_.receiveBuffer[kCommandPos] == kStatusRequest)
        collectStatusReply(byte, escaped);
    else
        finishMessageFrame(byte, escaped);
}

// The answer to a 0x00 request carries no usable length: it ends at its end
// byte. A 0x03 that followed an escape is data, and a reply that outgrows the
// buffer can never be complete, so it is dropped at once.
void SerialReceiver::collectStatusReply(std::uint8_t byte, bool escaped) {
    const std::size_t pos = state_.receivePosition;
    if (pos >= kReceiveBufferSize) {
        log(QStringLiteral("RX (formato incorreto)"), kStatusRequest);
        state_.receivePosition = 0;
        return;
    }
    if (escaped || byte != kFrameEnd) return;

    state_.awaitingReply = false;
    log(QStringLiteral("RX"), kStatusReplyLogCode);
    state_.replyStatus = ReplyStatus::Handled;
    SerialStatusReply reply{};
    std::copy_n(state_.receiveBuffer.begin() + kStartPos, std::min(pos, reply.size()), reply.begin());
    state_.receivePosition = 0;
    listener_.onSerialStatusReply(reply);
}

// A frame whose length byte is L ends at position L + 5, where its end byte
// must be.
void SerialReceiver::finishMessageFrame(std::uint8_t byte, bool escaped) {
    const std::size_t length = state_.receiveBuffer[kLengthPos];
    const std::size_t endPos = length + 5;
    const std::size_t pos = state_.receivePosition;
    if (pos < endPos) return;

    const std::uint8_t command = state_.receiveBuffer[kCommandPos];
    if (pos != endPos || escaped || byte != kFrameEnd) {
        log(QStringLiteral("RX (formato incorreto)"), command);
        state_.receivePosition = 0;
        return;
    }

    const std::size_t messageSize = length + 1;
    work_.fill(0);
    std::copy_n(state_.receiveBuffer.begin() + kLengthPos, messageSize + 2, work_.begin());
    const std::uint16_t crc = crc16(QByteArrayView(work_.data(), static_cast<qsizetype>(messageSize)));
    const auto received = static_cast<std::uint16_t>(work_[messageSize] << 8 | work_[messageSize + 1]);
    log(QStringLiteral("RX"), command, crc, true);
    state_.receivePosition = 0;
    if (crc != received)
        state_.replyStatus = ReplyStatus::CrcFailed;
    else
        listener_.onValidMessage(work_);
}

void SerialReceiver::log(const QString& name, std::uint8_t code, std::uint16_t crc, bool hasCrc) {
    const std::size_t stored = std::min(state_.receivePosition, kReceiveBufferSize - 1);
    listener_.onLogRecord({name, std::span(state_.receiveBuffer).subspan(1, stored), crc, hasCrc, code});
}

} // namespace vxp::link
