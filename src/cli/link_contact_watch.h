#pragma once
// What a command-line run's connection leaves in the link-health log: when
// it began, over which link, the requests it took, how many were sent again,
// how long it lasted and, when the run failed, the most telling reason: the
// run's own, the session's final state, the difference an upload's read-back
// found, the last message, the last status line.
#include "db/link_health.h"
#include "link/clock.h"
#include "link/panel_link.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>

namespace vxp::cli {

class LinkContactWatch final : public QObject {
    Q_OBJECT
  public:
    LinkContactWatch(link::PanelLink& link, const link::Clock& clock, QObject* parent = nullptr);

    // A failure the run itself found (a file not written, a reply lacking fields).
    void fail(const QString& reason);

    // The connection, for no client yet; completed: the run did what was asked.
    db::LinkContact contact(bool completed) const;

  private:
    void begin(link::LinkKind kind);
    void end();
    QString reason() const;

    link::PanelLink& link_;
    const link::Clock& clock_;
    link::LinkKind kind_ = link::LinkKind::LanTcp;
    QDateTime startedAt_;
    std::int64_t startMs_ = 0;
    std::int64_t durationMs_ = 0;
    bool ended_ = false;
    QString ownFailure_;
    QString sessionEnd_;
    QString mismatch_;
    QString lastMessage_;
    QString lastStatus_;
};

} // namespace vxp::cli
