#pragma once
// One session with a panel: refresh, password, idle with keep-alive and a
// maximum connection time, transfers walked block by block, online requests
// with their reply queue, retransmission and every way a session ends.
//
// The engine is driven by three inputs: bytes received, the transport
// closing, and tick() (every 100 ms) for what is time-based. A reply is acted
// upon the moment it arrives and the next block leaves at once; the tick only
// watches time-outs, keep-alive, the maximum connection time and the delayed
// close. All time comes from the Clock, so a test advances it by hand.
//
// Choices made here, in plain words:
// - A frame that fails its CRC is sent again at once: no good frame follows it.
// - While a transfer block is in flight only its own reply completes it; any
//   other message (a stray, a short read reply, a serial status frame) leaves
//   the block waiting for its reply or its time-out, so no block is skipped
//   or filled with another's data. A retransmitted write stays a write.
// - One request, one reply: the walk moves on only in the answered states,
//   after the block took its own reply. A second copy of that reply before
//   the next block leaves is ignored; any other reply beyond the requests
//   sent ends the transfer with "Recebido resposta inesperada", since an
//   earlier block may have taken it for its own.
// - A session that gets no answer to what it asked for during three reply
//   time-outs ends with "Não recebeu resposta", also while the panel keeps
//   sending something else (junk, a password code 0, refresh replies to
//   status requests) and during transfers, where the maximum time does not
//   apply.
// - A message that does not count as the reply (on TCP the codes 0x11, 0x20,
//   0x21 and those outside 0x10-0x25) leaves the message in flight waiting,
//   so its time-out still runs instead of the session hanging.
// - Only the answer to the password sets the authentication code.
// - Keep-alive and the status-window wait act only while the session is idle;
//   a transfer asked for while a status reply is due waits for the window.
// - A partition read left unanswered is forgotten when a transfer starts.
// - A session started after a finished or failed transfer is a plain
//   connection: its keep-alive and maximum time apply.
// - The link reports linkClosed() once, also when the far end closes it
//   during the pause before the engine would have.
#include "catalog/model_catalog.h"
#include "link/clock.h"
#include "link/command_set.h"
#include "link/connection_log.h"
#include "link/frame_listener.h"
#include "link/link_kind.h"
#include "link/link_state.h"
#include "link/reply_queue.h"
#include "link/serial_receiver.h"
#include "link/session_listener.h"
#include "link/tcp_receiver.h"
#include "link/transfer_walk.h"
#include "link/transport.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace vxp::link {

struct SessionConfig {
    LinkKind kind = LinkKind::LanTcp;
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    QString remotePassword;                 // six digits
    std::int64_t maxConnectionMs = 600'000; // MDM_DURACAO minutes; 10 minutes when unknown
    std::int64_t timeout19Ms = 30'000;      // setting Timeout19
    int relayPathCode = 0;                  // account path code of an IP receiver link
    bool stopAtZeroBlock = false;           // setting BloqueiaBlocoZeroDispRF
    bool callBackExpected = false;          // start at the password step (the panel called back)
    // Diagnostics and tests only: one reply time-out for every command.
    std::optional<std::int64_t> replyTimeoutOverrideMs;
};

// Session states of the engine.
namespace state {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Idle = 1;
inline constexpr std::uint8_t ReplyTimedOut = 2;
inline constexpr std::uint8_t OnlinePending = 3;
inline constexpr std::uint8_t RefreshDue = 16;
inline constexpr std::uint8_t PasswordDue = 17;
inline constexpr std::uint8_t RefreshSent = 32;
inline constexpr std::uint8_t PasswordSent = 33;
inline constexpr std::uint8_t ReadSent = 34;
inline constexpr std::uint8_t WriteSent = 35;
inline constexpr std::uint8_t RefreshAccepted = 48;
inline constexpr std::uint8_t PasswordAccepted = 49;
inline constexpr std::uint8_t ReadAnswered = 50;
inline constexpr std::uint8_t WriteAnswered = 51;
} // namespace state

inline constexpr std::int64_t kStatusWindowMs = 10'000;
inline constexpr std::int64_t kSocketClosePauseMs = 500;

class SessionEngine final : private FrameListener {
  public:
    SessionEngine(const Clock& clock, Transport& transport, SessionListener& listener);
    ~SessionEngine() override;

    // The images transfers fill and send; they must outlive the session.
    void setImages(const TransferImages& images) { images_ = images; }
    // Connection log of this session; null for none. Must outlive the session.
    void setLog(ConnectionLog* log) { log_ = log; }

    // The transport is open: start the session (refresh, password, idle).
    void start(const SessionConfig& config);
    // What the operator asked for; a transfer starts once the session is idle.
    void requestAction(RequestedAction action, int tabIndex = 0);

