#include "link/account_handshake.h"

#include "catalog/language.h"
#include "link/relay_requests.h"
#include "link/session_end_texts.h"

#include <tuple>
#include <utility>

namespace vxp::link {

using catalog::lookup;

namespace {

constexpr int kMaxTransmissions = 3;
// Each turn either changes something or the pump stops; this only guards.
constexpr int kMaxTurnsPerPump = 64;

} // namespace

AccountHandshake::AccountHandshake(const Clock& clock, Transport& transport, RelayHandshakeListener& listener)
    : transport_(transport), listener_(listener), channel_(clock, transport) {}

void AccountHandshake::start(const AccountHandshakeConfig& config) {
    config_ = config;
    channel_.reset();
    pathCode_ = kFirstPathCode;
    state_ = AccountState::Starting;
    end_.reset();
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
    if (channel_.takeReplyTimeout()) onFailedFrame(SessionEnd::NoAnswer);
    if (!end_) step();
    if (state_ == AccountState::Linked) {
        running_ = false;
        listener_.linked(pathCode_);
        return;
    }
    if (end_) {
        setStatus(sessionEndStatusText(*end_));
        finish();
        return;
    }
    if (peerClosed_ || !transport_.isOpen()) state_ = AccountState::None;
    if (state_ == AccountState::None) finish();
}

void AccountHandshake::step() {
    const LinkState& link = channel_.link();
    const std::uint8_t result = link.relayResult;
    const bool failedFrame = result == kNoRelayResult && link.replyStatus == ReplyStatus::CrcFailed;
    const auto is = [result](RelayResult r) { return result == static_cast<std::uint8_t>(r); };

    switch (state_) {
    case AccountState::ReplyTimedOut:
        retransmit();
        break;
    case AccountState::Starting:
        setStatus(lookup("Verificando conta"));
        sendRequest(AccountState::IdentificationSent, applicationIdRequest());
        break;
    case AccountState::IdentificationSent:
        if (is(RelayResult::Accepted))
            sendVerify();
        else if (is(RelayResult::Refused))
            end_ = SessionEnd::ReceiverRefused;
        else if (failedFrame)
            onFailedFrame(SessionEnd::UnexpectedReply);
        break;
    case AccountState::VerifySent:
        if (is(RelayResult::Accepted)) {
            sendRequest(AccountState::SetLinkSent, setLinkRequest(pathCode_, config_.account));
        } else if (is(RelayResult::AlreadyLinked)) {
            end_ = SessionEnd::AccountAlreadyConnected;
        } else if (is(RelayResult::Refused)) {
            // Not connected on this path: ask again on the next one.
            if (pathCode_ < kLastPathCode) {
                ++pathCode_;
                sendVerify();
            } else {
                end_ = SessionEnd::AccountNotConnected;
            }
        } else if (failedFrame) {
            onFailedFrame(SessionEnd::NoAnswer);
        }
        break;
    case AccountState::SetLinkSent:
        if (is(RelayResult::Accepted)) {
            if (config_.sendCompanyCode)
                sendRequest(AccountState::CompanyCodeSent, companyCodeRequest(config_.companyCode));
            else
                state_ = AccountState::Linked;
        } else if (is(RelayResult::Refused)) {
            end_ = SessionEnd::PanelUnreachable;
        } else if (failedFrame) {
            onFailedFrame(SessionEnd::NoAnswer);
        }
        break;
    case AccountState::CompanyCodeSent:
        if (is(RelayResult::Accepted))
            state_ = AccountState::Linked;
        else if (is(RelayResult::Refused))
            end_ = SessionEnd::ReceiverRefused;
        else if (failedFrame)
            end_ = SessionEnd::NoAnswer;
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
        state_ = AccountState::IdentificationSent;
        break;
    case RelayCommand::AccountVerify:
        state_ = AccountState::VerifySent;
        break;
    case RelayCommand::SetLink:
        state_ = AccountState::SetLinkSent;
        break;
    default:
        state_ = AccountState::None;
        return;
    }
    channel_.resend(kRelayRetransmitTimeoutMs);
}

// A reply that did not come, or came broken: the request goes out again,
// unless it has had its tries.
void AccountHandshake::onFailedFrame(SessionEnd endAfterLastTry) {
    if (channel_.tryNumber() >= kMaxTransmissions)
        end_ = endAfterLastTry;
    else
        state_ = AccountState::ReplyTimedOut;
}

void AccountHandshake::sendRequest(AccountState nextState, const QByteArray& frame) {
    state_ = nextState;
    channel_.send(frame, kRelayReplyTimeoutMs);
}

void AccountHandshake::sendVerify() {
    sendRequest(AccountState::VerifySent, accountVerifyRequest(pathCode_, config_.account));
}

// Every end without a link: the panel is told to hang up, and the operator
// why the receiver gave no link where the final state has not said it already.
// An account already in use closes with its own text, not with "no answer",
// which would send the operator looking for a fault that is not there.
void AccountHandshake::finish() {
    running_ = false;
    const std::optional<SessionEnd> end = std::exchange(end_, std::nullopt);
    channel_.sendHangUp();
    if (end == SessionEnd::AccountAlreadyConnected)
        setStatus(lookup("Já existe uma conexão para esta conta"));
    else if (end != SessionEnd::AccountNotConnected && end != SessionEnd::PanelUnreachable)
        setStatus(lookup("Não recebeu resposta do Receptor IP"));
    state_ = AccountState::None;
    listener_.failed(end, statusText_);
}

void AccountHandshake::setStatus(const QString& text) {
    statusText_ = text;
    listener_.statusChanged(statusLine(text));
}

} // namespace vxp::link
