/*
 * Answers a cloud-link request only when the frame has exactly the request size, the connection
 * has sent enough such requests, and its MAC names a hosted panel not in use. Any other case
 * returns an empty decision, which means no answer.
 */
#include "cloud_relay.h"

#include <algorithm>

namespace vxp::sim {
namespace {

// count, 0xE5, 04, eight reserved bytes, the MAC, 00, channel, check byte.
constexpr qsizetype kCloudRequestSize = 20;
constexpr qsizetype kMacOffset = 11;

} // namespace

CloudRelay::CloudRelay(std::map<link::MacAddress, HostedPanel*> panels, int silentRequests)
    : panels_(std::move(panels)), silentRequests_(silentRequests) {}

RelayDecision CloudRelay::answer(const RelaySession& session, const QByteArray& frame) {
    constexpr auto kCloudLink = static_cast<std::uint8_t>(link::RelayCommand::CloudLink);
    if (static_cast<std::uint8_t>(frame.at(1)) != kCloudLink || frame.size() != kCloudRequestSize) return {};
    // The request is answered only once the session's count of cloud-link requests exceeds
    // silentRequests.
    if (session.requests.at(kCloudLink) <= silentRequests_) return {};
    link::MacAddress mac{};
    // The MAC is copied straight from its fixed offset; the size check above keeps the copy inside
    // the frame.
    std::copy_n(frame.constData() + kMacOffset, mac.size(), mac.begin());
    const auto found = panels_.find(mac);
    if (found == panels_.end() || found->second->inUse()) return {};
    return {QByteArray(1, static_cast<char>(link::kCloudAcknowledgement)), found->second};
}

} // namespace vxp::sim
