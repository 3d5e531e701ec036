#pragma once
// The handshake with an IP receiver before a panel session: identify the
// application (0xE0), verify the panel's account (0xE3, walking the path
// codes 'E'..'H' while the account is not connected), ask the receiver to
// join the two connections (0xE4) and, when the client asks for it, send the
// monitoring-company code (0xEA). Then the session runs over the same socket.
//
// Like the session engine it is driven by bytes received, the transport
// closing and tick() (every 100 ms) for the reply time-outs; all time comes
// from the Clock. A request goes out again when its answer is late (40 s for
// the first transmission, 20 s for the next) or fails its checks, three
// transmissions at most. Every end without a link sends the panel's hang-up
// command through the relay.
#include "link/clock.h"
#include "link/connection_log.h"
#include "link/relay_channel.h"
#include "link/relay_handshake_listener.h"
#include "link/transport.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace vxp::link {

struct AccountHandshakeConfig {
    std::uint16_t account = 0;    // ORX_CONNCONTA, sent as four hexadecimal digits
    bool sendCompanyCode = false; // ORX_ENVCODEMPMON is 1
    QString companyCode;          // ORX_CODEMPRMON, up to five characters
};

// Handshake states; a handshake that fails ends with a SessionEnd instead.
enum class AccountState : std::uint8_t {
    None = 0,
    ReplyTimedOut = 2,
    Starting = 65,
    IdentificationSent = 66,
    VerifySent = 67,
    SetLinkSent = 68,
    CompanyCodeSent = 69,
    Linked = 127,
};

inline constexpr std::int64_t kRelayReplyTimeoutMs = 40'000;
inline constexpr std::int64_t kRelayRetransmitTimeoutMs = 20'000;

class AccountHandshake {
  public:
    AccountHandshake(const Clock& clock, Transport& transport, RelayHandshakeListener& listener);

    void setLog(ConnectionLog* log) { channel_.setLog(log); }

    // The socket to the receiver is open: start with the identification.
    void start(const AccountHandshakeConfig& config);
    void onBytesReceived(QByteArrayView chunk);
    void onTransportClosed();
    void tick();

    bool running() const { return running_; }
    AccountState state() const { return state_; }
    std::uint8_t pathCode() const { return pathCode_; }
    int tryNumber() const { return channel_.tryNumber(); }

  private:
    void pump();
    void loopTurn();
    void step();
    void retransmit();
    void onFailedFrame(SessionEnd endAfterLastTry);
    void sendRequest(AccountState nextState, const QByteArray& frame);
    void sendVerify();
    void finish();
    void setStatus(const QString& text);

    Transport& transport_;
    RelayHandshakeListener& listener_;
    RelayChannel channel_;
    AccountHandshakeConfig config_;
    AccountState state_ = AccountState::None;
    // Set when the handshake fails; the loop turn reports it and stops.
    std::optional<SessionEnd> end_;
    std::uint8_t pathCode_ = 0;
    bool running_ = false;
    bool pumping_ = false;
    bool peerClosed_ = false;
    QString statusText_;
};

} // namespace vxp::link
