// The session engine's life from start to end: its loop, the session's
// steps and what it sends. Replies and transfers have files of their own.
#include "link/session_engine.h"

#include "catalog/language.h"
#include "link/frames.h"
#include "link/session_end_texts.h"

#include <tuple>

namespace vxp::link {

using catalog::lookup;

namespace {

constexpr int kMaxTransmissions = 3;
// A session that waits this many reply time-outs without a request being
// answered has stopped making progress, whatever the panel keeps sending.
constexpr int kNoProgressTimeouts = 3;
// Bounds one pump of the state machine; each turn either changes something
// or the pump stops, so this is only a guard.
constexpr int kMaxTurnsPerPump = 64;

constexpr std::uint8_t kAuthConnected = 80;
constexpr std::uint8_t kAuthCallBack = 67;
constexpr std::uint8_t kAuthWrongPassword = 83;
constexpr std::uint8_t kAuthNeedUpdate = 86;

} // namespace

SessionEngine::SessionEngine(const Clock& clock, Transport& transport, SessionListener& listener)
    : clock_(clock), transport_(transport), listener_(listener), framing_(&sessionFraming(config_.kind)) {}

SessionEngine::~SessionEngine() = default;

void SessionEngine::start(const SessionConfig& config) {
    config_ = config;
    framing_ = &sessionFraming(config.kind);
    link_ = LinkState{};
    receiver_ = framing_->makeReceiver(link_, *this);
    replyQueue_.resetWriter();
    walk_.reset();

    connected_ = true;
    linkOpen_ = true;
    sessionStarted_ = true;
    onlineAllowed_ = false;
    replyTimeoutMs_ = 0;
    const std::int64_t now = clock_.nowMs();
    sessionDeadline_ = config.maxConnectionMs > 0 ? now + config.maxConnectionMs : 0;
    authCode_ = 0;
    inactivityDeadline_ = now + framing_->inactivityMs;
    state_ = config.callBackExpected ? SessionState::PasswordDue : SessionState::RefreshDue;
    end_.reset();
    downloadDone_ = uploadDone_ = false;
    resyncing_ = false;
    transferRunning_ = false;
    surplusReply_ = false;
    memoryRepliesDue_ = 0;
    waitingSince_ = 0;
    partitionPending_ = false;
    statusWindowEnd_ = 0;
    waitingStatusWindow_ = false;
    closeDueAt_ = 0;
    // A transfer that ended with the last session is no longer asked for:
    // this one is a plain connection unless a transfer still waits to start.
    if (!actionPending_) action_ = RequestedAction::Connect;
    setStatus(lookup("Autenticando..."));
    pump();
}

void SessionEngine::requestAction(RequestedAction action, int tabIndex) {
    action_ = action;
    tabIndex_ = tabIndex;
    actionPending_ = action != RequestedAction::Connect && action != RequestedAction::ConnectOnly;
    pump();
}

void SessionEngine::onBytesReceived(QByteArrayView chunk) {
    if (!connected_) return;
    if (receiver_) receiver_->receive(chunk);
    pump();
}

void SessionEngine::onTransportClosed() {
    // The far end may close first while the link waits to close it (after a
    // hang-up): the link is closed all the same.
    const bool closeWasDue = closeDueAt_ != 0;
    closeDueAt_ = 0;
    const bool wasConnected = connected_;
    connected_ = false;
    if (state_ != SessionState::None)
        pump();
    else if (wasConnected || closeWasDue)
        listener_.linkClosed();
}

void SessionEngine::tick() {
    if (closeDueAt_ != 0 && clock_.nowMs() >= closeDueAt_) closeTransportNow();
    pump();
}

void SessionEngine::disconnect() {
    if (state_ != SessionState::None) {
        state_ = SessionState::None;
        pump();
    } else {
        cancelConnection();
        setStatus(lookup("Desconectado"));
    }
}

void SessionEngine::endSession() {
    if (state_ == SessionState::None) return;
    sendBlock(link::hangUp());
    state_ = SessionState::None;
    pump();
}

bool SessionEngine::sendOnlineRequest(const QByteArray& message) {
    if (message.size() < 2 || (state_ != SessionState::Idle && state_ != SessionState::OnlinePending))
        return false;
    const auto command = static_cast<std::uint8_t>(message[1]);
    if (isOnlineRequest(command)) state_ = SessionState::OnlinePending;
    sendBlock(message);
    return true;
}

bool SessionEngine::requestPartition(std::uint8_t marker, PartitionTarget* target) {
    if (state_ != SessionState::Idle && state_ != SessionState::OnlinePending) return false;
    const PartitionRead read = partitionRequest(config_.model, marker);
    partitionMarker_ = read.marker;
    partitionTarget_ = target;
    partitionPending_ = true;
    state_ = SessionState::OnlinePending;
    sendBlock(read.message);
    return true;
}

// ---------------------------------------------------------------- the loop

void SessionEngine::pump() {
    if (pumping_ || !sessionStarted_) return;
    pumping_ = true;
    for (int turn = 0; turn < kMaxTurnsPerPump && sessionStarted_; ++turn) {
        const auto before = std::make_tuple(state_, tryNumber_, actionPending_, connected_);
        loopTurn();
        if (before == std::make_tuple(state_, tryNumber_, actionPending_, connected_)) break;
    }
    pumping_ = false;
}

void SessionEngine::loopTurn() {
    const std::int64_t now = clock_.nowMs();
    checkReplyTimeout();
    checkProgress();
    if (surplusReply_) {
        surplusReply_ = false;
        endWith(SessionEnd::UnexpectedReply);
    }
    if (sessionDeadline_ != 0 && !isTransferAction(action_) && now >= sessionDeadline_) {
        sessionDeadline_ = 0;
        end_ = SessionEnd::MaxTimeReached;
    }
    if (!end_) {
        if (state_ == SessionState::Idle) runRequestedAction();
        step();
    }
    if (end_) {
        const SessionEnd reason = *end_;
        end_.reset();
        showFinalState(reason);
        state_ = SessionState::None;
    }
    // Keep-alive, only between exchanges: while the online page polls, its own
    // requests keep the link alive.
    if (state_ == SessionState::Idle && inactivityDeadline_ != 0 && !isTransferAction(action_) &&
        now >= inactivityDeadline_) {
        if (onlineAllowed_)
            inactivityDeadline_ = now + framing_->inactivityMs;
        else
            state_ = SessionState::RefreshDue;
    }
    if (!connected_) state_ = SessionState::None;
    if (state_ == SessionState::None) {
        sessionStarted_ = false;
        cancelConnection();
    }
}

void SessionEngine::checkReplyTimeout() {
    if (!link_.awaitingReply) return;
    // A frame that failed its checks will not be followed by a good one:
    // retransmit now instead of waiting out the time-out.
    const bool failedFrame = link_.replyStatus == ReplyStatus::CrcFailed;
    if (!failedFrame && clock_.nowMs() - sendTime_ < replyTimeoutMs_) return;
    link_.awaitingReply = false;
    if (tryNumber_ >= kMaxTransmissions) {
        endWith(SessionEnd::NoAnswer);
        return;
    }
    // Back to the waiting state of the message in flight, then the same bytes again.
    switch (link_.lastCommand()) {
    case codeOf(RequestCode::Refresh):
        state_ = SessionState::RefreshSent;
        break;
    case codeOf(RequestCode::Password):
        state_ = SessionState::PasswordSent;
        break;
    case codeOf(RequestCode::ReadMemory):
        state_ = partitionPending_ ? SessionState::OnlinePending : SessionState::ReadSent;
        break;
    case codeOf(RequestCode::WriteMemory):
    case codeOf(RequestCode::WriteEventCodes):
        state_ = SessionState::WriteSent;
        break;
    default:
        state_ = SessionState::OnlinePending;
        break;
    }
    retransmit();
}

// Replies that come but never answer what was asked (a password code 0, a
// panel that answers every poll with a refresh reply, junk) do not hold the
// session: without progress for three reply time-outs it ends as if silent.
void SessionEngine::checkProgress() {
    if (waitingSince_ == 0 || end_ || state_ == SessionState::None) return;
    if (clock_.nowMs() - waitingSince_ < kNoProgressTimeouts * replyTimeoutFor(link_.lastCommand())) return;
    endWith(SessionEnd::NoAnswer);
}

void SessionEngine::endWith(SessionEnd reason) {
    sendBlock(link::hangUp());
    link_.awaitingReply = false;
    waitingSince_ = 0;
    end_ = reason;
}

void SessionEngine::runRequestedAction() {
    if (!actionPending_) return;
    if (action_ == RequestedAction::AnswerCallBack) {
        actionPending_ = false;
        action_ = RequestedAction::Connect;
        setStatus(lookup("Atendendo chamada"));
        return;
    }
    // A status request of the online page may still be answered: wait for its
    // window to pass before the transfer takes the link.
    if (statusWindowEnd_ != 0) {
        if (clock_.nowMs() < statusWindowEnd_) {
            if (!waitingStatusWindow_) setStatus(lookup("Aguardando informações ..."));
            waitingStatusWindow_ = true;
            return;
        }
        statusWindowEnd_ = 0;
    }
    waitingStatusWindow_ = false;
    actionPending_ = false;
    startTransfer();
}

void SessionEngine::step() {
    const bool handled = link_.replyStatus == ReplyStatus::Handled;
    switch (state_) {
    case SessionState::OnlinePending:
        if (handled) state_ = SessionState::Idle;
        break;
    case SessionState::RefreshDue:
        sendRefresh();
        break;
    case SessionState::PasswordDue:
        sendPassword();
        break;
    case SessionState::RefreshSent:
    case SessionState::PasswordSent:
    case SessionState::ReadSent:
    case SessionState::WriteSent:
        if (link_.replyClass == ReplyClass::Accepted) state_ = acceptedState(state_);
        break;
    case SessionState::RefreshAccepted:
        if (!handled) break;
        // Answered in order after every earlier request: no memory reply is due any more.
        memoryRepliesDue_ = 0;
        if (authCode_ == 0) {
            state_ = SessionState::PasswordDue;
            break;
        }
        if (resyncing_) {
            // Every late answer to the retried block has now arrived and was
            // discarded: the walk goes on.
            resyncing_ = false;
            if (walk_ && !walk_->done()) {
                sendTransferRequest();
                break;
            }
        }
        state_ = SessionState::Idle;
        if (downloadDone_) transferCompleted(false);
        if (uploadDone_) transferCompleted(true);
        break;
    case SessionState::PasswordAccepted:
        if (!handled) break;
        switch (authCode_) {
        case 0:
            break;
        case kAuthConnected:
            setStatus(lookup("Conectado"));
            state_ = SessionState::Idle;
            listener_.actionCompleted();
            break;
        case kAuthCallBack:
            end_ = SessionEnd::CallBack;
            break;
        case kAuthWrongPassword:
            end_ = SessionEnd::WrongPassword;
            break;
        case kAuthNeedUpdate:
            end_ = SessionEnd::NeedUpdate;
            break;
        default:
            end_ = SessionEnd::UnknownAuthentication;
            break;
        }
        break;
    case SessionState::ReadAnswered:
    case SessionState::WriteAnswered:
        // Only the block's own reply, taken while it waited, moves the walk on.
        if (!walk_ || !walk_->answered()) break;
        walk_->next();
        if (walk_->done()) {
            (state_ == SessionState::ReadAnswered ? downloadDone_ : uploadDone_) = true;
            state_ = SessionState::RefreshDue;
        } else if (tryNumber_ > 1) {
            // Replies carry no address: a late answer to the first transmission
            // of this block would be taken for the next block's. A refresh,
            // answered in order after all of them, flushes them out first.
            resyncing_ = true;
            state_ = SessionState::RefreshDue;
        } else {
            sendTransferRequest();
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- sending

void SessionEngine::sendBlock(const QByteArray& message) {
    const std::int64_t now = clock_.nowMs();
    const auto command = static_cast<std::uint8_t>(message[1]);
    inactivityDeadline_ = now + framing_->inactivityMs;
    link_.setLastCommand(command);
    lastFrame_ = framing_->frame(Message(command, message.mid(2)));
    tryNumber_ = 1;
    if (waitingSince_ == 0) waitingSince_ = now;
    openStatusWindowFor(command);
    log(QStringLiteral("TX"), lastFrame_, framing_->sentLogCode(command));
    transmit();
}

void SessionEngine::retransmit() {
    inactivityDeadline_ = clock_.nowMs() + framing_->inactivityMs;
    ++tryNumber_;
    openStatusWindowFor(link_.lastCommand());
    log(QStringLiteral("TX TENTATIVA %1").arg(tryNumber_), lastFrame_,
        framing_->sentLogCode(link_.lastCommand()));
    transmit();
}

void SessionEngine::transmit() {
    link_.receivePosition = 0;
    link_.replyClass = ReplyClass::Pending;
    link_.replyStatus = ReplyStatus::None;
    replyTimeoutMs_ = replyTimeoutFor(link_.lastCommand());
    sendTime_ = clock_.nowMs();
    link_.awaitingReply = true;
    if (transferRunning_ && isMemoryRequest(link_.lastCommand())) {
        lastMemoryCommand_ = link_.lastCommand();
        ++memoryRepliesDue_;
    }
    transport_.write(lastFrame_);
}

std::int64_t SessionEngine::replyTimeoutFor(std::uint8_t command) const {
    if (config_.replyTimeoutOverrideMs) return *config_.replyTimeoutOverrideMs;
    return framing_->replyTimeoutMs(command, config_);
}

void SessionEngine::openStatusWindowFor(std::uint8_t command) {
    if (opensStatusWindow(command)) statusWindowEnd_ = clock_.nowMs() + kStatusWindowMs;
}

void SessionEngine::sendRefresh() {
    state_ = SessionState::RefreshSent;
    sendBlock(refreshRequest());
}

void SessionEngine::sendPassword() {
    authCode_ = 0;
    const std::optional<QByteArray> request = passwordRequest(config_.remotePassword);
    if (!request) {
        // A stored password that is not six digits can never open the panel.
        end_ = SessionEnd::WrongPassword;
        return;
    }
    state_ = SessionState::PasswordSent;
    sendBlock(*request);
}

void SessionEngine::log(const QString& name, const QByteArray& frame, std::uint8_t code) {
    if (!log_) return;
    log_->record(name,
                 std::span(reinterpret_cast<const std::uint8_t*>(frame.constData()),
                           static_cast<std::size_t>(frame.size())),
                 0, false, code);
}

// ---------------------------------------------------------------- ending

void SessionEngine::showFinalState(SessionEnd reason) {
    if (reason == SessionEnd::CallBack)
        listener_.statusChanged(sessionEndStatusText(reason));
    else
        setStatus(sessionEndStatusText(reason));
    if (const auto message = sessionEndMessage(reason, config_.kind == LinkKind::Modem))
        listener_.showMessage(*message);
    if (reason == SessionEnd::CallBack)
        listener_.statusChanged(lookup("Aguardando contato (call back) da central"));
    listener_.sessionFailed(reason);
    if (connected_) {
        const bool maxTimeReached = reason == SessionEnd::MaxTimeReached;
        listener_.monitoringEnded(maxTimeReached);
        if (maxTimeReached && framing_->tellsMaxTimeReached)
            listener_.showMessage(
                {lookup("Informação"),
                 lookup("A central foi desconectada pois foi alcançado o tempo máximo de uma conexão."),
                 MessageIcon::Warning});
    }
}

void SessionEngine::cancelConnection(const QString& reason) {
    if (linkOpen_) log(QStringLiteral("FIM"), {}, 0);
    linkOpen_ = false;
    connected_ = false;
    state_ = SessionState::None;
    sessionStarted_ = false;
    link_.awaitingReply = false;
    if (!reason.isEmpty())
        listener_.statusChanged(statusLine(statusText_) + QStringLiteral(" (") + reason + QChar(')'));
    // Give the last frame (usually the hang-up) time to leave before closing.
    if (transport_.isOpen())
        closeDueAt_ = clock_.nowMs() + kSocketClosePauseMs;
    else
        listener_.linkClosed();
}

void SessionEngine::closeTransportNow() {
    closeDueAt_ = 0;
    transport_.close();
    listener_.linkClosed();
}

void SessionEngine::setStatus(const QString& text) {
    statusText_ = text;
    listener_.statusChanged(statusLine(text));
}

} // namespace vxp::link
