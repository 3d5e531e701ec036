/*
 * Sends the handshake's relay requests over the transport, keeps the last one for retries, and
 * times the wait for each answer against the clock. Incoming bytes go to the TCP receiver, which
 * is built over the same link state with this channel as its listener. Every request goes through
 * transmit: send starts try 1 and resend only raises the try number. The caller polls
 * takeReplyTimeout to learn, just once, that a wait has run out.
 */
#include "link/relay_channel.h"

#include "link/command_set.h"
#include "link/frames.h"

namespace vxp::link {

RelayChannel::RelayChannel(const Clock& clock, Transport& transport) : clock_(clock), transport_(transport) {
    // The constructor resets so that relayAnswerWanted already holds before the first bytes
    // arrive.
    reset();
}

void RelayChannel::reset() {
    link_ = LinkState{};
    // A new LinkState clears this flag, so it is set again after each reset.
    link_.relayAnswerWanted = true;
    lastFrame_.clear();
    tryNumber_ = 0;
    sendTime_ = 0;
    replyTimeoutMs_ = 0;
}

void RelayChannel::send(const QByteArray& frame, std::int64_t replyTimeoutMs) {
    // The command byte follows the count byte; for 02 E0 01 <check> this reads 0xE0. The frame
    // needs at least two bytes.
    const auto command = static_cast<std::uint8_t>(frame.at(1));
    link_.setLastCommand(command);
    lastFrame_ = frame;
    tryNumber_ = 1;
    log(QStringLiteral("TX"), frame, command);
    transmit(replyTimeoutMs);
}

// This repeats the frame and command kept by send. The first resend after send is logged as "TX
// TENTATIVA 2".
void RelayChannel::resend(std::int64_t replyTimeoutMs) {
    ++tryNumber_;
    log(QStringLiteral("TX TENTATIVA %1").arg(tryNumber_), lastFrame_, link_.lastCommand());
    transmit(replyTimeoutMs);
}

// Every request waits for a fresh answer: whatever came before it counts no more.
void RelayChannel::transmit(std::int64_t replyTimeoutMs) {
    link_.receivePosition = 0;
    link_.replyClass = ReplyClass::Pending;
    link_.replyStatus = ReplyStatus::None;
    link_.relayResult = kNoRelayResult;
    replyTimeoutMs_ = replyTimeoutMs;
    // The wait is timed from the latest try, not from the first send.
    sendTime_ = clock_.nowMs();
    link_.awaitingReply = true;
    // With the transport closed nothing is written, but the wait still runs and will time out.
    if (transport_.isOpen()) transport_.write(lastFrame_);
}

void RelayChannel::sendHangUp() {
    // The hang-up is neither kept as lastFrame_ nor waited for, so a later resend repeats the
    // earlier request.
    const QByteArray frame = networkFrame(Message(static_cast<std::uint8_t>(RequestCode::HangUp)));
    log(QStringLiteral("TX"), frame, kNetworkMarker);
    if (transport_.isOpen()) transport_.write(frame);
}

void RelayChannel::receive(QByteArrayView chunk) {
    receiver_.receive(chunk);
}

bool RelayChannel::takeReplyTimeout() {
    // Sent at 1000 with a 5000 ms wait, this is false at 5999 and true at 6000. After that it
    // stays false until the next transmit.
    if (!link_.awaitingReply || clock_.nowMs() - sendTime_ < replyTimeoutMs_) return false;
    link_.awaitingReply = false;
    return true;
}

void RelayChannel::onLogRecord(const ConnectionLogRecord& record) {
    if (log_) log_->record(record.name, record.bytes, record.crc, record.hasCrc, record.code);
}

void RelayChannel::log(const QString& name, const QByteArray& frame, std::uint8_t code) {
    if (!log_) return;
    // Outgoing frames are logged as raw bytes without a CRC.
    log_->record(name,
                 std::span(reinterpret_cast<const std::uint8_t*>(frame.constData()),
                           static_cast<std::size_t>(frame.size())),
                 0, false, code);
}

} // namespace vxp::link
