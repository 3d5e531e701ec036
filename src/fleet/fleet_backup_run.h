#pragma once
// A fleet backup: the chosen clients' sessions run side by side on the one
// event loop, at most N at a time and never two on the computer's serial
// ports; each that ends has its download kept as a version when it differs
// from the newest one, its connection logged, and its line of the report
// written. One client failing never stops the others. An interruption ends
// the sessions under way without storing them; the report holds what finished.
#include "db/link_health.h"
#include "fleet/fleet_report.h"
#include "fleet/fleet_session.h"
#include "fleet/fleet_target.h"
#include "link/clock.h"

#include <QList>
#include <QObject>

#include <deque>
#include <memory>
#include <vector>

namespace vxp::db {
class DataModule;
}

namespace vxp::fleet {

// A chosen client: reachable, or already known not to be.
struct FleetEntry {
    int client = 0;
    QString description;
    std::optional<FleetTarget> target;
    QString notTried; // why there is no target
};

// How a client's line is logged in the link-health log.
db::ContactResult contactResultOf(FleetResult result);

class FleetBackupRun final : public QObject {
    Q_OBJECT
  public:
    FleetBackupRun(db::DataModule& data, QList<FleetEntry> entries, int concurrency, bool withNames,
                   const link::LinkOptions& options, QObject* parent = nullptr);
    ~FleetBackupRun() override;

    void start();
    // Ctrl-C: nothing more starts, the sessions under way end unstored.
    void interrupt();

    // In the order the clients were chosen.
    FleetReport report() const;

  signals:
    // The transfer of a client's session under way.
    void progressChanged(int client, qint64 value, qint64 maximum);
    // Each client's line as it ends.
    void clientFinished(const vxp::fleet::FleetClientResult& result);
    void finished();

  private:
    void launchWhatFits();
    void onSessionFinished(FleetSession* session);
    FleetClientResult keep(const FleetSession& session);
    void logContact(const FleetSession& session, const FleetClientResult& result);
    void conclude(std::size_t index, const FleetClientResult& result);
    void finishIfDone();

    db::DataModule& data_;
    QList<FleetEntry> entries_;
    int concurrency_;
    bool withNames_;
    link::LinkOptions options_;
    link::SteadyClock clock_;
    std::deque<std::size_t> pending_;
    struct Running {
        std::size_t entry = 0; // index into entries_
        std::unique_ptr<FleetSession> session;
    };
    std::vector<Running> running_;
    std::vector<std::optional<FleetClientResult>> results_;
    bool localPortBusy_ = false;
    bool interrupted_ = false;
    bool finished_ = false;
};

} // namespace vxp::fleet
