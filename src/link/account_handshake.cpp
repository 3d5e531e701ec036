#include "link/account_handshake.h"

#include "catalog/language.h"
#include "link/relay_requests.h"
#include "link/session_end_texts.h"

#include <tuple>

namespace vxp::link {

using catalog::lookup;

namespace {

constexpr int kMaxTransmissions = 3;
// Each turn either changes something or the pump stops; this only guards.
constexpr int kMaxTurnsPerPump = 64;

constexpr std::uint8_t finalState(SessionEnd end) {
    return static_cast<std::uint8_t>(end);
}

constexpr bool isFinalState(std::uint8_t state) {
    return state >= 0x80 && state != account_state::Linked;
}

} // namespace

AccountHandshake::AccountHandshake(const Clock& clock, Transport& transport, RelayHandshakeListener& listener)
    : transport_(transport), listener_(listener), channel_(clock, transport) {}

void AccountHandshake::start(const AccountHandshakeConfig& config) {
    config_ = config;
    channel_.reset();
    pathCode_ = kFirstPathCode;
    state_ = account_state::Starting;
    peerClosed_ = false;
    running_ = true;
    pump();
}

void AccountHandshake::onBytesReceived(QByteArrayView chunk) {
    if (!running_) return;
    channel_.receive(chunk);
    pump();
}

void AccountHandshake::onTransportClosed() {
    peerClosed_ = true;
    pump();
}

void AccountHandshake::tick() {
    pump();
}

void AccountHandshake::pump() {
    if (pumping_ || !running_) return;
    pumping_ = true;
    for (int turn = 0; turn < kMaxTurnsPerPump && running_; ++turn) {
        const auto before = std::make_tuple(state_, channel_.tryNumber(), pathCode_);
        loopTurn();
        if (before == std::make_tuple(state_, channel_.tryNumber(), pathCode_)) break;
    }
    pumping_ = false;
}

void AccountHandshake::loopTurn() {
    if (channel_.takeReplyTimeout())
        state_ = channel_.tryNumber() >= kMaxTransmissions ? finalState(SessionEnd::NoAnswer)
                                                           : account_state::ReplyTimedOut;
    step();
    if (state_ == account_state::Linked) {
        running_ = false;
        listener_.linked(pathCode_);
        return;
    }
    if (isFinalState(state_)) {
        setStatus(sessionEndStatusText(static_cast<SessionEnd>(state_)));
        finish();
        return;
    }
    if (peerClosed_ || !transport_.isOpen()) state_ = account_state::None;
    if (state_ == account_state::None) finish();
}

void AccountHandshake::step() {
    const LinkState& link = channel_.link();
    const std::uint8_t result = link.relayResult;
    const bool failedFrame = result == kNoRelayResult && link.replyStatus == ReplyStatus::CrcFailed;
    const auto is = [result](RelayResult r) { return result == static_cast<std::uint8_t>(r); };

    switch (state_) {
    case account_state::ReplyTimedOut:
        retransmit();
        break;
    case account_state::Starting:
        setStatus(lookup("Verificando conta"));
        sendRequest(account_state::IdentificationSent, applicationIdRequest());
        break;
    case account_state::IdentificationSent:
        if (is(RelayResult::Accepted))
            sendVerify();
        else if (is(RelayResult::Refused))
            state_ = finalState(SessionEnd::ReceiverRefused);
        else if (failedFrame)
            onFailedFrame(finalState(SessionEnd::UnexpectedReply));
        break;
    case account_state::VerifySent:
        if (is(RelayResult::Accepted)) {
            sendRequest(account_state::SetLinkSent, setLinkRequest(pathCode_, config_.account));
        } else if (is(RelayResult::AlreadyLinked)) {
            state_ = finalState(SessionEnd::AccountAlreadyConnected);
        } else if (is(RelayResult::Refused)) {
            // Not connected on this path: ask again on the next one.
            if (pathCode_ < kLastPathCode) {
                ++pathCode_;
                sendVerify();
            } else {
                state_ = finalState(SessionEnd::AccountNotConnected);
            }
        } else if (failedFrame) {
            onFailedFrame(finalState(SessionEnd::NoAnswer));
        }
        break;
    case account_state::SetLinkSent:
        if (is(RelayResult::Accepted)) {
            if (config_.sendCompanyCode)
                sendRequest(account_state::CompanyCodeSent, companyCodeRequest(config_.companyCode));
            else
                state_ = account_state::Linked;
        } else if (is(RelayResult::Refused)) {
            state_ = finalState(SessionEnd::PanelUnreachable);
        } else if (failedFrame) {
            onFailedFrame(finalState(SessionEnd::NoAnswer));
        }
        break;
    case account_state::CompanyCodeSent:
        if (is(RelayResult::Accepted))
            state_ = account_state::Linked;
        else if (is(RelayResult::Refused))
            state_ = finalState(SessionEnd::ReceiverRefused);
        else if (failedFrame)
            state_ = finalState(SessionEnd::NoAnswer);
        break;
    default:
        break;
    }
}

// Back to waiting for the answer to the request in flight, which goes out
// again. The company code is not sent twice: a late answer to it ends the
// handshake.
void AccountHandshake::retransmit() {
    switch (static_cast<RelayCommand>(channel_.link().lastCommand())) {
    case RelayCommand::ApplicationId:
        state_ = account_state::IdentificationSent;
        break;
    case RelayCommand::AccountVerify:
        state_ = account_state::VerifySent;
        break;
    case RelayCommand::SetLink:
        state_ = account_state::SetLinkSent;
        break;
    default:
        state_ = account_state::None;
        return;
    }
    channel_.resend(kRelayRetransmitTimeoutMs);
}

void AccountHandshake::onFailedFrame(std::uint8_t finalAfterLastTry) {
    state_ = channel_.tryNumber() >= kMaxTransmissions ? finalAfterLastTry : account_state::ReplyTimedOut;
}

void AccountHandshake::sendRequest(std::uint8_t nextState, const QByteArray& frame) {
    state_ = nextState;
    channel_.send(frame, kRelayReplyTimeoutMs);
}

void AccountHandshake::sendVerify() {
    sendRequest(account_state::VerifySent, accountVerifyRequest(pathCode_, config_.account));
}

// Every end without a link: the panel is told to hang up, and the operator
// why the receiver gave no link where the final state has not said it already.
// An account already in use closes with its own text, not with "no answer",
// which would send the operator looking for a fault that is not there.
void AccountHandshake::finish() {
    running_ = false;
    const std::uint8_t endState = state_;
    channel_.sendHangUp();
    if (endState == finalState(SessionEnd::AccountAlreadyConnected))
        setStatus(lookup("Já existe uma conexão para esta conta"));
    else if (endState != finalState(SessionEnd::AccountNotConnected) &&
             endState != finalState(SessionEnd::PanelUnreachable))
        setStatus(lookup("Não recebeu resposta do Receptor IP"));
    state_ = account_state::None;
    listener_.failed(isFinalState(endState) ? std::optional(static_cast<SessionEnd>(endState)) : std::nullopt,
                     statusText_);
}

void AccountHandshake::setStatus(const QString& text) {
    statusText_ = text;
    listener_.statusChanged(statusLine(text));
}

} // namespace vxp::link
