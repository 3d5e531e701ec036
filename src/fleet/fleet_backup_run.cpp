/*
 * Backs up many clients with at most concurrency sessions at once, and at most one of them using a
 * local serial or modem port. start() records entries that have no target as failed and queues the
 * rest. Each finished session has its configuration and, when fetched, its names kept through the
 * version store, is logged as a link contact and is stored at its entry's index. Each freed slot
 * starts more of the queue. finished is emitted once, queued, after the queue and the running set
 * are both empty; interrupt drops the queue, so those entries never get a result and report()
 * skips them.
 */
#include "fleet/fleet_backup_run.h"

#include "catalog/language.h"
#include "db/data_module.h"
#include "fleet/fleet_versions.h"

#include <QTimer>

#include <algorithm>

namespace vxp::fleet {

// Any value that is not Stored or Unchanged maps to Failed.
db::ContactResult contactResultOf(FleetResult result) {
    switch (result) {
    case FleetResult::Stored:
        return db::ContactResult::BackupStored;
    case FleetResult::Unchanged:
        return db::ContactResult::BackupUnchanged;
    case FleetResult::Failed:
        break;
    }
    return db::ContactResult::Failed;
}

// A concurrency below 1 is raised to 1 (0 gives 1); results_ holds one empty slot per entry.
FleetBackupRun::FleetBackupRun(db::DataModule& data, QList<FleetEntry> entries, int concurrency,
                               bool withNames, const link::LinkOptions& options, QObject* parent)
    : QObject(parent), data_(data), entries_(std::move(entries)), concurrency_(std::max(1, concurrency)),
      withNames_(withNames), options_(options), results_(static_cast<std::size_t>(entries_.size())) {}

FleetBackupRun::~FleetBackupRun() = default;

void FleetBackupRun::start() {
    for (std::size_t i = 0; i < results_.size(); ++i) {
        const FleetEntry& entry = entries_[static_cast<qsizetype>(i)];
        // An entry without a target fails at once with its notTried reason and no session.
        if (entry.target)
            pending_.push_back(i);
        else
            conclude(i, {entry.client, entry.description, FleetResult::Failed, entry.notTried, 0, 0, 0});
    }
    launchWhatFits();
    // This covers an empty list, or one where no entry had a target, which would never reach
    // onSessionFinished.
    finishIfDone();
}

// Running sessions still end through onSessionFinished and are kept and logged as usual.
void FleetBackupRun::interrupt() {
    if (interrupted_) return;
    interrupted_ = true;
    pending_.clear();
    for (const Running& running : running_)
        running.session->interrupt(catalog::lookup("Interrompido pelo operador"));
    finishIfDone();
}

void FleetBackupRun::launchWhatFits() {
    // The queue keeps its order, except that a serial or modem client waits
    // while another holds the ports and the TCP clients behind it go ahead.
    for (auto it = pending_.begin();
         it != pending_.end() && static_cast<int>(running_.size()) < concurrency_;) {
        const FleetTarget& target = *entries_[static_cast<qsizetype>(*it)].target;
        // A skipped entry stays queued at its place, so it keeps its priority when the port frees.
        if (target.needsLocalPort() && localPortBusy_) {
            ++it;
            continue;
        }
        // Cleared in onSessionFinished when this session ends.
        if (target.needsLocalPort()) localPortBusy_ = true;
        auto session = std::make_unique<FleetSession>(clock_, target, withNames_, options_);
        FleetSession* raw = session.get();
        connect(raw, &FleetSession::progressChanged, this,
                [this, client = target.client](qint64 value, qint64 maximum) {
                    emit progressChanged(client, value, maximum);
                });
        connect(
            raw, &FleetSession::finished, this, [this, raw] { onSessionFinished(raw); },
            Qt::QueuedConnection);
        running_.push_back({*it, std::move(session)});
        it = pending_.erase(it);
        // The session is started only after it is recorded as running, so its finished signal
        // always finds it.
        raw->start();
    }
}

void FleetBackupRun::onSessionFinished(FleetSession* session) {
    const auto found = std::find_if(running_.begin(), running_.end(), [session](const Running& running) {
        return running.session.get() == session;
    });
    // An unknown session, such as one already handled, is ignored.
    if (found == running_.end()) return;
    Running ended = std::move(*found);
    running_.erase(found);
    // The port is freed before launchWhatFits, so a waiting serial or modem client can start.
    if (ended.session->target().needsLocalPort()) localPortBusy_ = false;
    const FleetClientResult result = keep(*ended.session);
    logContact(*ended.session, result);
    conclude(ended.entry, result);
    // Its link may still be unwinding the call that brought us here.
    ended.session.release()->deleteLater();
    // Launching before finishIfDone keeps the run from ending while entries are still queued.
    launchWhatFits();
    finishIfDone();
}

FleetClientResult FleetBackupRun::keep(const FleetSession& session) {
    const FleetTarget& target = session.target();
    const FleetDownload& download = session.download();
    // A download that did not complete stays Failed with the session's own failure reason.
    FleetClientResult result{
        target.client,      target.description,          FleetResult::Failed,
        download.failure,   download.traffic.roundTrips, download.traffic.retransmissions,
        download.durationMs};
    if (!download.completed) return result;

    const catalog::ModelCode model = target.connection.model;
    QList<KeptVersion> kept = {keepConfiguration(
        data_, target.client,
        storedConfigurationForm(model, target.connection.firmware, download.configuration))};
    // Both versions are kept before any outcome is checked, so names are stored even when the
    // configuration failed.
    if (download.names) kept << keepNames(data_, target.client, storedNamesForm(model, *download.names));

    result.result = FleetResult::Unchanged;
    // The first failure decides the result and its reason; otherwise one Stored makes the result
    // Stored. For example, configuration Unchanged and names Stored gives Stored.
    for (const KeptVersion& version : kept) {
        if (version.outcome == VersionOutcome::Failed) {
            result.result = FleetResult::Failed;
            result.reason = version.failure;
            return result;
        }
        if (version.outcome == VersionOutcome::Stored) result.result = FleetResult::Stored;
    }
    return result;
}

void FleetBackupRun::logContact(const FleetSession& session, const FleetClientResult& result) {
    const FleetDownload& download = session.download();
    db::recordLinkContact(data_, {result.id, download.startedAt, static_cast<int>(session.target().kind),
                                  contactResultOf(result.result), result.reason, result.roundTrips,
                                  result.retransmissions, result.durationMs});
}

void FleetBackupRun::conclude(std::size_t index, const FleetClientResult& result) {
    results_[index] = result;
    emit clientFinished(result);
}

void FleetBackupRun::finishIfDone() {
    if (finished_ || !running_.empty() || !pending_.empty()) return;
    // finished_ keeps a later call, for example from interrupt, from emitting a second time.
    finished_ = true;
    // Queued: whoever started the run hears the end after start() returned.
    QTimer::singleShot(0, this, &FleetBackupRun::finished);
}

FleetReport FleetBackupRun::report() const {
    FleetReport report;
    // Entries dropped by interrupt have no result and are left out.
    for (const auto& result : results_)
        if (result) report.clients.append(*result);
    return report;
}

} // namespace vxp::fleet
