#pragma once
// The TCP link to an IP receiver or the cloud relay while a handshake runs:
// sends relay requests (and their retransmissions), cuts the relay's answers
// out of the byte stream, keeps the reply time-out, and writes each frame to
// the connection log. Panel messages that come before the link is made are
// not answers to anything here and are ignored.
#include "link/clock.h"
#include "link/connection_log.h"
#include "link/frame_listener.h"
#include "link/link_state.h"
#include "link/tcp_receiver.h"
#include "link/transport.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace vxp::link {

class RelayChannel final : private FrameListener {
  public:
    RelayChannel(const Clock& clock, Transport& transport);

    // Connection log of the link; null for none. Must outlive the channel's use.
    void setLog(ConnectionLog* log) { log_ = log; }
    // Forgets everything about an earlier handshake.
    void reset();

    // Sends a relay frame (command at offset 1) as a new request: try 1, no
    // answer yet, waiting up to replyTimeoutMs.
    void send(const QByteArray& frame, std::int64_t replyTimeoutMs);
    // The same frame again as the next try.
    void resend(std::int64_t replyTimeoutMs);
    // The panel's hang-up command as a network frame, through the relay to the panel.
    void sendHangUp();

    void receive(QByteArrayView chunk);
    // True once, when the reply time has run out; the wait then stops.
    bool takeReplyTimeout();

    const LinkState& link() const { return link_; }
    LinkState& link() { return link_; }
    int tryNumber() const { return tryNumber_; }

  private:
    // FrameListener
    void onValidMessage(const WorkBuffer&) override {}
    void onSerialStatusReply(const SerialStatusReply&) override {}
    void onCloudAcknowledged() override {}
    bool isWaitingRefreshAcceptance() const override { return false; }
    void onLogRecord(const ConnectionLogRecord& record) override;

    void transmit(std::int64_t replyTimeoutMs);
    void log(const QString& name, const QByteArray& frame, std::uint8_t code);

    const Clock& clock_;
    Transport& transport_;
    ConnectionLog* log_ = nullptr;
    LinkState link_;
    TcpReceiver receiver_{link_, *this};
    QByteArray lastFrame_;
    int tryNumber_ = 0;
    std::int64_t sendTime_ = 0;
    std::int64_t replyTimeoutMs_ = 0;
};

} // namespace vxp::link
