#pragma once
// What the online loop needs of the panel link: send a request, read the
// reply queue, the online-allowed flag and the connected flag, hang up.
// SessionEngineRequests is the real link; tests put a fake in its place.
#include "link/command_set.h"
#include "link/reply_queue.h"
#include "link/session_engine.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace vxp::online {

class OnlineRequests {
  public:
    virtual ~OnlineRequests() = default;
    // False when the link cannot take a request now; the loop asks again later.
    virtual bool sendOnlineRequest(const QByteArray& message) = 0;
    virtual bool requestPartition(std::uint8_t marker) = 0;
    virtual std::optional<link::QueuedReply> takeReply() = 0;
    virtual bool replyWaiting() const = 0;
    virtual void clearReplies() = 0;
    virtual bool onlineAllowed() const = 0;
    virtual void setOnlineAllowed(bool allowed) = 0;
    virtual bool connected() const = 0;
    // Sends the hang-up command; the session ends.
    virtual void hangUp() = 0;
};

class SessionEngineRequests final : public OnlineRequests {
  public:
    // Partition replies refresh `partitions` (the editor's working copy); both
    // must outlive this object.
    SessionEngineRequests(link::SessionEngine& engine, link::PartitionTarget& partitions)
        : engine_(engine), partitions_(partitions) {}

    bool sendOnlineRequest(const QByteArray& message) override { return engine_.sendOnlineRequest(message); }
    bool requestPartition(std::uint8_t marker) override {
        return engine_.requestPartition(marker, &partitions_);
    }
    std::optional<link::QueuedReply> takeReply() override { return engine_.replyQueue().take(); }
    bool replyWaiting() const override { return !engine_.replyQueue().isEmpty(); }
    void clearReplies() override { engine_.replyQueue().reset(); }
    bool onlineAllowed() const override { return engine_.onlineAllowed(); }
    void setOnlineAllowed(bool allowed) override { engine_.setOnlineAllowed(allowed); }
    bool connected() const override { return engine_.connected(); }
    void hangUp() override { engine_.endSession(); }

  private:
    link::SessionEngine& engine_;
    link::PartitionTarget& partitions_;
};

} // namespace vxp::online
