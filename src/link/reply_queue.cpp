/*
 * put overwrites the slot at the writer index and take reads the slot at the reader index; both
 * indices wrap from 10 back to 1.
 */
#include "link/reply_queue.h"

namespace vxp::link {

void ReplyQueue::put(std::uint8_t tag, QByteArray data) {
    slots_[writeIndex_] = {tag, std::move(data)};
    writeIndex_ = next(writeIndex_);
}

std::optional<QueuedReply> ReplyQueue::take() {
    if (isEmpty()) return std::nullopt;
    QueuedReply reply = slots_[readIndex_];
    readIndex_ = next(readIndex_);
    return reply;
}

} // namespace vxp::link
