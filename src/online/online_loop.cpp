/*
 * Drives live monitoring in turns timed by the link's Clock: start() resets the state and fixes
 * the first turn, tick() and onReplyQueued() run turn(), and each turn hangs up, handles one reply
 * through trataDadosOnline, sends the queued operator command or sends the next poll request. A
 * cycle walks pollStep_ from 1 through 3, or 4 when the bus devices are due, repeating step 1 for
 * each partition sub-request until the partitioning has been read. pending_ gates sending, so only
 * one request is outstanding, and any reply clears it.
 */
#include "online/online_loop.h"

#include "link/command_set.h"
#include "online/communicator_decoder.h"
#include "online/general_status_decoder.h"
#include "online/panel_reply_decoders.h"
#include "online/reply_bytes.h"
#include "online/status_texts.h"
#include "online/trouble_decoder.h"

#include <utility>

namespace vxp::online {

namespace {

constexpr std::int64_t kSecondMs = 1000;
constexpr std::int64_t kStartPauseMs = 2000;
constexpr std::int64_t kLoopPauseMs = 500;
constexpr std::int64_t kLargeLoopPauseMs = 100;
constexpr std::int64_t kGiveUpSeconds = 10;
// More than 10 whole seconds pass before each of the five bus rereads; kLastReread stops the
// schedule after the fifth.
constexpr std::int64_t kRereadSeconds = 10;
constexpr int kLastReread = 4;

// Poll requests, known by the code of their reply.
constexpr std::uint8_t kTroubles = 20;
constexpr std::uint8_t kStatus = 23;
constexpr std::uint8_t kFunctions = 25;
constexpr std::uint8_t kCommunicatorStatus = 31;
constexpr std::uint8_t kBusDevices = 35;
constexpr std::uint8_t kDownloadPercent = 37;
constexpr std::uint8_t kPgmSwitched = 30;
constexpr std::uint8_t kFunctionStatusRead = 16;

// Truncates to whole seconds, so timeouts compare seconds: with a 4 s interval a finished cycle
// restarts only once 5000 ms have passed.
std::int64_t wholeSeconds(std::int64_t ms) {
    return ms / kSecondMs;
}

} // namespace

OnlineLoop::OnlineLoop(const link::Clock& clock, OnlineRequests& requests, OnlineListener& listener,
                       OnlineRecords& records, ConnectedPanel& panel, const OnlineLoopConfig& config)
    : clock_(clock), requests_(requests), listener_(listener), records_(records), panel_(panel),
      config_(config), frame_(frameKindFor(config.model)) {}

void OnlineLoop::start() {
    const std::int64_t now = clock_.nowMs();
    if (firmwareOverride_) panel_.firmware = *firmwareOverride_;
    // Frames with partition sub-requests read the partitioning first, at step 1 of the first
    // cycle.
    partitionReadNeeded_ = lastPartitionSubStep() > 0;
    partitionSubStep_ = 1;
    if (hasBusDevices()) {
        // The bus page shows from the start only on firmware text of at least 3.8 (Novo) or 1.8
        // (large panel).
        busPageVisible_ = firmwareTextAtLeast(panel_.firmware, frame_ == FrameKind::Novo ? u"3.8" : u"1.8");
        busReadDue_ = busPageVisible_;
    }
    rereadStartAt_.reset();
    downloadRunning_ = false;
    requests_.setOnlineAllowed(true);
    reconfigureRequested_ = false;
    configuraPainel();
    // The first cycle starts on the first turn, after the panel had a moment
    // to settle (the large panel needs none).
    cycleEndAt_.reset();
    pollStep_ = 1;
    command_.reset();
    hangUpRequested_ = false;
    requests_.clearReplies();
    connected_ = requests_.connected();
    pending_ = 0;
    cycleReplyAwaited_ = false;
    running_ = true;
    // Other frames wait 2 s for their first turn; onReplyQueued ignores replies until then as
    // well.
    firstTurnAt_ = nextTurnAt_ = now + (frame_ == FrameKind::Large ? 0 : kStartPauseMs);
}

void OnlineLoop::tick() {
    // turn() pushes nextTurnAt_ on, so ticks give at most one turn per loop pause.
    if (running_ && clock_.nowMs() >= nextTurnAt_) turn();
}

void OnlineLoop::onReplyQueued() {
    // A reply is handled at once; the request after it waits for the next
    // turn, except within a poll cycle of the large panel, whose loop wakes on
    // the reply and sends the next request at once: a cycle costs its round
    // trips. (The download progress is still asked once a turn.)
    if (!running_ || clock_.nowMs() < firstTurnAt_) return;
    turn();
    // The second turn runs only mid-cycle, off the firmware page and with no other reply queued,
    // so it sends the next request instead of handling a reply.
    if (frame_ == FrameKind::Large && running_ && pollStep_ != 0 && !firmwarePageShown_ &&
        !requests_.replyWaiting())
        turn();
}

void OnlineLoop::setOnlinePageShown(bool shown) {
    onlinePageShown_ = shown;
    // Hiding the page stops nothing here; the next poll attempt copies the flag into the link and
    // turns away.
    if (shown) requests_.setOnlineAllowed(true);
}

void OnlineLoop::scheduleBusRereads() {
    rereadCount_ = 0;
    // The first reread comes more than 10 whole seconds from now.
    rereadStartAt_ = clock_.nowMs();
}

void OnlineLoop::pollNow() {
    // Mid-cycle the call does nothing.
    if (pollStep_ != 0) return;
    pollStep_ = 1;
    cycleEndAt_.reset();
}

void OnlineLoop::stop() {
    end();
}

void OnlineLoop::turn() {
    const std::int64_t now = clock_.nowMs();
    nextTurnAt_ = now + loopPauseMs();
    // Once lost, the connection stays lost even if the link reports it again.
    connected_ = connected_ && requests_.connected();
    if (!connected_) {
        end();
        return;
    }
    if (cycleEndAt_ && wholeSeconds(now - *cycleEndAt_) > wholeSeconds(pollIntervalMs())) {
        pollStep_ = 1;
        cycleEndAt_.reset();
    }
    // Only 52 and the large panel give up: after 10 s the request is forgotten, so its late reply
    // neither records history nor re-enables the command's button.
    if (givesUpAfterTenSeconds() && pending_ != 0 && wholeSeconds(now - requestAt_) >= kGiveUpSeconds) {
        pending_ = 0;
        cycleReplyAwaited_ = false;
        commandInFlight_.reset();
        sentHistory_.reset();
    }

    if (hangUpRequested_) {
        hangUpRequested_ = false;
        requests_.hangUp();
        connected_ = false;
    } else if (requests_.replyWaiting()) {
        trataDadosOnline();
    } else if (requests_.onlineAllowed()) {
        // Reconfiguration waits until requests are allowed; communicator frames never reconfigure.
        if (reconfigureRequested_ && frame_ != FrameKind::Communicator) {
            reconfigureRequested_ = false;
            configuraPainel();
        }
        if (pending_ == 0) {
            if (command_)
                enviaComandoUsuario();
            else if (pollStep_ != 0)
                solicitaDadosAuto();
        }
    } else {
        // The interrupted cycle is dropped; polling resumes one interval
        // after the Online page is shown again.
        pollStep_ = 0;
        cycleEndAt_ = now;
    }
    // A hang-up or an ended download clears connected_ during the turn, so monitoring ends at
    // once.
    if (!connected_) end();
}

void OnlineLoop::solicitaDadosAuto() {
    requests_.setOnlineAllowed(onlinePageShown_);
    if (!onlinePageShown_) return;
    const std::int64_t now = clock_.nowMs();

    if (frame_ == FrameKind::Communicator) {
        // The communicator needs one request a cycle; the cycle ends even when the link refuses
        // it, so a refused request waits a whole interval.
        if (sendPollRequest(kCommunicatorStatus, link::statusOnlineGprs())) cycleReplyAwaited_ = true;
        pollStep_ = 0;
        cycleEndAt_ = now;
        return;
    }
    // On the firmware page of 52 and the large panel the poll steps freeze and only the download
    // progress is asked, and only while a download runs.
    if (firmwarePageShown_ && givesUpAfterTenSeconds()) {
        if (downloadRunning_) sendPollRequest(kDownloadPercent, link::firmwareDownloadPercent());
        return;
    }
    // Each reread restarts the 10 s wait until the fifth, which clears the schedule; each one
    // marks the bus devices due.
    if (hasBusDevices() && rereadStartAt_ && wholeSeconds(now - *rereadStartAt_) > kRereadSeconds) {
        if (rereadCount_ == kLastReread)
            rereadStartAt_.reset();
        else
            rereadStartAt_ = now;
        ++rereadCount_;
        busReadDue_ = true;
    }

    // Taken before the switch: step 4 clears busReadDue_, yet advancePollStep must still see 4 as
    // the last step, or the cycle would run on past it.
    const bool busStepIncluded = hasBusDevices() && busReadDue_;
    bool sent = false;
    switch (pollStep_) {
    case 1:
        // Step 1 sends one partition request a turn, marker plus sub-step minus one;
        // advancePollStep keeps step 1 until partitionReplied has seen the last, three markers on
        // Novo.
        if (partitionReadNeeded_) {
            const auto marker =
                static_cast<std::uint8_t>(link::kPartitionSwitchMarker + partitionSubStep_ - 1);
            sent = requests_.requestPartition(marker);
            if (sent) {
                pending_ = marker;
                requestAt_ = now;
            }
        } else {
            sent = sendPollRequest(kFunctions, link::statusFunction(kFunctionStatusRead));
        }
        break;
    case 2:
        sent = sendPollRequest(kTroubles, link::readStatusTroubles());
        break;
    case 3:
        sent = sendPollRequest(kStatus, link::readStatus());
        break;
    default:
        sent = sendPollRequest(kBusDevices, link::busDevices());
        if (sent) busReadDue_ = false;
        break;
    }
    // A request the link could not take goes out again on a later turn.
    if (sent) advancePollStep(busStepIncluded);
}

// A refused request changes nothing, so the same step is tried again later.
bool OnlineLoop::sendPollRequest(std::uint8_t pending, const QByteArray& request) {
    if (!requests_.sendOnlineRequest(request)) return false;
    pending_ = pending;
    requestAt_ = clock_.nowMs();
    return true;
}

// Without the bus step a cycle runs 1, 2, 3; after its last request the cycle ends and the next
// handled reply reports pollCycleAnswered.
void OnlineLoop::advancePollStep(bool busStepIncluded) {
    const int lastStep = busStepIncluded ? 4 : 3;
    if (pollStep_ == lastStep) {
        pollStep_ = 0;
        cycleEndAt_ = clock_.nowMs();
        cycleReplyAwaited_ = true;
    } else if (!partitionReadNeeded_) {
        ++pollStep_;
    }
}

void OnlineLoop::enviaComandoUsuario() {
    // A command the link refuses stays queued and is tried again on a later turn.
    if (!requests_.sendOnlineRequest(command_->request)) return;
    pending_ = command_->code;
    requestAt_ = clock_.nowMs();
    sentHistory_ = command_->history;
    commandInFlight_ = command_->code;
    command_.reset();
}

void OnlineLoop::trataDadosOnline() {
    const auto reply = requests_.takeReply();
    if (!reply) return;
    const ReplyBytes payload = replyPayload(reply->data);
    const bool panelFrame = frame_ != FrameKind::Communicator;
    const bool downloads = givesUpAfterTenSeconds();
    // The command's history and code are taken by whatever reply comes next, the only one
    // outstanding.
    const std::optional<HistoryEntry> history = std::exchange(sentHistory_, std::nullopt);
    const std::optional<std::uint8_t> command = std::exchange(commandInFlight_, std::nullopt);
    const auto record = [&] {
        if (history) records_.recordHistory(*history);
    };

    switch (reply->tag) {
    case kTroubles:
        if (panelFrame) listener_.troublesReceived(decodeTroubles(frame_, config_.model, payload));
        break;
    case command::Arm:
        if (panelFrame) {
            // A reply too short to say whether the panel obeyed records nothing.
            const ArmReply arm = decodeArmReply(payload);
            if (arm.refused == Flag::Set) listener_.showMessage(armRefusedMessage());
            if (arm.refused == Flag::Clear) record();
        }
        break;
    case kStatus:
        if (panelFrame) {
            const GeneralStatus status = decodeGeneralStatus(frame_, payload);
            // The firmware is adopted before the listener sees the status.
            if (status.firmware) handleFirmware(*status.firmware);
            listener_.generalStatusReceived(status);
            if (hasBusDevices() && !busPageVisible_ &&
                firmwareTextAtLeast(panel_.firmware, frame_ == FrameKind::Novo ? u"3.8" : u"1.8")) {
                busPageVisible_ = true;
                busReadDue_ = true;
                listener_.busPageShown();
            }
        }
        break;
    case command::Clock:
    case command::Bypass:
    case command::ClearAlarms:
        if (panelFrame) record();
        break;
    case kFunctions:
        // First-generation panels have their function status decoded only on firmware that has
        // siren and PGM status.
        if (panelFrame && (!isFirstGeneration(frame_) || hasSirenAndPgmStatus(panel_.firmware)))
            listener_.functionStatusReceived(decodeFunctionStatus(frame_, config_.model, payload));
        break;
    case command::ReadBypassed:
        if (panelFrame) listener_.bypassedZonesReceived(decodeBypassedZones(frame_, payload));
        break;
    case kCommunicatorStatus:
        if (!panelFrame) {
            const CommunicatorStatus status = decodeCommunicatorStatus(payload);
            if (status.firmware) handleFirmware(*status.firmware);
            listener_.communicatorStatusReceived(status);
        }
        break;
    case kBusDevices:
        if (hasBusDevices()) listener_.busDevicesReceived(decodeBusDevices(frame_, payload));
        break;
    case command::FirmwareDownload:
        // Only 52 and the large panel track a download, started by its command's reply.
        if (downloads) downloadRunning_ = true;
        break;
    case kDownloadPercent:
        if (downloads) {
            const DownloadProgress progress = decodeDownloadProgress(payload);
            listener_.downloadProgressReceived(progress);
            if (progress.outcome == DownloadOutcome::Completed ||
                progress.outcome == DownloadOutcome::Failed) {
                downloadRunning_ = false;
                listener_.showMessage(downloadEndedMessage(progress.outcome));
                // The panel restarts with its new firmware: monitoring ends.
                connected_ = false;
            }
        }
        break;
    default:
        // Tags in the frame's marker range answer a partition request; communicator frames have an
        // empty range.
        if (reply->tag >= link::kPartitionSwitchMarker &&
            reply->tag < link::kPartitionSwitchMarker + lastPartitionSubStep())
            partitionReplied(reply->tag);
        break;
    }
    // Any reply clears pending_, whatever its tag, so the next request can leave.
    pending_ = 0;
    // The large panel's expander and wireless outputs wait for their own reply.
    const bool outputAwaitsItsReply = frame_ == FrameKind::Large && command && *command > command::FirstPgm;
    // On the large panel such a command is announced only when the reply is tagged 30.
    if (command && (!outputAwaitsItsReply || reply->tag == kPgmSwitched)) listener_.commandAnswered(*command);
    if (std::exchange(cycleReplyAwaited_, false)) listener_.pollCycleAnswered();
}

void OnlineLoop::handleFirmware(catalog::FirmwareByte firmware) {
    // An override keeps the firmware set in start(), and a repeated report stores nothing; a new
    // one is written to the client record.
    if (firmwareOverride_ || firmware == panel_.firmware) return;
    records_.storeFirmware(firmware);
    panel_.firmware = firmware;
    if (frame_ == FrameKind::Novo) panel_.firmwarePagesStale = true;
}

void OnlineLoop::partitionReplied(std::uint8_t marker) {
    // Standard frames take two sub-steps: marker + 0 moves to sub-step 2, marker + 1 finishes and
    // tells the listener the partitioning may have changed.
    const int subStep = marker - link::kPartitionSwitchMarker + 1;
    if (subStep < lastPartitionSubStep()) {
        partitionSubStep_ = subStep + 1;
        return;
    }
    partitionSubStep_ = 1;
    partitionReadNeeded_ = false;
    listener_.partitioningChanged();
}

void OnlineLoop::configuraPainel() {
    listener_.configurePanel();
    listener_.partitioningChanged();
}

void OnlineLoop::end() {
    // Repeated calls do nothing, so monitoringEnded is announced once.
    if (!running_) return;
    running_ = false;
    connected_ = false;
    listener_.monitoringEnded();
}

int OnlineLoop::lastPartitionSubStep() const {
    switch (frame_) {
    case FrameKind::Standard:
        return 2;
    case FrameKind::Novo:
        return 3;
    case FrameKind::Orx330Net:
    case FrameKind::Large:
        return 1;
    case FrameKind::Communicator:
        return 0;
    }
    return 0;
}

std::int64_t OnlineLoop::pollIntervalMs() const {
    // Communicators poll every 15 s, modem links every 2 s, other links every 4 s.
    if (frame_ == FrameKind::Communicator) return 15 * kSecondMs;
    return config_.link == link::LinkKind::Modem ? 2 * kSecondMs : 4 * kSecondMs;
}

std::int64_t OnlineLoop::loopPauseMs() const {
    return frame_ == FrameKind::Large ? kLargeLoopPauseMs : kLoopPauseMs;
}

} // namespace vxp::online
