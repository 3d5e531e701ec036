/*
 * Tests FaultInjector, which decides for each reply frame whether it is sent, corrupted, or
 * followed by closing the connection. It also tests the hostile modes, which put other bytes on
 * the wire in place of a reply. Outcomes depend only on the config, the seed and the order of
 * calls. connectionStarted resets what is counted or remembered per connection.
 */
#include "fault_injection.h"
#include "network_frame_parser.h"

#include "link/crc16.h"
#include "link/frames.h"

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

// Each use takes a copy of this frame, since nextReply gets the frame by reference and corruption
// changes it in place.
const QByteArray kReplyFrame = link::networkFrame(link::Message(0x92, QByteArray(32, '\x5A')));

struct Outcome {
    bool send;
    bool corrupted;
    QByteArray frame;
    bool operator==(const Outcome&) const = default;
};

// A new injector on every call, so two calls with the same config must give equal lists.
std::vector<Outcome> run(FaultConfig config, int replies) {
    FaultInjector faults(config);
    std::vector<Outcome> outcomes;
    for (int i = 0; i < replies; ++i) {
        QByteArray frame = kReplyFrame;
        const ReplyFate fate = faults.nextReply(frame);
        outcomes.push_back({fate.send, fate.corrupted, frame});
    }
    return outcomes;
}

TEST(FaultInjector, sameSeed_replaysTheSameFaults) {
    const FaultConfig config{.dropPercent = 30, .corruptPercent = 30, .seed = 7};
    const std::vector<Outcome> first = run(config, 200);
    EXPECT_EQ(run(config, 200), first);

    FaultConfig otherSeed = config;
    otherSeed.seed = 8;
    EXPECT_NE(run(otherSeed, 200), first);

    const auto dropped = std::count_if(first.begin(), first.end(), [](const Outcome& o) { return !o.send; });
    const auto corrupted =
        std::count_if(first.begin(), first.end(), [](const Outcome& o) { return o.corrupted; });
    // At 30 percent over 200 replies about 60 drops are expected, and the bounds of 30 and 90
    // leave room for the spread of the draw.
    EXPECT_GT(dropped, 30);
    EXPECT_LT(dropped, 90);
    EXPECT_GT(corrupted, 20);
}

TEST(FaultInjector, corruptedReply_failsOnlyItsCrc) {
    const std::vector<Outcome> outcomes = run({.corruptPercent = 100}, 50);
    for (const Outcome& outcome : outcomes) {
        ASSERT_TRUE(outcome.send && outcome.corrupted);
        EXPECT_EQ(outcome.frame.size(), kReplyFrame.size());
        EXPECT_EQ(outcome.frame.left(2), kReplyFrame.left(2)); // count and marker keep the frame's shape
        std::uint8_t check = 0;
        for (char byte : outcome.frame)
            check ^= static_cast<std::uint8_t>(byte);
        EXPECT_EQ(check, 0xFF); // the check byte still matches

        // What the program's receiver checks: the CRC over the count - 3
        // message bytes after the marker against the two bytes that follow.
        const int count = static_cast<std::uint8_t>(outcome.frame[0]);
        // Byte 0 holds the count, the message starts at byte 2, and the CRC follows high byte
        // first at count - 1 and count. The size, the first two bytes and the XOR check stay as
        // they were, and only the CRC fails.
        const auto sentCrc =
            static_cast<std::uint16_t>(static_cast<std::uint8_t>(outcome.frame[count - 1]) << 8 |
                                       static_cast<std::uint8_t>(outcome.frame[count]));
        EXPECT_NE(link::crc16(outcome.frame.mid(2, count - 3)), sentCrc);
        NetworkFrameParser parser;
        // The simulator's own frame parser yields no message from such a frame.
        EXPECT_TRUE(parser.feed(outcome.frame).messages.empty());
    }
}

TEST(FaultInjector, replyCountsAndSilence_decideSendingAndClosing) {
    const struct {
        const char* name;
        FaultConfig config;
        std::vector<bool> sent;
        std::vector<bool> closeAfter;
    } cases[] = {
        {"no faults", {}, {true, true, true}, {false, false, false}},
        {"close after two replies", {.closeAfterReplies = 2}, {true, true, true}, {false, true, true}},
        {"silent", {.silent = true}, {false, false, false}, {false, false, false}},
        {"everything dropped",
         {.dropPercent = 100, .closeAfterReplies = 1},
         {false, false, false},
         {false, false, false}},
    };
    // With closeAfterReplies = 2, closing is flagged from the second reply on. When every reply is
    // dropped, nothing is flagged even with a limit of one, so dropped replies do not count toward
    // the limit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FaultInjector faults(c.config);
        for (std::size_t i = 0; i < c.sent.size(); ++i) {
            QByteArray frame = kReplyFrame;
            const ReplyFate fate = faults.nextReply(frame);
            EXPECT_EQ(fate.send, c.sent[i]) << i;
            EXPECT_EQ(fate.closeAfter, c.closeAfter[i]) << i;
        }
    }
}

