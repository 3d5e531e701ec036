#pragma once
// The link as the online loop and the online frames see it, over a panel at
// the far end of an in-memory TCP link: every request sent is recorded and
// reaches the panel as a network frame; what the panel sends back is cut into
// messages and queued under the code of the request it answers (a partition
// read's under its marker), and whoever listens is told. The link is up while
// the panel's line is; how often it was told to hang up can be read.
#include "in_memory_panel.h"
#include "network_frame_parser.h"

#include "link/command_set.h"
#include "link/frames.h"
#include "online/online_requests.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vxp::online {

class StandInLink final : public OnlineRequests {
  public:
    explicit StandInLink(sim::InMemoryPanel& panel) : panel_(panel) {
        received_ = QObject::connect(&panel, &link::Transport::bytesReceived,
                                     [this](const QByteArray& chunk) { receive(chunk); });
    }
    ~StandInLink() override { QObject::disconnect(received_); }
    StandInLink(const StandInLink&) = delete;
    StandInLink& operator=(const StandInLink&) = delete;

    bool sendOnlineRequest(const QByteArray& message) override {
        sent.push_back(message);
        send(message);
        return true;
    }
    bool requestPartition(std::uint8_t marker) override {
        sent.push_back(QByteArray(1, '\0') + static_cast<char>(marker));
        const link::PartitionRead read = link::partitionRequest(panel_.config().identity.model, marker);
        partitionMarker_ = read.marker;
        send(read.message);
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
    bool connected() const override { return panel_.isOpen(); }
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
    int hangUps = 0;
    // Told of every reply queued.
    std::function<void()> onReply;

    // Queues a reply under its tag as a received one would be.
    void queue(std::uint8_t tag, const QByteArray& message) {
        replies.push_back({tag, message});
        if (onReply) onReply();
    }

  private:
    void send(const QByteArray& message) {
        const auto command = static_cast<std::uint8_t>(message[1]);
        panel_.write(link::networkFrame(link::Message(command, message.mid(2))));
    }
    void receive(const QByteArray& chunk) {
        for (const QByteArray& message : parser_.feed(chunk).messages) {
            const auto code = static_cast<std::uint8_t>(message[1] & ~link::kReplyBit);
            const bool partition = code == 0x12 && partitionMarker_;
            queue(partition ? *std::exchange(partitionMarker_, std::nullopt) : code, message);
        }
    }

    sim::InMemoryPanel& panel_;
    sim::NetworkFrameParser parser_;
    std::optional<std::uint8_t> partitionMarker_;
    QMetaObject::Connection received_;
};

} // namespace vxp::online
