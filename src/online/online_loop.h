#pragma once
// The live-monitoring loop of an online frame: it asks the panel for its
// state at a fixed interval, hands every reply to the decoders and the
// listener, and sends the commands the operator queues.
//
// Event-driven on the link's Clock: tick() every 100 ms, and
// onReplyQueued() whenever the link queues a reply. A loop turn runs at most
// every loop pause (500 ms; 100 ms for the large panel) and does one thing:
// hang up when asked, else handle one reply, else send the operator's command,
// else the next poll request. At most one request is outstanding; the next
// leaves on the turn after its reply was handled (within a poll cycle of the
// large panel, right after it).
#include "catalog/model_catalog.h"
#include "link/clock.h"
#include "link/link_kind.h"
#include "online/frame_kind.h"
#include "online/online_requests.h"
#include "online/remote_commands.h"
#include "online/status_model.h"

#include <cstdint>
#include <optional>

namespace vxp::online {

// What the frame shows; every call comes from a loop turn. Nothing is needed
// of a listener that shows only part of the panel.
class OnlineListener {
  public:
    virtual ~OnlineListener() = default;
    // Clear the zone flags and rebuild the zone grid (start, reconfiguration).
    virtual void configurePanel() {}
    // The partitioning bytes of the working copy may have changed.
    virtual void partitioningChanged() {}
    virtual void generalStatusReceived(const GeneralStatus&) {}
    virtual void troublesReceived(const TroubleList&) {}
    virtual void functionStatusReceived(const FunctionStatus&) {}
    virtual void bypassedZonesReceived(const BypassedZones&) {}
    virtual void busDevicesReceived(const BusDevices&) {}
    virtual void communicatorStatusReceived(const CommunicatorStatus&) {}
    virtual void downloadProgressReceived(const DownloadProgress&) {}
    // The reply to an operator command (the command's code) was handled:
    // re-enable its button. Replies of requests given up are not announced.
    virtual void commandAnswered(std::uint8_t) {}
    // The panel refused to arm: zones are open.
    virtual void showMessage(const link::LinkMessage&) {}
    // Novo: the firmware now has the bus devices; show the "Barramento" page.
    virtual void busPageShown() {}
    // The replies to a whole poll cycle have been handled.
    virtual void pollCycleAnswered() {}
    // Monitoring is over (the link dropped, the operator hung up, the download
    // ended); the main window closes the connection.
    virtual void monitoringEnded() {}
};

// Where the loop writes: the client record's firmware version and the history.
class OnlineRecords {
  public:
    virtual ~OnlineRecords() = default;
    virtual void storeFirmware(catalog::FirmwareByte firmware) = 0;
    virtual void recordHistory(const HistoryEntry& entry) = 0;
};

// The connected panel as the whole program knows it.
struct ConnectedPanel {
    catalog::FirmwareByte firmware = 0;
    // The editor pages that depend on the firmware are rebuilt at the next page change.
    bool firmwarePagesStale = false;
};

struct OnlineLoopConfig {
    catalog::ModelCode model = 0;
    link::LinkKind link = link::LinkKind::LanTcp;
};

class OnlineLoop {
  public:
    static constexpr std::int64_t kTickMs = 100;

    OnlineLoop(const link::Clock& clock, OnlineRequests& requests, OnlineListener& listener,
               OnlineRecords& records, ConnectedPanel& panel, const OnlineLoopConfig& config);

    // The thread's start: configure, pause, then poll.
    void start();
    void tick();
    void onReplyQueued();
    bool running() const { return running_; }

    // The main window's page: requests go out only while the Online page is shown.
    void setOnlinePageShown(bool shown);
    // The frame's "Firmware" page (52, large panel): polls only the download progress.
    void setFirmwarePageShown(bool shown) { firmwarePageShown_ = shown; }
    // A second command before the first was sent replaces it.
    void queueCommand(const OperatorCommand& command) { command_ = command; }
    // "Procurar novos dispositivos": the bus devices are read again five times, 10 s apart.
    void scheduleBusRereads();
    // Before start(): decode as this firmware whatever the panel reports, and
    // store nothing.
    void overrideFirmware(catalog::FirmwareByte firmware) { firmwareOverride_ = firmware; }
    // Between cycles: the next cycle starts on the next turn instead of one
    // poll interval later.
    void pollNow();
    void requestHangUp() { hangUpRequested_ = true; }
    // After a configuration upload: configure again on the next turn.
    void requestReconfigure() { reconfigureRequested_ = true; }
    // The program closes: the loop stops at once.
    void stop();

    FrameKind frame() const { return frame_; }
    bool busPageVisible() const { return busPageVisible_; }
    bool downloadRunning() const { return downloadRunning_; }
    std::uint8_t pendingRequest() const { return pending_; }

  private:
    void turn();
    void solicitaDadosAuto();
    void trataDadosOnline();
    void enviaComandoUsuario();
    void configuraPainel();
    void end();
    bool sendPollRequest(std::uint8_t pending, const QByteArray& request);
    void advancePollStep(bool busStepIncluded);
    void handleFirmware(catalog::FirmwareByte firmware);
    void partitionReplied(std::uint8_t marker);
    int lastPartitionSubStep() const;
    std::int64_t pollIntervalMs() const;
    std::int64_t loopPauseMs() const;
    bool hasBusDevices() const { return frame_ == FrameKind::Novo || frame_ == FrameKind::Large; }
    bool givesUpAfterTenSeconds() const {
        return frame_ == FrameKind::Orx330Net || frame_ == FrameKind::Large;
    }

    const link::Clock& clock_;
    OnlineRequests& requests_;
    OnlineListener& listener_;
    OnlineRecords& records_;
    ConnectedPanel& panel_;
    OnlineLoopConfig config_;
    std::optional<catalog::FirmwareByte> firmwareOverride_;
    FrameKind frame_;

    bool running_ = false;
    bool connected_ = false;
    bool hangUpRequested_ = false;
    bool reconfigureRequested_ = false;
    bool onlinePageShown_ = true;
    bool firmwarePageShown_ = false;
    std::int64_t firstTurnAt_ = 0;
    std::int64_t nextTurnAt_ = 0;
    std::optional<std::int64_t> cycleEndAt_; // none while a cycle runs
    int pollStep_ = 0;
    std::uint8_t pending_ = 0;
    std::int64_t requestAt_ = 0;
    std::optional<OperatorCommand> command_;
    std::optional<HistoryEntry> sentHistory_;
    std::optional<std::uint8_t> commandInFlight_;
    bool partitionReadNeeded_ = true;
    int partitionSubStep_ = 1;
    bool busReadDue_ = false;
    bool busPageVisible_ = false;
    std::optional<std::int64_t> rereadStartAt_;
    int rereadCount_ = 0;
    bool cycleReplyAwaited_ = false;
    bool downloadRunning_ = false;
};

} // namespace vxp::online
