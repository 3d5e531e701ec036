#include "link/session_engine.h"

#include "catalog/language.h"
#include "link/frames.h"
#include "link/session_end_texts.h"

#include <algorithm>

namespace vxp::link {

using catalog::lookup;

namespace {

constexpr std::int64_t kSerialReplyTimeoutMs = 8'000;
constexpr std::int64_t kTcpReplyTimeoutMs = 20'000;
constexpr std::int64_t kMenuReplyTimeoutMs = 30'000;
constexpr int kRelayPathCodeDirect = 70;
constexpr std::int64_t kSerialInactivityMs = 9'000;
constexpr std::int64_t kTcpInactivityMs = 20'000;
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

constexpr std::uint8_t codeOf(RequestCode c) {
    return static_cast<std::uint8_t>(c);
}

// Replies that the online page reads from the reply queue: all but those of
// the session's own steps and transfers, and the codes 0x20 and 0x21.
bool isOnlineReply(std::uint8_t code) {
    return code != 0x10 && code != 0x11 && code != 0x12 && code != 0x13 && code != 0x1A && code != 0x20 &&
           code != 0x21;
}

// On TCP the codes 0x11, 0x20, 0x21 and those outside the protocol do not
// count as the reply to the message in flight.
bool setsTcpReplyStatus(std::uint8_t code) {
    return code == 0x10 || (code >= 0x12 && code <= 0x1F) || (code >= 0x22 && code <= 0x25);
}

bool isMemoryCode(std::uint8_t code) {
    return code == codeOf(RequestCode::ReadMemory) || code == codeOf(RequestCode::WriteMemory) ||
           code == codeOf(RequestCode::WriteEventCodes);
}

} // namespace

SessionEngine::SessionEngine(const Clock& clock, Transport& transport, SessionListener& listener)
    : clock_(clock), transport_(transport), listener_(listener) {}

SessionEngine::~SessionEngine() = default;

void SessionEngine::start(const SessionConfig& config) {
    config_ = config;
    link_ = LinkState{};
    serialReceiver_.reset();
    tcpReceiver_.reset();
    if (tcp())
        tcpReceiver_ = std::make_unique<TcpReceiver>(link_, static_cast<FrameListener&>(*this));
    else
        serialReceiver_ = std::make_unique<SerialReceiver>(link_, static_cast<FrameListener&>(*this));
    replyQueue_.resetWriter();
    walk_.reset();

    connected_ = true;
    linkOpen_ = true;
    sessionStarted_ = true;
    onlineAllowed_ = false;
    inactivityIntervalMs_ = tcp() ? kTcpInactivityMs : kSerialInactivityMs;
    replyTimeoutMs_ = 0;
    const std::int64_t now = clock_.nowMs();
    sessionDeadline_ = config.maxConnectionMs > 0 ? now + config.maxConnectionMs : 0;
    authCode_ = 0;
    inactivityDeadline_ = now + inactivityIntervalMs_;
    state_ = config.callBackExpected ? state::PasswordDue : state::RefreshDue;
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
    if (tcpReceiver_)
        tcpReceiver_->receive(chunk);
    else if (serialReceiver_)
        serialReceiver_->receive(chunk);
    pump();
}

void SessionEngine::onTransportClosed() {
    // The far end may close first while the link waits to close it (after a
    // hang-up): the link is closed all the same.
    const bool closeWasDue = closeDueAt_ != 0;
    closeDueAt_ = 0;
    const bool wasConnected = connected_;
    connected_ = false;
    if (state_ != state::None)
        pump();
    else if (wasConnected || closeWasDue)
        listener_.linkClosed();
}

void SessionEngine::tick() {
    if (closeDueAt_ != 0 && clock_.nowMs() >= closeDueAt_) closeTransportNow();
    pump();
}

void SessionEngine::disconnect() {
    if (state_ != state::None) {
        state_ = state::None;
        pump();
    } else {
        cancelConnection();
        setStatus(lookup("Desconectado"));
    }
}

void SessionEngine::endSession() {
    if (state_ == state::None) return;
    sendBlock(link::hangUp());
    state_ = state::None;
    pump();
}

bool SessionEngine::sendOnlineRequest(const QByteArray& message) {
    if (message.size() < 2 || (state_ != state::Idle && state_ != state::OnlinePending)) return false;
    const auto command = static_cast<std::uint8_t>(message[1]);
    if (isOnlineRequest(command)) state_ = state::OnlinePending;
    sendBlock(message);
    return true;
}

bool SessionEngine::requestPartition(std::uint8_t marker, PartitionTarget* target) {
    if (state_ != state::Idle && state_ != state::OnlinePending) return false;
    const PartitionRead read = partitionRequest(config_.model, marker);
    partitionMarker_ = read.marker;
    partitionTarget_ = target;
    partitionPending_ = true;
    state_ = state::OnlinePending;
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
        state_ = static_cast<std::uint8_t>(SessionEnd::MaxTimeReached);
    }
    if (state_ == state::Idle) runRequestedAction();
    step();
    if (state_ & 0x80) {
        showFinalState(state_);
        state_ = state::None;
    }
    // Keep-alive, only between exchanges: while the online page polls, its own
    // requests keep the link alive.
    if (state_ == state::Idle && inactivityDeadline_ != 0 && !isTransferAction(action_) &&
        now >= inactivityDeadline_) {
        if (onlineAllowed_)
            inactivityDeadline_ = now + inactivityIntervalMs_;
        else
            state_ = state::RefreshDue;
    }
    if (!connected_) state_ = state::None;
    if (state_ == state::None) {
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
        state_ = state::RefreshSent;
        break;
    case codeOf(RequestCode::Password):
        state_ = state::PasswordSent;
        break;
    case codeOf(RequestCode::ReadMemory):
        state_ = partitionPending_ ? state::OnlinePending : state::ReadSent;
        break;
    case codeOf(RequestCode::WriteMemory):
    case codeOf(RequestCode::WriteEventCodes):
        state_ = state::WriteSent;
        break;
    default:
        state_ = state::OnlinePending;
        break;
    }
    retransmit();
}

