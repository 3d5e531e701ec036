#pragma once
// `vxp status` and `vxp command ...`: connect, authenticate, run the online
// loop for one poll cycle, then print the status or send the command and wait
// for its reply, and hang up.
#include "cli/cli_options.h"
#include "cli/contact_recorder.h"
#include "cli/link_contact_watch.h"
#include "cli/status_command.h"
#include "link/clock.h"
#include "link/command_set.h"
#include "link/panel_link.h"
#include "online/online_loop.h"
#include "online/online_requests.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <span>

namespace vxp::cli {

// The partitioning bytes the partition reads bring, in place of the editor's working copy.
class PartitionBytes final : public link::PartitionTarget {
  public:
    void setPartitionSwitchBit0(bool on) override;
    void replaceBytes(int address, std::span<const std::uint8_t> bytes) override;
    online::PartitionSettings settings() const;

  private:
    QByteArray bytes_ = QByteArray(1024, '\0');
};

class OnlineRun final : public QObject {
    Q_OBJECT
  public:
    // With a recorder the firmware the panel reports and the history of the
    // commands go into its database; without, they are only told on stderr.
    explicit OnlineRun(const OnlineRequest& request, ContactRecorder* recorder = nullptr,
                       QObject* parent = nullptr);
    ~OnlineRun() override;

    // Starts connecting; finished() follows with the exit status.
    void start();

    const LinkContactWatch& contact() const { return contact_; }

  signals:
    void finished(int exitStatus);

  private:
    class Hooks;
    friend class Hooks;

    void onAuthenticated();
    void onCycleAnswered();
    void onCommandAnswered(std::uint8_t code);
    void onMessage(const link::LinkMessage& message);
    // The command the request asks for; nothing when the panel already is as
    // wished (arm, disarm), with `error` set when it cannot be sent.
    std::optional<online::OperatorCommand> command(QString& error) const;
    std::optional<online::OperatorCommand> armCommand(QString& error) const;
    // After the first cycle (and the bypassed zones): print, or send the command.
    void proceed();
    void hangUp(int exitStatus);
    // Says why the run failed, then hangs up.
    void failWith(const QString& reason);
    void printLine(const QString& text) const;
    void finish(int exitStatus);

    OnlineRequest request_;
    ContactRecorder* recorder_;
    link::SteadyClock clock_;
    link::PanelLink link_;
    LinkContactWatch contact_;
    PartitionBytes partitions_;
    online::ConnectedPanel panel_;
    std::unique_ptr<Hooks> hooks_;
    std::unique_ptr<online::SessionEngineRequests> requests_;
    std::unique_ptr<online::OnlineLoop> loop_;
    QTimer ticker_;
    std::optional<std::uint8_t> awaitedReply_;
    catalog::FirmwareByte cycleFirmware_ = 0; // the firmware the running poll cycle decodes with
    bool authenticated_ = false;
    bool cycleSeen_ = false;
    bool bypassRead_ = false;
    bool refused_ = false;
    int exitStatus_ = 1;
    bool done_ = false;
    QString lastStatus_;
};

} // namespace vxp::cli
