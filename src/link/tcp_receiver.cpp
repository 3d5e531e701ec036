#include "link/tcp_receiver.h"

#include "link/crc16.h"
#include "link/frames.h"

#include <algorithm>

namespace vxp::link {

namespace {

constexpr std::uint8_t kCloudAck = 0xFE;

// Positions of a frame in the receive buffer (count byte at 1).
constexpr std::size_t kCountPos = 1;
constexpr std::size_t kKindPos = 2;    // 0xE7 or the relay command
constexpr std::size_t kMessagePos = 3; // network frame: length byte
constexpr std::size_t kRelayResultPos = 3;

// Count of a network frame: length byte + 4, and a message holds at least a
// length byte and a command.
constexpr std::size_t kMinNetworkCount = 5;
// A relay answer holds at least its command and its result code.
constexpr std::size_t kMinRelayCount = 2;

} // namespace

TcpReceiver::TcpReceiver(LinkState& state, FrameListener& listener) : state_(state), listener_(listener) {}

void TcpReceiver::receive(QByteArrayView chunk) {
    for (const char byte : chunk)
        receiveByte(static_cast<std::uint8_t>(byte));
}

void TcpReceiver::receiveByte(std::uint8_t byte) {
    const std::size_t pos = ++state_.receivePosition;
    if (pos < kReceiveBufferSize) state_.receiveBuffer[pos] = byte;

    // On TCP any byte is the acknowledgement of the last send.
    if (state_.replyClass == ReplyClass::Pending) state_.replyClass = ReplyClass::Accepted;

    // The position stays as it is: the send that follows resets it.
    if (state_.cloudAckWanted && byte == kCloudAck) {
        state_.cloudAckWanted = false;
        state_.cloudAckReceived = true;
        listener_.onCloudAcknowledged();
        return;
    }

    // The count byte at position 1 counts the bytes after it but the check byte.
    const std::size_t count = state_.receiveBuffer[kCountPos];
    const std::size_t endPos = count + 2;
    if (pos < endPos) return;
    // A cloud acknowledgement that took the place of the last byte leaves the
    // frame without an end: drop it instead of counting on forever.
    if (pos != endPos) {
        state_.receivePosition = 0;
        return;
    }
    if (state_.receiveBuffer[kKindPos] == kNetworkMarker)
        finishNetworkFrame(count);
    else if (state_.relayAnswerWanted)
        finishRelayFrame(count);
    else
        dropForeignFrame();
}

// The check byte is not verified: the CRC protects the message. A count that
// leaves no room for a message, or disagrees with the length byte, fails the
// frame as a CRC mismatch would.
void TcpReceiver::finishNetworkFrame(std::size_t count) {
    if (count < kMinNetworkCount || state_.receiveBuffer[kMessagePos] != count - 4) {
        log(QStringLiteral("RX: "), kNetworkMarker);
        state_.receivePosition = 0;
        state_.replyStatus = ReplyStatus::CrcFailed;
        return;
    }

    const std::size_t messageSize = count - 3;
    work_.fill(0);
    std::copy_n(state_.receiveBuffer.begin() + kMessagePos, messageSize + 2, work_.begin());
    const std::uint16_t crc = crc16(QByteArrayView(work_.data(), static_cast<qsizetype>(messageSize)));
    const auto received = static_cast<std::uint16_t>(work_[messageSize] << 8 | work_[messageSize + 1]);
    log(QStringLiteral("RX: "), kNetworkMarker, crc, true);
    state_.receivePosition = 0;
    if (crc != received)
        state_.replyStatus = ReplyStatus::CrcFailed;
    else
        listener_.onValidMessage(work_);
}

// A relay frame too short to hold a result code fails rather than report its
// check byte as the result.
void TcpReceiver::finishRelayFrame(std::size_t count) {
    log(QStringLiteral("RX"), state_.receiveBuffer[kKindPos]);
    if (count < kMinRelayCount) {
        state_.replyStatus = ReplyStatus::CrcFailed;
    } else {
        state_.replyStatus = ReplyStatus::Handled;
        state_.relayResult = state_.receiveBuffer[kRelayResultPos];
    }
    state_.receivePosition = 0;
}

// Outside a relay handshake nothing but network frames answers the link: a
// frame of another shape is written down and otherwise ignored, so that it
// can neither answer nor fail the message in flight.
void TcpReceiver::dropForeignFrame() {
    log(QStringLiteral("RX (formato incorreto)"), state_.receiveBuffer[kKindPos]);
    state_.receivePosition = 0;
}

void TcpReceiver::log(const QString& name, std::uint8_t code, std::uint16_t crc, bool hasCrc) {
    const std::size_t stored = std::min(state_.receivePosition, kReceiveBufferSize - 1);
    listener_.onLogRecord({name, std::span(state_.receiveBuffer).subspan(1, stored), crc, hasCrc, code});
}

} // namespace vxp::link
