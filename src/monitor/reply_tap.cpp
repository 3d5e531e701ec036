/*
 * Passes each reply taken from the inner queue to the callback, when one is set, and then returns
 * the reply.
 */
#include "monitor/reply_tap.h"

namespace vxp::monitor {

std::optional<link::QueuedReply> ReplyTap::takeReply() {
    std::optional<link::QueuedReply> reply = inner_.takeReply();
    if (reply && seen_) seen_(*reply);
    return reply;
}

} // namespace vxp::monitor
