/*
 * Runs one live panel session from the command line and turns it into an exit status. start()
 * opens the link. When the link reports its action completed with an engine, the request queue and
 * OnlineLoop are built, with Hooks as their listener and records, and a timer ticks the loop.
 * After the first answered poll cycle and an optional read of the bypassed zones, proceed() prints
 * the status or queues one command. Its reply or a failure calls hangUp, and the link's closing
 * calls finish.
 */
#include "cli/remote_command_run.h"
#include "catalog/model_codes.h"

#include "catalog/panel_conversions.h"
#include "cli/arm_choice.h"
#include "cli/link_setup.h"
#include "db/firmware_version.h"
#include "db/history.h"
#include "online/remote_commands.h"

#include <QJsonDocument>

#include <cstdio>

namespace vxp::cli {

using online::FrameKind;
using online::OperatorCommand;

namespace {

// First-generation frames read the bypassed zones only from this firmware on.
constexpr int kFirstBypassReadFirmware = catalog::kFirmware3_00;
constexpr int kPartitionSwitchAddress = 675;

} // namespace

void PartitionBytes::setPartitionSwitchBit0(bool on) {
    // Only bit 0 of the switch byte changes; bytes_ must reach that address.
    const char old = bytes_[kPartitionSwitchAddress];
    bytes_[kPartitionSwitchAddress] = static_cast<char>(on ? old | 1 : old & ~1);
}

void PartitionBytes::replaceBytes(int address, std::span<const std::uint8_t> bytes) {
    // Positions outside bytes_ are skipped silently, so writing 4 bytes starting two before the
    // end stores only the first 2.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const qsizetype at = address + static_cast<qsizetype>(i);
        if (at >= 0 && at < bytes_.size()) bytes_[at] = static_cast<char>(bytes[i]);
    }
}

online::PartitionSettings PartitionBytes::settings() const {
    return online::partitionSettingsFrom(
        {reinterpret_cast<const std::uint8_t*>(bytes_.constData()), static_cast<std::size_t>(bytes_.size())});
}

// The loop's listener and records for the command line: without a database
// the history entries and firmware changes are only reported.
class OnlineRun::Hooks final : public StatusCollector, public online::OnlineRecords {
  public:
    explicit Hooks(OnlineRun& run) : run_(run) {}

    void pollCycleAnswered() override { run_.onCycleAnswered(); }
    void commandAnswered(std::uint8_t code) override { run_.onCommandAnswered(code); }
    void showMessage(const link::LinkMessage& message) override { run_.onMessage(message); }
    void monitoringEnded() override { run_.link_.endSession(); }
    void storeFirmware(catalog::FirmwareByte firmware) override {
        if (ContactRecorder* recorder = run_.recorder_) {
            db::atualizaVersaoFirmwareBD(recorder->data(), recorder->client(), firmware);
            return;
        }
        run_.printLine(QStringLiteral("firmware %1 reported (no database: not stored)")
                           .arg(catalog::firmwareText(firmware)));
    }
    void recordHistory(const online::HistoryEntry& entry) override {
        if (run_.recorder_) {
            db::registraHistorico(run_.recorder_->data(), entry.event, entry.item);
            return;
        }
        run_.printLine(QStringLiteral("history event %1 (no database: not recorded)")
                           .arg(static_cast<int>(entry.event)));
    }

  private:
    OnlineRun& run_;
};

OnlineRun::OnlineRun(const OnlineRequest& request, ContactRecorder* recorder, QObject* parent)
    : QObject(parent), request_(request), recorder_(recorder), link_(clock_), contact_(link_, clock_),
      hooks_(std::make_unique<Hooks>(*this)) {
    // Without --firmware the panel's own report decides, as in the program.
    panel_.firmware = request.link.firmware;
    // A status line equal to the previous one is not printed again.
    connect(&link_, &link::PanelLink::statusChanged, this, [this](const QString& line) {
        if (line == lastStatus_) return;
        lastStatus_ = line;
        printLine(line);
    });
    connect(&link_, &link::PanelLink::actionCompleted, this, &OnlineRun::onAuthenticated);
    connect(&link_, &link::PanelLink::messageRequested, this, &OnlineRun::onMessage);
    // Before authentication no loop exists, so queued replies and ticks are ignored.
    connect(&link_, &link::PanelLink::replyQueued, this, [this] {
        if (loop_) loop_->onReplyQueued();
    });
    // The link's closing is the only path to finish; the exit status is whatever hangUp last set.
    connect(&link_, &link::PanelLink::linkClosed, this, [this] { finish(exitStatus_); });
    connect(&ticker_, &QTimer::timeout, this, [this] {
        if (loop_) loop_->tick();
    });
}