    void onBytesReceived(QByteArrayView chunk);
    void onTransportClosed();
    void tick();

    // The "Desconecta" button: the session ends and the link closes.
    void disconnect();
    // Sends the hang-up command and ends the session.
    void endSession();
    // Ends the link at once; the reason, if any, follows the status line.
    void cancelConnection(const QString& reason = {});

    // Online requests (status, commands); only while idle or an online reply
    // is pending. False when the session cannot take a request now.
    bool sendOnlineRequest(const QByteArray& message);
    bool requestPartition(std::uint8_t marker, PartitionTarget* target);
    ReplyQueue& replyQueue() { return replyQueue_; }

    void setOnlineAllowed(bool allowed) { onlineAllowed_ = allowed; }
    bool onlineAllowed() const { return onlineAllowed_; }
    bool connected() const { return connected_; }
    bool sessionRunning() const { return state_ != state::None; }
    std::uint8_t sessionState() const { return state_; }
    std::uint8_t authenticationCode() const { return authCode_; }
    int tryNumber() const { return tryNumber_; }
    const LinkState& linkState() const { return link_; }
    const TransferWalk* transfer() const { return walk_.get(); }

  private:
    // FrameListener
    void onValidMessage(const WorkBuffer& message) override;
    void onSerialStatusReply(const SerialStatusReply& reply) override;
    void onCloudAcknowledged() override {}
    bool isWaitingRefreshAcceptance() const override { return state_ == state::RefreshSent; }
    void onLogRecord(const ConnectionLogRecord& record) override;

    bool tcp() const { return isTcpLink(config_.kind); }
    void pump();
    void loopTurn();
    void step();
    void checkReplyTimeout();
    void checkProgress();
    void endWith(SessionEnd reason);
    void runRequestedAction();
    void sendBlock(const QByteArray& message);
    void retransmit();
    void transmit();
    std::int64_t replyTimeoutFor(std::uint8_t command) const;
    void openStatusWindowFor(std::uint8_t command);
    void sendRefresh();
    void sendPassword();
    void startTransfer();
    void sendTransferRequest();
    void transferCompleted(bool upload);
    void reportProgress();
    void showFinalState(std::uint8_t finalState);
    void closeTransportNow();
    void setStatus(const QString& text);
    bool transferBlockInFlight() const;
    void queueReply(std::uint8_t tag, const WorkBuffer& message);
    void takeMemoryReply(QByteArrayView reply, bool wasAwaiting);
    void ignoreReply(std::uint8_t command, bool wasAwaiting);
    void markProgress();
    void log(const QString& name, const QByteArray& frame, std::uint8_t code);

    const Clock& clock_;
    Transport& transport_;
    SessionListener& listener_;
    ConnectionLog* log_ = nullptr;
    TransferImages images_;
    SessionConfig config_;

    LinkState link_;
    std::unique_ptr<SerialReceiver> serialReceiver_;
    std::unique_ptr<TcpReceiver> tcpReceiver_;
    ReplyQueue replyQueue_;
    std::unique_ptr<TransferWalk> walk_;

    std::uint8_t state_ = state::None;
    bool connected_ = false;
    bool sessionStarted_ = false;
    bool linkOpen_ = false; // from start() until the end of the link is logged
    bool onlineAllowed_ = false;
    bool pumping_ = false;
    std::uint8_t authCode_ = 0;
    RequestedAction action_ = RequestedAction::Connect;
    int tabIndex_ = 0;
    bool actionPending_ = false;
    bool downloadDone_ = false;
    bool uploadDone_ = false;
    bool partitionPending_ = false;
    std::uint8_t partitionMarker_ = 0;
    PartitionTarget* partitionTarget_ = nullptr;

    QByteArray lastFrame_;
    int tryNumber_ = 0;
    std::int64_t sendTime_ = 0;
    std::int64_t replyTimeoutMs_ = 0;
    std::int64_t inactivityIntervalMs_ = 20'000;
    std::int64_t inactivityDeadline_ = 0;
    std::int64_t sessionDeadline_ = 0;
    std::int64_t statusWindowEnd_ = 0;
    std::int64_t closeDueAt_ = 0;
    bool waitingStatusWindow_ = false;
    bool resyncing_ = false; // a refresh flushes late answers after a retried block
    bool transferRunning_ = false;
    std::uint8_t lastMemoryCommand_ = 0; // of the last read or write of the transfer sent
    int memoryRepliesDue_ = 0;           // its transmissions not answered yet
    QByteArray takenReply_;              // the reply the answered block took
    bool surplusReply_ = false;          // a reply came that nothing asked for
    std::int64_t waitingSince_ = 0;      // first send not answered yet; 0 = none
    QString statusText_;
};

} // namespace vxp::link