// Replies that come but never answer what was asked (a password code 0, a
// panel that answers every poll with a refresh reply, junk) do not hold the
// session: without progress for three reply time-outs it ends as if silent.
void SessionEngine::checkProgress() {
    if (waitingSince_ == 0 || (state_ & 0x80) || state_ == state::None) return;
    if (clock_.nowMs() - waitingSince_ < kNoProgressTimeouts * replyTimeoutFor(link_.lastCommand())) return;
    endWith(SessionEnd::NoAnswer);
}

void SessionEngine::endWith(SessionEnd reason) {
    sendBlock(link::hangUp());
    link_.awaitingReply = false;
    waitingSince_ = 0;
    state_ = static_cast<std::uint8_t>(reason);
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
    case state::OnlinePending:
        if (handled) state_ = state::Idle;
        break;
    case state::RefreshDue:
        sendRefresh();
        break;
    case state::PasswordDue:
        sendPassword();
        break;
    case state::RefreshSent:
    case state::PasswordSent:
    case state::ReadSent:
    case state::WriteSent:
        if (link_.replyClass == ReplyClass::Accepted) state_ = static_cast<std::uint8_t>(state_ + 16);
        break;
    case state::RefreshAccepted:
        if (!handled) break;
        // Answered in order after every earlier request: no memory reply is due any more.
        memoryRepliesDue_ = 0;
        if (authCode_ == 0) {
            state_ = state::PasswordDue;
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
        state_ = state::Idle;
        if (downloadDone_) transferCompleted(false);
        if (uploadDone_) transferCompleted(true);
        break;
    case state::PasswordAccepted:
        if (!handled) break;
        switch (authCode_) {
        case 0:
            break;
        case kAuthConnected:
            setStatus(lookup("Conectado"));
            state_ = state::Idle;
            listener_.actionCompleted();
            break;
        case kAuthCallBack:
            state_ = static_cast<std::uint8_t>(SessionEnd::CallBack);
            break;
        case kAuthWrongPassword:
            state_ = static_cast<std::uint8_t>(SessionEnd::WrongPassword);
            break;
        case kAuthNeedUpdate:
            state_ = static_cast<std::uint8_t>(SessionEnd::NeedUpdate);
            break;
        default:
            state_ = static_cast<std::uint8_t>(SessionEnd::UnknownAuthentication);
            break;
        }
        break;
    case state::ReadAnswered:
    case state::WriteAnswered:
        // Only the block's own reply, taken while it waited, moves the walk on.
        if (!walk_ || !walk_->answered()) break;
        walk_->next();
        if (walk_->done()) {
            (state_ == state::ReadAnswered ? downloadDone_ : uploadDone_) = true;
            state_ = state::RefreshDue;
        } else if (tryNumber_ > 1) {
            // Replies carry no address: a late answer to the first transmission
            // of this block would be taken for the next block's. A refresh,
            // answered in order after all of them, flushes them out first.
            resyncing_ = true;
            state_ = state::RefreshDue;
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
    inactivityDeadline_ = now + inactivityIntervalMs_;
    link_.setLastCommand(command);
    lastFrame_ =
        tcp() ? networkFrame(Message(command, message.mid(2))) : panelFrame(Message(command, message.mid(2)));
    tryNumber_ = 1;
    if (waitingSince_ == 0) waitingSince_ = now;
    openStatusWindowFor(command);
    log(QStringLiteral("TX"), lastFrame_, tcp() ? kNetworkMarker : command);
    transmit();
}

void SessionEngine::retransmit() {
    inactivityDeadline_ = clock_.nowMs() + inactivityIntervalMs_;
    ++tryNumber_;
    openStatusWindowFor(link_.lastCommand());
    log(QStringLiteral("TX TENTATIVA %1").arg(tryNumber_), lastFrame_,
        tcp() ? kNetworkMarker : link_.lastCommand());
    transmit();
}

void SessionEngine::transmit() {
    link_.receivePosition = 0;
    link_.replyClass = ReplyClass::Pending;
    link_.replyStatus = ReplyStatus::None;
    replyTimeoutMs_ = replyTimeoutFor(link_.lastCommand());
    sendTime_ = clock_.nowMs();
    link_.awaitingReply = true;
    if (transferRunning_ && isMemoryCode(link_.lastCommand())) {
        lastMemoryCommand_ = link_.lastCommand();
        ++memoryRepliesDue_;
    }
    transport_.write(lastFrame_);
}

std::int64_t SessionEngine::replyTimeoutFor(std::uint8_t command) const {
    if (config_.replyTimeoutOverrideMs) return *config_.replyTimeoutOverrideMs;
    if (!tcp()) return kSerialReplyTimeoutMs;
    if (command == codeOf(RequestCode::StatusFunction))
        return config_.relayPathCode < kRelayPathCodeDirect ? config_.timeout19Ms : kMenuReplyTimeoutMs;
    return kTcpReplyTimeoutMs;
}

void SessionEngine::openStatusWindowFor(std::uint8_t command) {
    if (opensStatusWindow(command)) statusWindowEnd_ = clock_.nowMs() + kStatusWindowMs;
}

void SessionEngine::sendRefresh() {
    state_ = state::RefreshSent;
    sendBlock(refreshRequest());
}

void SessionEngine::sendPassword() {
    authCode_ = 0;
    const std::optional<QByteArray> request = passwordRequest(config_.remotePassword);
    if (!request) {
        // A stored password that is not six digits can never open the panel.
        state_ = static_cast<std::uint8_t>(SessionEnd::WrongPassword);
        return;
    }
    state_ = state::PasswordSent;
    sendBlock(*request);
}

// ---------------------------------------------------------------- transfers

void SessionEngine::startTransfer() {
    inactivityDeadline_ = clock_.nowMs() + inactivityIntervalMs_;
    // A partition read whose reply never came must not take a block's reply.
    partitionPending_ = false;
    TransferSetup setup;
    setup.action = static_cast<TransferAction>(action_);
    const bool configuration =
        action_ == RequestedAction::DownloadConfiguration || action_ == RequestedAction::UploadConfiguration;
    setup.tabIndex = configuration ? tabIndex_ : 0;
    setup.model = config_.model;
    setup.firmware = config_.firmware;
    setup.tcp = tcp();
    setup.stopAtZeroBlock = config_.stopAtZeroBlock;
    walk_ = std::make_unique<TransferWalk>(setup, images_);
    transferRunning_ = true;
    memoryRepliesDue_ = 0;
    setStatus(walk_->statusText());
    reportProgress();
    sendTransferRequest();
}

void SessionEngine::sendTransferRequest() {
    const TransferRequest& request = walk_->request();
    switch (request.kind) {
    case TransferRequest::Kind::Read:
        state_ = state::ReadSent;
        sendBlock(request.message);
        break;
    case TransferRequest::Kind::Write:
        state_ = state::WriteSent;
        sendBlock(request.message);
        break;
    case TransferRequest::Kind::Refused:
        state_ = static_cast<std::uint8_t>(SessionEnd::UploadFailed);
        break;
    case TransferRequest::Kind::Done:
        (walk_->isUpload() ? uploadDone_ : downloadDone_) = true;
        state_ = state::RefreshDue;
        break;
    }
}

void SessionEngine::transferCompleted(bool upload) {
    (upload ? uploadDone_ : downloadDone_) = false;
    transferRunning_ = false;
    reportProgress();
    setStatus(upload ? lookup("Transmissão concluída") : lookup("Recepção concluída"));
    action_ = RequestedAction::Connect;
    state_ = state::Idle;
    listener_.actionCompleted();
}

void SessionEngine::reportProgress() {
    if (!walk_) return;
    listener_.progressChanged(std::min(walk_->bytesDone(), walk_->totalBytes()), walk_->totalBytes());
}

bool SessionEngine::transferBlockInFlight() const {
    return walk_ && (state_ == state::ReadSent || state_ == state::WriteSent ||
                     state_ == state::ReadAnswered || state_ == state::WriteAnswered);
}

// ---------------------------------------------------------------- receiving

void SessionEngine::onValidMessage(const WorkBuffer& message) {
    const std::uint8_t command = message[1];
    const std::uint8_t last = link_.lastCommand();
    const std::uint8_t replyCode = command & 0x7F;
    const bool wasAwaiting = link_.awaitingReply;
    link_.awaitingReply = false;

    // Only the answer to the password carries the authentication code: a
    // stray frame later must not undo the authentication.
    if (state_ == state::PasswordSent || state_ == state::PasswordAccepted) {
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
    if (transferRunning_ && (command & kReplyBit) && isMemoryCode(replyCode)) {
        takeMemoryReply(reply, wasAwaiting);
        return;
    }

    const bool handle = tcp() ? replyCode >= 0x10 && replyCode <= 0x25
                              : command == (last | kReplyBit) && last >= 0x12 && last <= 0x25;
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
    const bool refreshStep = state_ == state::RefreshSent || state_ == state::RefreshAccepted;
    bool isTheReply = !transferBlockInFlight() && (!tcp() || setsTcpReplyStatus(replyCode));
    if (refreshStep)
        isTheReply = tcp() ? replyCode == codeOf(RequestCode::Refresh) : !isMemoryCode(replyCode);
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

void SessionEngine::log(const QString& name, const QByteArray& frame, std::uint8_t code) {
    if (!log_) return;
    log_->record(name,
                 std::span(reinterpret_cast<const std::uint8_t*>(frame.constData()),
                           static_cast<std::size_t>(frame.size())),
                 0, false, code);
}

// ---------------------------------------------------------------- ending

void SessionEngine::showFinalState(std::uint8_t finalState) {
    const auto reason = static_cast<SessionEnd>(finalState);
    if (reason == SessionEnd::CallBack)
        listener_.statusChanged(sessionEndStatusText(reason));
    else
        setStatus(sessionEndStatusText(reason));
    if (const auto message = sessionEndMessage(reason, config_.kind == LinkKind::Modem))
        listener_.showMessage(*message);
    if (reason == SessionEnd::CallBack) listener_.statusChanged(lookup("Aguardando contato (call back) da central"));
    listener_.sessionFailed(reason);
    if (connected_) {
        const bool maxTimeReached = reason == SessionEnd::MaxTimeReached;
        listener_.monitoringEnded(maxTimeReached);
        if (maxTimeReached && tcp())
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
    state_ = state::None;
    sessionStarted_ = false;
    link_.awaitingReply = false;
    if (!reason.isEmpty())
        listener_.statusChanged(statusLine(statusText_) +
                                QStringLiteral(" (") + reason + QChar(')'));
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
