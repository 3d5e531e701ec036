#pragma once
// What the frame receivers and the session engine share about the reply to
// the last message sent: its acceptance, its outcome, and the bytes received.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vxp::link {

inline constexpr std::size_t kReceiveBufferSize = 280;
inline constexpr std::size_t kWorkBufferSize = 280;

// A received message copied from its length byte on (then its CRC), the rest zero.
using WorkBuffer = std::array<std::uint8_t, kWorkBufferSize>;

// The panel's first answer to a send: an acknowledgement byte on the serial
// link, any byte on TCP. None until the first send of a session.
enum class ReplyClass : std::uint8_t { None = 0, Accepted = 1, Rejected = 2, Pending = 255 };

enum class ReplyStatus : std::uint8_t {
    None = 0,        // set by every send
    Handled = 1,     // a complete frame was handled
    CrcFailed = 255, // the last frame failed its checks
};

inline constexpr std::uint8_t kNoRelayResult = 255;

struct LinkState {
    ReplyClass replyClass = ReplyClass::None;
    ReplyStatus replyStatus = ReplyStatus::None;
    bool awaitingReply = false;
    // Serial: a 0x10 arrived and the next byte, maybe in the next chunk, is data.
    bool escapePending = false;
    // TCP: relay answers are taken only while a relay handshake runs; in a
    // panel session a frame without the forward marker answers nothing.
    bool relayAnswerWanted = false;
    // TCP: result code of the last relay answer.
    std::uint8_t relayResult = kNoRelayResult;
    // TCP: the cloud relay answers its request with the single byte 0xFE.
    bool cloudAckWanted = false;
    bool cloudAckReceived = false;

    // Position 0 holds the command byte of the last message sent; received
    // bytes go from position 1 on. Bytes past the end are counted, not stored.
    std::array<std::uint8_t, kReceiveBufferSize> receiveBuffer{};
    std::size_t receivePosition = 0;

    std::uint8_t lastCommand() const { return receiveBuffer[0]; }
    void setLastCommand(std::uint8_t command) { receiveBuffer[0] = command; }
};

} // namespace vxp::link
