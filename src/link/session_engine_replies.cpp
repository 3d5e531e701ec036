// The session engine's side that takes what the receiver cut out of the
// link: replies to the session's steps, transfer blocks and online requests.
#include "link/session_engine.h"

#include <algorithm>

namespace vxp::link {

namespace {

// Replies that the online page reads from the reply queue: all but those of
// the session's own steps and transfers, and the codes 0x20 and 0x21.
bool isOnlineReply(std::uint8_t code) {
    return code != 0x10 && code != 0x11 && code != 0x12 && code != 0x13 && code != 0x1A && code != 0x20 &&
           code != 0x21;
}

} // namespace

void SessionEngine::onValidMessage(const WorkBuffer& message) {
    const std::uint8_t command = message[1];
    const std::uint8_t last = link_.lastCommand();
    const std::uint8_t replyCode = command & 0x7F;
    const bool wasAwaiting = link_.awaitingReply;
    link_.awaitingReply = false;

    // Only the answer to the password carries the authentication code: a
    // stray frame later must not undo the authentication.
    if (state_ == SessionState::PasswordSent || state_ == SessionState::PasswordAccepted) {
        // The authentication codes have bit 7 clear: a reply with it set is a
        // late answer to an earlier request.
        if (command & kReplyBit) {
            link_.awaitingReply = wasAwaiting;
            return;
        }
        authCode_ = command;
        link_.replyStatus = ReplyStatus::Handled;
        // Code 0 asks the program to wait: no answer yet.
        if (command != 0) markProgress();
        return;
    }

    const QByteArrayView reply(reinterpret_cast<const char*>(message.data()), message[0] + 1);
    if (transferRunning_ && (command & kReplyBit) && isMemoryRequest(replyCode)) {
        takeMemoryReply(reply, wasAwaiting);
        return;
    }

    const bool handle = framing_->handsOnReply(command, last);
    if (handle && replyCode == codeOf(RequestCode::ReadMemory) && partitionPending_) {
        if (partitionTarget_) applyPartitionReply(partitionMarker_, config_.model, reply, *partitionTarget_);
        queueReply(partitionMarker_, message);
        partitionPending_ = false;
        statusWindowEnd_ = 0;
    } else if (handle && isOnlineReply(replyCode)) {
        // Also during a transfer: the online page still gets its answer.
        statusWindowEnd_ = 0;
        queueReply(replyCode, message);
    }

    // While a transfer block is in flight only its own reply completes the
    // step: anything else leaves the block waiting (and retransmitted when its
    // time runs out). A refresh is answered by its own reply (on the serial
    // link by any frame but a memory reply), never by a late answer to a block.
    const bool refreshStep = state_ == SessionState::RefreshSent || state_ == SessionState::RefreshAccepted;
    const bool isTheReply = refreshStep ? framing_->answersRefresh(replyCode)
                                        : !transferBlockInFlight() && framing_->answersMessage(replyCode);
    if (!isTheReply) {
        link_.awaitingReply = wasAwaiting; // the message in flight still waits for its own reply
        return;
    }
    link_.replyStatus = ReplyStatus::Handled;
    // A reply of another code ends an online wait as the panel protocol has it,
    // but answers nothing: a panel that only ever says that makes no progress.
    if (refreshStep || replyCode == (last & 0x7F)) markProgress();
}

// One request, one reply. A memory reply of the code asked for answers one
// transmission still due, and the block waiting takes it; late answers to a
// retransmitted block are then dropped. A reply beyond those due came twice:
// in the state that took the block's reply, a copy of that reply changes
// nothing and is ignored; otherwise an earlier reply may have been taken for
// the wrong block, and the transfer ends instead of completing with it.
void SessionEngine::takeMemoryReply(QByteArrayView reply, bool wasAwaiting) {
    const auto command = static_cast<std::uint8_t>(reply[1]);
    if (surplusReply_ || command != (lastMemoryCommand_ | kReplyBit)) {
        ignoreReply(command, wasAwaiting);
        return;
    }
    if (memoryRepliesDue_ == 0) {
        if (walk_->answered() && reply == QByteArrayView(takenReply_))
            ignoreReply(command, wasAwaiting);
        else
            surplusReply_ = true;
        return;
    }
    --memoryRepliesDue_;
    const bool blockWaiting = transferBlockInFlight() && !walk_->answered();
    const bool read = command == (codeOf(RequestCode::ReadMemory) | kReplyBit);
    if (!blockWaiting || !(read ? walk_->takeReadReply(reply) : walk_->takeWriteReply(reply))) {
        ignoreReply(command, wasAwaiting);
        return;
    }
    takenReply_ = reply.toByteArray();
    link_.replyStatus = ReplyStatus::Handled;
    markProgress();
    reportProgress();
}

void SessionEngine::ignoreReply(std::uint8_t command, bool wasAwaiting) {
    link_.awaitingReply = wasAwaiting;
    log(QStringLiteral("RX (ignorado)"), {}, static_cast<std::uint8_t>(command & 0x7F));
}

void SessionEngine::markProgress() {
    waitingSince_ = 0;
}

void SessionEngine::onSerialStatusReply(const SerialStatusReply& reply) {
    replyQueue_.put(codeOf(RequestCode::Refresh), QByteArray(reinterpret_cast<const char*>(reply.data()),
                                                             static_cast<qsizetype>(reply.size())));
    listener_.replyQueued();
    // The receiver took it for the answer, but a transfer block waits for its own.
    if (transferBlockInFlight()) {
        link_.awaitingReply = true;
        link_.replyStatus = ReplyStatus::None;
    } else {
        markProgress();
    }
}

void SessionEngine::queueReply(std::uint8_t tag, const WorkBuffer& message) {
    // The online pages read fixed layouts: the large panel its whole reply, the
    // extended-bus panels 37 bytes, the others 32, zero past the message.
    qsizetype size = 32;
    if (catalog::isLargePanel(config_.model))
        size = message[0] + 1;
    else if (catalog::isExtendedBus(config_.model))
        size = 37;
    size = std::max<qsizetype>(size, message[0] + 1);
    replyQueue_.put(tag, QByteArray(reinterpret_cast<const char*>(message.data()), size));
    listener_.replyQueued();
}

void SessionEngine::onLogRecord(const ConnectionLogRecord& record) {
    if (log_) log_->record(record.name, record.bytes, record.crc, record.hasCrc, record.code);
}

} // namespace vxp::link
