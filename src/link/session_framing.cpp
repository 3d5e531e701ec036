#include "link/session_framing.h"

#include "link/command_set.h"
#include "link/serial_receiver.h"
#include "link/tcp_receiver.h"

namespace vxp::link {

namespace {

constexpr std::int64_t kPanelReplyTimeoutMs = 8'000;
constexpr std::int64_t kNetworkReplyTimeoutMs = 20'000;
constexpr std::int64_t kMenuReplyTimeoutMs = 30'000;
constexpr int kRelayPathCodeDirect = 70;

template <typename Receiver>
std::unique_ptr<FrameReceiver> makeReceiver(LinkState& state, FrameListener& listener) {
    return std::make_unique<Receiver>(state, listener);
}

// The serial link answers each request with the request code and bit 7 set;
// the session and transfer steps (0x10, 0x11) are not handed on.
bool panelHandsOnReply(std::uint8_t command, std::uint8_t lastCommand) {
    return command == (lastCommand | kReplyBit) && lastCommand >= 0x12 && lastCommand <= 0x25;
}

// On TCP a reply is taken by its code alone: the frame says nothing of the request.
bool networkHandsOnReply(std::uint8_t command, std::uint8_t) {
    const std::uint8_t replyCode = command & 0x7F;
    return replyCode >= 0x10 && replyCode <= 0x25;
}

// On TCP the codes 0x11, 0x20, 0x21 and those outside the protocol do not
// count as the reply to the message in flight.
bool networkAnswersMessage(std::uint8_t replyCode) {
    return replyCode == 0x10 || (replyCode >= 0x12 && replyCode <= 0x1F) ||
           (replyCode >= 0x22 && replyCode <= 0x25);
}

// The status function answers from a menu of the panel: behind an IP receiver
// the setting Timeout19 bounds it, on a direct link 30 seconds.
std::int64_t networkReplyTimeoutMs(std::uint8_t command, const SessionConfig& config) {
    if (command != codeOf(RequestCode::StatusFunction)) return kNetworkReplyTimeoutMs;
    return config.relayPathCode < kRelayPathCodeDirect ? config.timeout19Ms : kMenuReplyTimeoutMs;
}

constexpr SessionFraming kPanelFraming{
    .frame = &panelFrame,
    .sentLogCode = [](std::uint8_t command) { return command; },
    .logFraming = LogFraming::PanelFrame,
    .makeReceiver = &makeReceiver<SerialReceiver>,
    .handsOnReply = &panelHandsOnReply,
    .answersMessage = [](std::uint8_t) { return true; },
    // Any frame but a memory reply: a late answer to a block never answers it.
    .answersRefresh = [](std::uint8_t replyCode) { return !isMemoryRequest(replyCode); },
    .replyTimeoutMs = [](std::uint8_t, const SessionConfig&) { return kPanelReplyTimeoutMs; },
    .inactivityMs = 9'000,
    .largeBlocks = false,
    .tellsMaxTimeReached = false,
};

constexpr SessionFraming kNetworkFraming{
    .frame = &networkFrame,
    .sentLogCode = [](std::uint8_t) { return kNetworkMarker; },
    .logFraming = LogFraming::NetworkFrame,
    .makeReceiver = &makeReceiver<TcpReceiver>,
    .handsOnReply = &networkHandsOnReply,
    .answersMessage = &networkAnswersMessage,
    .answersRefresh = [](std::uint8_t replyCode) { return replyCode == codeOf(RequestCode::Refresh); },
    .replyTimeoutMs = &networkReplyTimeoutMs,
    .inactivityMs = 20'000,
    .largeBlocks = true,
    .tellsMaxTimeReached = true,
};

} // namespace

const SessionFraming& sessionFraming(LinkKind kind) {
    return isTcpLink(kind) ? kNetworkFraming : kPanelFraming;
}

} // namespace vxp::link