OnlineRun::~OnlineRun() = default;

void OnlineRun::start() {
    link_.connectVia(request_.link.link, panelConnectionOf(request_.link), linkOptionsOf(request_.link));
}

void OnlineRun::onAuthenticated() {
    // Runs once, and only when the link has an engine; later completions are ignored.
    if (authenticated_ || !link_.engine()) return;
    authenticated_ = true;
    requests_ = std::make_unique<online::SessionEngineRequests>(*link_.engine(), partitions_);
    loop_ = std::make_unique<online::OnlineLoop>(
        clock_, *requests_, *hooks_, *hooks_, panel_,
        online::OnlineLoopConfig{request_.link.model, request_.link.link});
    // The snapshot is taken after any --firmware override, so onCycleAnswered sees only the
    // changes the panel itself reports.
    if (request_.link.firmwareGiven) loop_->overrideFirmware(request_.link.firmware);
    cycleFirmware_ = panel_.firmware;
    loop_->start();
    ticker_.start(static_cast<int>(online::OnlineLoop::kTickMs));
}

void OnlineRun::onCycleAnswered() {
    // Only the first cycle with an unchanged firmware acts; later cycles do nothing here.
    if (cycleSeen_) return;
    // Replies of a cycle decoded before the panel told its firmware (siren
    // and PGM of the older panels, the bus devices) are asked for again.
    if (panel_.firmware != cycleFirmware_) {
        cycleFirmware_ = panel_.firmware;
        // The new firmware becomes the snapshot, so the repeated cycle passes this check unless
        // the firmware changes again.
        loop_->pollNow();
        return;
    }
    cycleSeen_ = true;
    const FrameKind frame = loop_->frame();
    // The bypassed zones are read on request only, as the bypass button does.
    const bool bypassReadable =
        frame != FrameKind::Communicator &&
        (!online::isFirstGeneration(frame) || panel_.firmware >= kFirstBypassReadFirmware);
    // A first-generation frame below that firmware goes straight to proceed, and a communicator
    // frame never reads them.
    if (bypassReadable) {
        loop_->queueCommand(online::readBypassedCommand());
        awaitedReply_ = online::command::ReadBypassed;
        return;
    }
    proceed();
}

void OnlineRun::onCommandAnswered(std::uint8_t code) {
    // Answers other than the awaited one are ignored, including all answers while nothing is
    // awaited.
    if (!awaitedReply_ || code != *awaitedReply_) return;
    awaitedReply_.reset();
    // The first bypass-read reply moves on to the action. Any other awaited reply belongs to the
    // operator command and ends the run: 1 when arming was refused, else 0.
    if (code == online::command::ReadBypassed && !bypassRead_) {
        bypassRead_ = true;
        proceed();
        return;
    }
    hangUp(refused_ ? 1 : 0);
}

void OnlineRun::onMessage(const link::LinkMessage& message) {
    // A refusal is detected by comparing the text with the refusal message; line breaks become
    // spaces, so each message prints as one line.
    if (message.text == online::armRefusedMessage().text) refused_ = true;
    printLine(message.caption + QStringLiteral(": ") +
              QString(message.text).replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' ')));
}

