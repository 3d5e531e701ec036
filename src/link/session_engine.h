#pragma once
// One session with a panel: refresh, password, idle with keep-alive and a
// maximum connection time, transfers walked block by block, online requests
// with their reply queue, retransmission and every way a session ends.
//
// The engine is driven by three inputs: bytes received, the transport
// closing, and tick() (every 100 ms) for what is time-based. A reply is acted
// upon the moment it arrives and the next block leaves at once; the tick only
// watches time-outs, keep-alive, the maximum connection time and the delayed
// close. All time comes from the Clock, so a test advances it by hand. What
// differs between the TCP and the serial links (frames, receiver, which reply
// counts, time-outs) comes from the SessionFraming of the link kind.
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
#include "link/clock.h"
#include "link/command_set.h"
#include "link/connection_log.h"
#include "link/frame_listener.h"
#include "link/frame_receiver.h"
#include "link/link_kind.h"
#include "link/link_state.h"
#include "link/reply_queue.h"
#include "link/session_config.h"
#include "link/session_framing.h"
#include "link/session_listener.h"
#include "link/session_state.h"
#include "link/transfer_walk.h"
#include "link/transport.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace vxp::link {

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
    bool sessionRunning() const { return state_ != SessionState::None; }
    SessionState sessionState() const { return state_; }
    std::uint8_t authenticationCode() const { return authCode_; }
    int tryNumber() const { return tryNumber_; }
    const LinkState& linkState() const { return link_; }
    const TransferWalk* transfer() const { return walk_.get(); }

  private:
    // FrameListener
    void onValidMessage(const WorkBuffer& message) override;
    void onSerialStatusReply(const SerialStatusReply& reply) override;
    void onCloudAcknowledged() override {}
    bool isWaitingRefreshAcceptance() const override { return state_ == SessionState::RefreshSent; }
    void onLogRecord(const ConnectionLogRecord& record) override;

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
    void showFinalState(SessionEnd reason);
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
    const SessionFraming* framing_; // of config_.kind

    LinkState link_;
    std::unique_ptr<FrameReceiver> receiver_;
    ReplyQueue replyQueue_;
    std::unique_ptr<TransferWalk> walk_;

    SessionState state_ = SessionState::None;
    // Set when the session reaches its end; the loop turn reports it and stops.
    std::optional<SessionEnd> end_;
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
