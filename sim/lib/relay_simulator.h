#pragma once
// A whole relay simulator as the relay modes of vxp-panelsim run it: the
// hosted panels, the relay policy (IP receiver or cloud relay) and the relay
// server, with the counters of all of them.
#include "hosted_panel.h"
#include "relay_server.h"
#include "relay_sim_options.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace vxp::sim {

class RelaySimulator {
  public:
    using Panels = std::vector<std::unique_ptr<HostedPanel>>;
    using Created = std::variant<std::unique_ptr<RelaySimulator>, QString>;

    // Sets up the panels (memory, their own loopback port) and the relay; gives
    // the reason when a panel cannot be set up. The relay listens once listen() is called.
    static Created receiver(const ReceiverSimOptions& options, PanelBehaviour::WallClock clock = {});
    static Created cloud(const CloudSimOptions& options, PanelBehaviour::WallClock clock = {});

    // Port 0 picks a free port. On failure errorString() tells why.
    bool listen(quint16 port) { return server_->listen(port); }
    quint16 port() const { return server_->port(); }
    QString errorString() const { return server_->errorString(); }

    const RelayCounters& counters() const { return counters_; }
    // The panel behind an account or MAC text as the options spelled it; null for none.
    const HostedPanel* panel(const QString& id) const;
    // Writes every panel's --dump file; the reasons of those that failed.
    QStringList dumpMemories() const;
    // {"relay": {...}, "panels": {"<id>": {...}}} on one line.
    QByteArray countersJson() const;

  private:
    using PolicyFactory = std::function<std::unique_ptr<RelayPolicy>(const Panels&)>;
    static Created create(const std::vector<HostedPanelOptions>& panels,
                          const PanelBehaviour::WallClock& clock, const PolicyFactory& makePolicy);
    RelaySimulator() = default;

    // Destroyed in reverse: the server and its connections before the panels they use.
    Panels panels_;
    std::unique_ptr<RelayPolicy> policy_;
    RelayCounters counters_;
    std::unique_ptr<RelayServer> server_;
};

} // namespace vxp::sim
