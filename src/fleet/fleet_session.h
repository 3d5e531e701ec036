#pragma once
// One client of a fleet backup: connects over the client's link, downloads
// the configuration (and the names when asked), hangs up, and says how it
// went. Many run side by side on the one event loop; nothing is stored here.
#include "fleet/fleet_target.h"
#include "link/clock.h"
#include "link/panel_link.h"
#include "names/names_transfer.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <optional>

namespace vxp::fleet {

struct FleetDownload {
    bool completed = false;   // everything asked for arrived
    QString failure;          // why not, for the operator
    QByteArray configuration; // the image as it came, indexed by panel address
    std::optional<names::NamesTransferBuffers> names;
    QDateTime startedAt;
    std::int64_t durationMs = 0;
    link::LinkTraffic traffic;
};

class FleetSession final : public QObject {
    Q_OBJECT
  public:
    FleetSession(const link::Clock& clock, FleetTarget target, bool withNames,
                 const link::LinkOptions& options, QObject* parent = nullptr);

    const FleetTarget& target() const { return target_; }
    const FleetDownload& download() const { return download_; }

    void start();
    // Ends the link at once unless the download already arrived whole; what
    // came so far is dropped.
    void interrupt(const QString& reason);

  signals:
    // Of the transfer under way: the connection, then each download.
    void progressChanged(qint64 value, qint64 maximum);
    void finished();

  private:
    void onActionCompleted();
    void onLinkClosed();

    const link::Clock& clock_;
    FleetTarget target_;
    link::LinkOptions options_;
    bool withNames_;
    link::PanelLink link_;
    FleetDownload download_;
    names::NamesTransferBuffers namesBuffers_;
    int actionsDone_ = 0;
    std::int64_t startMs_ = 0;
    QString lastStatus_;
    QString sessionEnd_;
    QString lastMessage_;
    bool done_ = false;
};

} // namespace vxp::fleet
