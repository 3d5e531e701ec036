#pragma once
// The window's connections in the link-health log: every attempt of the
// panel link, from its start to the link's close, with the requests it took,
// how many of them were sent again and how long it lasted. An attempt that
// never got a reply, or that the session ended with a failure, is logged as
// failed with the reason the link gave.
#include "link/clock.h"
#include "link/panel_link.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>

namespace vxp::db {
class DataModule;
}

namespace vxp::shell {

class LinkContacts final : public QObject {
    Q_OBJECT
  public:
    LinkContacts(db::DataModule& data, link::PanelLink& link, const link::Clock& clock,
                 QObject* parent = nullptr);

    // The client the next attempts are for (0: none).
    void setClient(int client) { client_ = client; }

  private:
    void begin(link::LinkKind kind);
    void end();

    db::DataModule& data_;
    link::PanelLink& link_;
    const link::Clock& clock_;
    int client_ = 0;
    bool attempting_ = false;
    link::LinkKind kind_ = link::LinkKind::LanTcp;
    QDateTime startedAt_;
    std::int64_t startMs_ = 0;
    QString failure_;    // the session's own failure
    QString lastStatus_; // what the link said last, for a failure without one
};

} // namespace vxp::shell
