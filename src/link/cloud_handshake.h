#pragma once
// The handshake with the cloud relay before a panel session: the panel is
// named by its MAC address (0xE5, channel 'E' on the first attempt, 'F' on
// the second) and the relay answers the single byte 0xFE once it has joined
// the two connections. Each attempt waits 10 s; two silent attempts end the
// handshake. Then the session runs over the same socket.
//
// Driven like the session engine: bytes received, the transport closing and
// tick() (every 100 ms), all time from the Clock.
#include "link/clock.h"
#include "link/connection_log.h"
#include "link/relay_channel.h"
#include "link/relay_handshake_listener.h"
#include "link/transport.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace vxp::link {

struct CloudHandshakeConfig {
    QString macText; // ORX_MAC, "00:1A:3F:FF:0B:C2"
};

inline constexpr std::int64_t kCloudAttemptWaitMs = 10'000;
inline constexpr int kCloudAttempts = 2;

class CloudHandshake {
  public:
    CloudHandshake(const Clock& clock, Transport& transport, RelayHandshakeListener& listener);

    void setLog(ConnectionLog* log) { channel_.setLog(log); }

    // The socket to the relay is open: send the first request.
    void start(const CloudHandshakeConfig& config);
    void onBytesReceived(QByteArrayView chunk);
    // The relay went away: nothing can answer any more.
    void onTransportClosed();
    void tick();

    bool running() const { return running_; }
    int attempt() const { return attempt_; }

  private:
    void sendAttempt();
    void fail();
    void setStatus(const QString& text);

    Transport& transport_;
    RelayHandshakeListener& listener_;
    RelayChannel channel_;
    CloudHandshakeConfig config_;
    int attempt_ = 0;
    bool running_ = false;
};

} // namespace vxp::link
