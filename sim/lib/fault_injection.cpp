#include "fault_injection.h"

namespace vxp::sim {

FaultInjector::FaultInjector(FaultConfig config)
    : config_(config), generator_(config.seed), hostile_(config.hostile, config.seed) {}

bool FaultInjector::roll(int percent) {
    // Every reply draws the same numbers whatever the outcome, so the faults a
    // seed gives depend only on the order of the replies.
    return static_cast<int>(generator_() % 100) < percent;
}

ReplyFate FaultInjector::nextReply(QByteArray& frame) {
    if (config_.silent) return {false, false, false};
    const bool drop = roll(config_.dropPercent);
    const bool damage = roll(config_.corruptPercent);
    const std::uint64_t position = generator_();
    if (drop) return {false, false, false};

    ReplyFate fate;
    if (damage && frame.size() >= 4) {
        // Flip a byte between the marker and the check byte: the message or
        // the CRC, so the frame keeps its shape and only its CRC fails.
        const qsizetype index =
            2 + static_cast<qsizetype>(position % static_cast<std::uint64_t>(frame.size() - 3));
        frame[index] = static_cast<char>(frame[index] ^ 0xFF);
        refreshCheckByte(frame);
        fate.corrupted = true;
    }
    ++repliesSent_;
    fate.closeAfter = config_.closeAfterReplies != 0 && repliesSent_ >= config_.closeAfterReplies;
    return fate;
}

void FaultInjector::refreshCheckByte(QByteArray& frame) {
    // Keep the check byte consistent with the damaged bytes: the fault is a CRC
    // failure, nothing else.
    std::uint8_t check = 0;
    for (qsizetype i = 0; i + 1 < frame.size(); ++i)
        check ^= static_cast<std::uint8_t>(frame[i]);
    frame[frame.size() - 1] = static_cast<char>(~check);
}

} // namespace vxp::sim