void OnlineRun::proceed() {
    // Status prints one compact JSON line on stdout even when fields are missing; those are null,
    // and the run then fails with 1.
    if (request_.action == OnlineAction::Status) {
        const QJsonObject json =
            hooks_->toJson(loop_->frame(), request_.link.model, panel_.firmware, partitions_.settings());
        std::fputs(QJsonDocument(json).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        const bool complete = hooks_->complete(loop_->frame());
        if (complete)
            hangUp(0);
        else
            failWith(QStringLiteral("the panel's replies lacked fields; they are null"));
        return;
    }
    QString error;
    // An error wins over a missing command; no command and no error means nothing needs sending,
    // which ends with 0.
    const auto wanted = command(error);
    if (!error.isEmpty()) {
        failWith(error);
        return;
    }
    if (!wanted) {
        printLine(QStringLiteral("nothing to do: the panel already is as asked"));
        hangUp(0);
        return;
    }
    loop_->queueCommand(*wanted);
    awaitedReply_ = wanted->code;
}

std::optional<OperatorCommand> OnlineRun::command(QString& error) const {
    const FrameKind frame = loop_->frame();
    const catalog::ModelCode model = request_.link.model;
    // A communicator frame refuses every command before the action is looked at.
    if (frame == FrameKind::Communicator) {
        error = QStringLiteral("the communicator takes none of these commands");
        return std::nullopt;
    }
    switch (request_.action) {
    case OnlineAction::Arm:
    case OnlineAction::Disarm:
        return armCommand(error);
    case OnlineAction::Bypass: {
        if (request_.zones.isEmpty()) return online::clearBypassCommand(model);
        auto bypass = online::bypassCommand(
            model, std::span<const int>(request_.zones.constData(), request_.zones.size()));
        if (!bypass) error = QStringLiteral("these zones are not all zones of model %1").arg(model);
        return bypass;
    }
    case OnlineAction::Clear:
        return online::clearAlarmsCommand();
    case OnlineAction::SirenOff:
        return online::sirenOffCommand();
    case OnlineAction::Pgm: {
        auto pgm = online::pgmCommand(frame, model, panel_.firmware, request_.output);
        if (!pgm) error = QStringLiteral("this panel has no PGM %1").arg(request_.output);
        return pgm;
    }
    case OnlineAction::Clock: {
        auto clock = online::clockCommand(request_.time.value_or(QDateTime::currentDateTime()));
        if (!clock) error = QStringLiteral("the panel clock takes the years 2000-2099");
        return clock;
    }
    case OnlineAction::Status:
        break;
    }
    return std::nullopt;
}

std::optional<OperatorCommand> OnlineRun::armCommand(QString& error) const {
    const auto& general = hooks_->general();
    // Arming needs the panel's general status, which tells the partitions already armed.
    if (!general) {
        error = QStringLiteral("the panel sent no status");
        return std::nullopt;
    }
    ArmRequest arm;
    arm.frame = loop_->frame();
    arm.model = request_.link.model;
    arm.firmware = panel_.firmware;
    arm.partitioned = partitions_.settings().partitioned;
    arm.partitionsArmed = general->partitionsArmed;
    arm.arm = request_.action == OnlineAction::Arm;
    arm.partitions = request_.partitions;
    arm.stay = request_.stay;
    ArmChoice choice = chooseArmCommand(arm);
    error = choice.error;
    return std::move(choice.command);
}

void OnlineRun::hangUp(int exitStatus) {
    // This only asks the loop to hang up, and the run ends when the link closes. loop_ must exist,
    // which holds on every caller's path after onAuthenticated.
    exitStatus_ = exitStatus;
    loop_->requestHangUp();
}

void OnlineRun::failWith(const QString& reason) {
    // The reason goes into the link-health record, where only the run's first failure is kept.
    contact_.fail(reason);
    printLine(reason);
    hangUp(1);
}

void OnlineRun::printLine(const QString& text) const {
    // --quiet silences these stderr lines; stdout carries only the status JSON.
    if (request_.link.quiet) return;
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void OnlineRun::finish(int exitStatus) {
    if (done_) return;
    done_ = true;
    ticker_.stop();
    if (loop_) loop_->stop();
    emit finished(exitStatus);
}

} // namespace vxp::cli
