#pragma once
// Named failure modes of the simulated panel: slow replies, lost replies,
// replies whose CRC fails, a connection that ends after N replies, a panel
// that never answers, and the hostile answers of HostileAnswers. Random
// choices come from a seeded generator, so a seed replays the same faults in
// the same order.
#include "hostile_answers.h"

#include <QByteArray>

#include <cstdint>
#include <random>

namespace vxp::sim {

struct FaultConfig {
    int replyDelayMs = 0;                // added before every reply
    int dropPercent = 0;                 // replies silently lost
    int corruptPercent = 0;              // replies sent with one message or CRC byte flipped
    std::uint32_t closeAfterReplies = 0; // 0 = never; counted per connection
    bool silent = false;                 // requests are handled but never answered
    HostileMode hostile = HostileMode::None;
    std::uint64_t seed = 1;
};

struct ReplyFate {
    bool send = true;        // false: the reply is lost
    bool corrupted = false;  // the frame was damaged so that its CRC fails
    bool closeAfter = false; // end the connection once this reply is out
};

class FaultInjector {
  public:
    explicit FaultInjector(FaultConfig config);

    const FaultConfig& config() const { return config_; }
    HostileAnswers& hostile() { return hostile_; }
    // A new connection gets its own count of replies.
    void connectionStarted() {
        repliesSent_ = 0;
        hostile_.connectionStarted();
    }
    // Decides the fate of the next reply; a corrupted one is damaged in place
    // (network frame: count, marker, message, CRC, check byte).
    ReplyFate nextReply(QByteArray& frame);

  private:
    bool roll(int percent);
    static void refreshCheckByte(QByteArray& frame);

    FaultConfig config_;
    std::mt19937_64 generator_;
    HostileAnswers hostile_;
    std::uint32_t repliesSent_ = 0;
};

} // namespace vxp::sim
