#pragma once
// The link as the online loop and the online frames see it: every request
// sent is recorded, replies are put in by the test, and whether the link is
// up and how often it was told to hang up can be set and read.
#include "online/online_requests.h"

#include <QByteArray>

#include <deque>
#include <vector>

namespace vxp::online {

class StandInLink final : public OnlineRequests {
  public:
    bool sendOnlineRequest(const QByteArray& message) override {
        sent.push_back(message);
        return true;
    }
    bool requestPartition(std::uint8_t marker) override {
        sent.push_back(QByteArray(1, '\0') + static_cast<char>(marker));
        return true;
    }
    std::optional<link::QueuedReply> takeReply() override {
        if (replies.empty()) return std::nullopt;
        link::QueuedReply reply = replies.front();
        replies.pop_front();
        return reply;
    }
    bool replyWaiting() const override { return !replies.empty(); }
    void clearReplies() override { replies.clear(); }
    bool onlineAllowed() const override { return allowed; }
    void setOnlineAllowed(bool on) override { allowed = on; }
    bool connected() const override { return up; }
    void hangUp() override { ++hangUps; }

    // The command code of every message sent; a partition read gives its marker.
    std::vector<std::uint8_t> sentCodes() const {
        std::vector<std::uint8_t> codes;
        for (const QByteArray& message : sent)
            codes.push_back(static_cast<std::uint8_t>(message[1]));
        return codes;
    }

    std::vector<QByteArray> sent; // messages; a partition read is 00 and its marker
    std::deque<link::QueuedReply> replies;
    bool allowed = false;
    bool up = true;
    int hangUps = 0;
};

} // namespace vxp::online
