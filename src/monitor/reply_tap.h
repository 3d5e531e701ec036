#pragma once
// The link's requests as the online loop uses them, with a look at every
// reply the loop takes from the queue: the frame logs the bytes it decodes.
#include "online/online_requests.h"

#include <functional>

namespace vxp::monitor {

class ReplyTap final : public online::OnlineRequests {
  public:
    using Seen = std::function<void(const link::QueuedReply&)>;

    // `inner` must outlive the tap.
    ReplyTap(online::OnlineRequests& inner, Seen seen) : inner_(inner), seen_(std::move(seen)) {}

    bool sendOnlineRequest(const QByteArray& message) override { return inner_.sendOnlineRequest(message); }
    bool requestPartition(std::uint8_t marker) override { return inner_.requestPartition(marker); }
    std::optional<link::QueuedReply> takeReply() override;
    bool replyWaiting() const override { return inner_.replyWaiting(); }
    void clearReplies() override { inner_.clearReplies(); }
    bool onlineAllowed() const override { return inner_.onlineAllowed(); }
    void setOnlineAllowed(bool allowed) override { inner_.setOnlineAllowed(allowed); }
    bool connected() const override { return inner_.connected(); }
    void hangUp() override { inner_.hangUp(); }

  private:
    online::OnlineRequests& inner_;
    Seen seen_;
};

} // namespace vxp::monitor
