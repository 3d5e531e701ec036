#pragma once
// A simulated panel that a relay simulator keeps behind an account or a MAC
// address: its own memory, behaviour, faults and counters, served by a
// PanelServer on a free loopback port to which the relay connects once it
// has joined a program's connection to it.
#include "fault_injection.h"
#include "panel_behaviour.h"
#include "panel_memory.h"
#include "panel_server.h"
#include "panelsim_options.h"
#include "sim_counters.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vxp::sim {

class HostedPanel {
  public:
    // Loads the memory the options name and starts listening. Gives the
    // reason when the memory file cannot be read or no port can be had.
    static std::variant<std::unique_ptr<HostedPanel>, QString>
    create(const QString& id, const PanelSimOptions& options, PanelBehaviour::WallClock clock = {});

    // The account ("12AB") or MAC text ("00:1A:3F:FF:0B:C2") the relay knows it by.
    const QString& id() const { return id_; }
    quint16 port() const { return server_.port(); }

    // A program's connection is joined to this panel.
    bool inUse() const { return inUse_; }
    void setInUse(bool inUse) { inUse_ = inUse; }

    // Writes the memory to the --dump file, if one was asked for.
    std::optional<QString> dumpMemory() const;
    const SimCounters& counters() const { return counters_; }
    const PanelMemory& memory() const { return memory_; }

  private:
    HostedPanel(QString id, const PanelSimOptions& options, PanelBehaviour::WallClock clock);

    QString id_;
    QString dumpFile_;
    PanelMemory memory_;
    SimCounters counters_;
    PanelBehaviour behaviour_;
    FaultInjector faults_;
    PanelServer server_;
    bool inUse_ = false;
};

} // namespace vxp::sim
