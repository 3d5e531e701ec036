#pragma once
// One transfer from the command line: connect over the chosen link,
// authenticate, move the images, hang up. Status lines go to stderr as they
// change; on a terminal a progress bar follows them.
#include "cli/cli_options.h"
#include "cli/image_files.h"
#include "cli/link_contact_watch.h"
#include "link/clock.h"
#include "link/panel_link.h"

#include <QObject>
#include <QTimer>

namespace vxp::cli {

class TransferRun final : public QObject {
    Q_OBJECT
  public:
    TransferRun(const TransferOptions& options, ImageSet& images, QObject* parent = nullptr);

    // Starts connecting; finished() follows with the exit status.
    void start();

    const LinkContactWatch& contact() const { return contact_; }

  signals:
    void finished(int exitStatus);

  private:
    void onStatus(const QString& line);
    void onProgress(qint64 value, qint64 maximum);
    void onActionCompleted();
    void onLinkClosed();
    void printLine(const QString& text);
    void finish(int exitStatus);

    TransferOptions options_;
    ImageSet& images_;
    link::SteadyClock clock_;
    link::PanelLink link_;
    LinkContactWatch contact_;
    QTimer callBackWait_;
    bool authenticated_ = false;
    bool completed_ = false;
    bool failed_ = false;
    bool done_ = false;
    bool progressShown_ = false;
    bool terminal_ = false;
    QString lastStatus_;
};

} // namespace vxp::cli
