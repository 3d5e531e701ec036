// The session engine's transfers: the walk started for the action asked
// for, its requests sent block by block, its progress and its completion.
#include "link/session_engine.h"

#include "catalog/language.h"

#include <algorithm>

namespace vxp::link {

using catalog::lookup;

// The inactivity deadline restarts from the transfer's start, using the link kind's inactivity
// time (9 s on the serial link, 20 s on TCP).
void SessionEngine::startTransfer() {
    inactivityDeadline_ = clock_.nowMs() + framing_->inactivityMs;
    // A partition read whose reply never came must not take a block's reply.
    partitionPending_ = false;
    TransferSetup setup;
    setup.action = static_cast<TransferAction>(action_);
    const bool configuration =
        action_ == RequestedAction::DownloadConfiguration || action_ == RequestedAction::UploadConfiguration;
    // Only configuration transfers use the operator's tab; every other action walks from tab 0.
    setup.tabIndex = configuration ? tabIndex_ : 0;
    setup.model = config_.model;
    setup.firmware = config_.firmware;
    setup.tcp = framing_->largeBlocks;
    setup.stopAtZeroBlock = config_.stopAtZeroBlock;
    walk_ = std::make_unique<TransferWalk>(setup, images_);
    transferRunning_ = true;
    // Replies due are counted afresh, so a count left over from an earlier walk cannot let a stray
    // memory reply take this walk's first block.
    memoryRepliesDue_ = 0;
    setStatus(walk_->statusText());
    reportProgress();
    sendTransferRequest();
}

void SessionEngine::sendTransferRequest() {
    const TransferRequest& request = walk_->request();
    switch (request.kind) {
    case TransferRequest::Kind::Read:
        state_ = SessionState::ReadSent;
        sendBlock(request.message);
        break;
    case TransferRequest::Kind::Write:
        state_ = SessionState::WriteSent;
        sendBlock(request.message);
        break;
    case TransferRequest::Kind::Refused:
        // A refused request sends nothing; end_ is set and the loop turn reports it as
        // UploadFailed.
        end_ = SessionEnd::UploadFailed;
        break;
    case TransferRequest::Kind::Done:
        (walk_->isUpload() ? uploadDone_ : downloadDone_) = true;
        state_ = SessionState::RefreshDue;
        break;
    }
}

void SessionEngine::transferCompleted(bool upload) {
    (upload ? uploadDone_ : downloadDone_) = false;
    transferRunning_ = false;
    reportProgress();
    setStatus(upload ? lookup("Transmissão concluída") : lookup("Recepção concluída"));
    action_ = RequestedAction::Connect;
    state_ = SessionState::Idle;
    listener_.actionCompleted();
}

void SessionEngine::reportProgress() {
    if (!walk_) return;
    // bytesDone is clamped to the total so the bar never passes its maximum, e.g. 4096 done of
    // 4000 reports 4000 of 4000.
    listener_.progressChanged(std::min(walk_->bytesDone(), walk_->totalBytes()), walk_->totalBytes());
}

bool SessionEngine::transferBlockInFlight() const {
    return walk_ && (state_ == SessionState::ReadSent || state_ == SessionState::WriteSent ||
                     state_ == SessionState::ReadAnswered || state_ == SessionState::WriteAnswered);
}

} // namespace vxp::link