// The bytes each mode puts on the wire, from the frames of the description:
// refresh reply 05 E7 01 90 85 63 6A, relay answer 02 E0 01 1C.
TEST(HostileAnswers, eachMode_sendsItsBytesInPlaceOfTheReply) {
    // Exchanges run in order on one injector. Duplicate sends each reply twice, and late copy puts
    // the previous reply ahead of each one after the first. Relay frames answers 0x12 and 0x1A
    // with the relay answer, and poll refresh answers 0x14 and 0x1B with the refresh reply. Any
    // other request gets its own reply.
    const QByteArray readReply = kReplyFrame;
    const QByteArray writeAck = link::networkFrame(link::Message(0x93));
    const QByteArray statusReply = link::networkFrame(link::Message(0x94, QByteArray(4, '\x01')));
    const QByteArray refreshReply = QByteArray::fromHex("05E7019085636A");
    const QByteArray relayAnswer = QByteArray::fromHex("02E0011C");
    struct Exchange {
        std::uint8_t request;
        QByteArray reply;
        QByteArray wire;
    };
    const struct {
        const char* name;
        HostileMode mode;
        std::vector<Exchange> exchanges;
    } cases[] = {
        {"none", HostileMode::None, {{0x12, readReply, readReply}, {0x14, statusReply, statusReply}}},
        {"duplicate",
         HostileMode::Duplicate,
         {{0x12, readReply, readReply + readReply}, {0x13, writeAck, writeAck + writeAck}}},
        {"late copy",
         HostileMode::LateCopy,
         {{0x12, readReply, readReply},
          {0x13, writeAck, readReply + writeAck},
          {0x14, statusReply, writeAck + statusReply}}},
        {"relay frames",
         HostileMode::RelayFrames,
         {{0x12, readReply, relayAnswer}, {0x1A, writeAck, relayAnswer}, {0x14, statusReply, statusReply}}},
        {"poll refresh",
         HostileMode::PollRefresh,
         {{0x14, statusReply, refreshReply},
          {0x1B, statusReply, refreshReply},
          {0x12, readReply, readReply}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FaultInjector faults({.hostile = c.mode});
        for (const Exchange& e : c.exchanges) {
            // None of these modes leaves a request unanswered; only Trickle does that.
            EXPECT_FALSE(faults.hostile().startsTrickle(e.request));
            EXPECT_EQ(faults.hostile().wire(e.request, e.reply).toHex(' '), e.wire.toHex(' '));
        }
    }
}

// Trickle leaves 0x12, 0x13 and 0x1A unanswered but not 0x10. Its bytes come from the seed, so two
// injectors seeded with 5 give the same 64 bytes.
TEST(HostileAnswers, trickle_leavesMemoryRequestsUnansweredAndReplaysItsBytesBySeed) {
    FaultInjector faults({.hostile = HostileMode::Trickle, .seed = 5});
    for (const std::uint8_t memory : {0x12, 0x13, 0x1A})
        EXPECT_TRUE(faults.hostile().startsTrickle(memory));
    EXPECT_FALSE(faults.hostile().startsTrickle(0x10));
    FaultInjector again({.hostile = HostileMode::Trickle, .seed = 5});
    QByteArray first, second;
    for (int i = 0; i < 64; ++i) {
        first += faults.hostile().trickleByte();
        second += again.hostile().trickleByte();
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.size(), 64);
}

TEST(HostileAnswers, lateCopy_startsAfreshOnEachConnection) {
    FaultInjector faults({.hostile = HostileMode::LateCopy});
    const QByteArray ack = link::networkFrame(link::Message(0x93));
    // This stores the read reply as the one to repeat. connectionStarted must forget it, or the
    // next ack would follow a stale copy.
    faults.hostile().wire(0x13, kReplyFrame);
    faults.connectionStarted();
    EXPECT_EQ(faults.hostile().wire(0x13, ack), ack);
}

TEST(FaultInjector, newConnection_countsRepliesAfresh) {
    FaultInjector faults({.closeAfterReplies = 1});
    QByteArray frame = kReplyFrame;
    // With a limit of one, the first reply of the new connection is flagged again because
    // connectionStarted resets the count.
    EXPECT_TRUE(faults.nextReply(frame).closeAfter);
    faults.connectionStarted();
    EXPECT_TRUE(faults.nextReply(frame).closeAfter);
}

} // namespace
} // namespace vxp::sim
