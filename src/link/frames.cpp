/*
 * Builds the bytes of a message for each link. The message itself is length byte, command and
 * payload. The panel frame adds a CRC and then stuffs everything between its start and end bytes.
 * The network frame adds a count, a marker, a CRC and a check byte. The relay frame carries only a
 * check byte. Each builder throws std::length_error before building when a count byte would
 * overflow.
 */
#include "link/frames.h"

#include "link/crc16.h"

#include <stdexcept>
#include <utility>

namespace vxp::link {

namespace {

void appendByte(QByteArray& out, std::uint8_t byte) {
    out.append(static_cast<char>(byte));
}

void appendCrc(QByteArray& out, std::uint16_t crc) {
    appendByte(out, static_cast<std::uint8_t>(crc >> 8));
    appendByte(out, static_cast<std::uint8_t>(crc & 0xFF));
}

// Bitwise NOT of the XOR of every byte so far; the receiver does not check it,
// the relay does.
void appendCheckByte(QByteArray& frame) {
    std::uint8_t sum = 0;
    for (const char byte : frame)
        sum ^= static_cast<std::uint8_t>(byte);
    appendByte(frame, static_cast<std::uint8_t>(~sum));
}

bool needsEscape(std::uint8_t byte) {
    return byte == kFrameStart || byte == kFrameEnd || byte == kFrameEscape;
}

} // namespace

Message::Message(std::uint8_t command, QByteArray payload) : command_(command), payload_(std::move(payload)) {
    if (payload_.size() > kMaxPayload) throw std::length_error("panel message payload longer than 254 bytes");
}

QByteArray Message::bytes() const {
    QByteArray out;
    out.reserve(payload_.size() + 2);
    appendByte(out, lengthByte());
    appendByte(out, command_);
    out.append(payload_);
    return out;
}

QByteArray panelFrame(const Message& message) {
    QByteArray body = message.bytes();
    // The CRC covers the unstuffed body and is appended before stuffing, so its own bytes are
    // escaped as well.
    appendCrc(body, crc16(body));

    QByteArray frame;
    // Reserves the worst case: every body byte escaped, plus the start and end bytes.
    frame.reserve(2 * body.size() + 2);
    appendByte(frame, kFrameStart);
    for (const char c : body) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (needsEscape(byte)) appendByte(frame, kFrameEscape);
        appendByte(frame, byte);
    }
    appendByte(frame, kFrameEnd);
    return frame;
}

QByteArray networkFrame(const Message& message) {
    // The count byte is the length byte plus 4, so the length byte may reach 251. A 250-byte
    // payload gives length 251 and count 255.
    constexpr int maxLengthByte = 0xFF - 4;
    if (message.lengthByte() > maxLengthByte)
        throw std::length_error("panel message too long for a network frame");
    const QByteArray body = message.bytes();

    QByteArray frame;
    frame.reserve(body.size() + 5);
    appendByte(frame, static_cast<std::uint8_t>(message.lengthByte() + 4));
    appendByte(frame, kNetworkMarker);
    frame.append(body);
    // Here the CRC covers only the message, not the count or the marker, while the check byte
    // covers everything before it.
    appendCrc(frame, crc16(body));
    appendCheckByte(frame);
    return frame;
}

QByteArray relayFrame(std::uint8_t command, QByteArrayView payload) {
    // The count byte holds the payload plus the command, so 254 payload bytes give 0xFF.
    if (payload.size() > 0xFF - 1) throw std::length_error("relay payload longer than 254 bytes");

    QByteArray frame;
    frame.reserve(payload.size() + 3);
    appendByte(frame, static_cast<std::uint8_t>(payload.size() + 1));
    appendByte(frame, command);
    frame.append(payload);
    appendCheckByte(frame);
    return frame;
}

} // namespace vxp::link
