#pragma once
// One transfer from the command line: connect, authenticate, move the images,
// hang up. Status lines go to stderr as they change; on a terminal a progress
// bar follows them.
#include "cli/cli_options.h"
#include "cli/image_files.h"
#include "link/clock.h"
#include "link/connection_log.h"
#include "link/session_engine.h"
#include "link/session_listener.h"
#include "link/tcp_transport.h"

#include <QObject>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace vxp::cli {

class TransferRun final : public QObject, private link::SessionListener {
    Q_OBJECT
  public:
    TransferRun(const TransferOptions& options, ImageSet& images, QObject* parent = nullptr);

    // Starts connecting; finished() follows with the exit status.
    void start();

  signals:
    void finished(int exitStatus);

  private:
    void statusChanged(const QString& line) override;
    void progressChanged(std::int64_t value, std::int64_t maximum) override;
    void actionCompleted() override;
    void sessionFailed(link::SessionEnd reason) override;
    void showMessage(const link::LinkMessage& message) override;
    void monitoringEnded(bool) override {}
    void linkClosed() override;

    void printLine(const QString& text);
    void finish(int exitStatus);

    TransferOptions options_;
    ImageSet& images_;
    link::SteadyClock clock_;
    link::TcpTransport transport_;
    std::unique_ptr<link::ConnectionLog> log_;
    link::SessionEngine engine_;
    QTimer tick_;
    bool authenticated_ = false;
    bool completed_ = false;
    bool failed_ = false;
    bool done_ = false;
    bool progressShown_ = false;
    bool terminal_ = false;
    QString lastStatus_;
};

} // namespace vxp::cli
