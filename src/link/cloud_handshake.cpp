/*
 * Runs the cloud handshake over a RelayChannel. start() resets the channel and sends the first
 * request. Received bytes go to the channel until it reports the relay's acknowledgement, and
 * tick() turns a reply time-out into a further attempt or a failure. Success and failure both
 * clear running_, so later bytes, closes and ticks are ignored and the listener hears exactly one
 * outcome.
 */
#include "link/cloud_handshake.h"
#include "link/session_end_texts.h"

#include "catalog/language.h"
#include "link/relay_requests.h"

namespace vxp::link {

using catalog::lookup;

namespace {

// The cloud link is not an IP receiver account: the session's menu time-out
// follows the Timeout19 setting.
constexpr int kCloudRelayPathCode = 0;

} // namespace

CloudHandshake::CloudHandshake(const Clock& clock, Transport& transport, RelayHandshakeListener& listener)
    : transport_(transport), listener_(listener), channel_(clock, transport) {}

void CloudHandshake::start(const CloudHandshakeConfig& config) {
    config_ = config;
    channel_.reset();
    attempt_ = 0;
    running_ = true;
    sendAttempt();
}

void CloudHandshake::onBytesReceived(QByteArrayView chunk) {
    if (!running_) return;
    channel_.receive(chunk);
    if (!channel_.link().cloudAckReceived) return;
    running_ = false;
    listener_.linked(kCloudRelayPathCode);
}

void CloudHandshake::onTransportClosed() {
    if (running_) fail();
}

void CloudHandshake::tick() {
    // Another attempt goes out only while the socket is still open. With the socket closed, the
    // handshake fails at once instead of waiting another 10 s for a reply that cannot come.
    if (!running_ || !channel_.takeReplyTimeout()) return;
    if (attempt_ < kCloudAttempts && transport_.isOpen())
        sendAttempt();
    else
        fail();
}

void CloudHandshake::sendAttempt() {
    ++attempt_;
    // attempt_ is incremented first, so the flag is true only for the first request.
    channel_.send(cloudLinkRequest(parseMacText(config_.macText), attempt_ == 1), kCloudAttemptWaitMs);
    channel_.link().cloudAckWanted = true;
    setStatus(lookup("Aguardando resposta de Norvalis Cloud"));
}

void CloudHandshake::fail() {
    running_ = false;
    channel_.link().cloudAckWanted = false;
    const QString text = lookup("Não recebeu resposta de Norvalis Cloud");
    setStatus(text);
    listener_.failed(std::nullopt, text);
}

void CloudHandshake::setStatus(const QString& text) {
    listener_.statusChanged(statusLine(text));
}

} // namespace vxp::link
