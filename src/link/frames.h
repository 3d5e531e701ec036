#pragma once
// The panel message and its three framings: the panel frame of the serial
// cable and the modem, the network frame of every TCP link, and the relay
// frame that talks to an IP receiver or the cloud relay before a session.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace vxp::link {

// Bytes that the panel frame marks: start, end, and the escape itself.
inline constexpr std::uint8_t kFrameStart = 0x02;
inline constexpr std::uint8_t kFrameEnd = 0x03;
inline constexpr std::uint8_t kFrameEscape = 0x10;
// The relay's forward command, which also marks a network frame on a direct link.
inline constexpr std::uint8_t kNetworkMarker = 0xE7;

// Length byte, command byte and payload; the length byte counts command plus
// payload, so a payload holds at most 254 bytes.
class Message {
  public:
    static constexpr qsizetype kMaxPayload = 254;

    // Throws std::length_error when the payload is longer than kMaxPayload.
    explicit Message(std::uint8_t command, QByteArray payload = {});

    std::uint8_t lengthByte() const { return static_cast<std::uint8_t>(payload_.size() + 1); }
    std::uint8_t command() const { return command_; }
    const QByteArray& payload() const { return payload_; }
    // Length byte, command, payload: what the CRC covers.
    QByteArray bytes() const;

  private:
    std::uint8_t command_;
    QByteArray payload_;
};

// 0x02, message and CRC with 0x10 before every 0x02, 0x03 and 0x10, then 0x03.
QByteArray panelFrame(const Message& message);

// Count (length byte + 4), 0xE7, message, CRC, check byte. The count byte
// limits the payload to 250 bytes; longer ones throw std::length_error.
QByteArray networkFrame(const Message& message);

// Count (command plus payload), command, payload, check byte. Throws
// std::length_error when the payload is longer than 254 bytes.
QByteArray relayFrame(std::uint8_t command, QByteArrayView payload);

} // namespace vxp::link
