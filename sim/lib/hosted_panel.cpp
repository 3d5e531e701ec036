/*
 * Builds a hosted panel in two steps. The private constructor wires behaviour, faults and server
 * to the panel's own memory and counters, which are declared earlier. create() then loads or
 * randomises the memory and starts listening on a free port, and returns an error text instead of
 * the panel on failure.
 */
#include "hosted_panel.h"

#include "memory_file.h"

namespace vxp::sim {

HostedPanel::HostedPanel(QString id, const PanelSimOptions& options, PanelBehaviour::WallClock clock)
    : id_(std::move(id)), dumpFile_(options.dumpFile),
      behaviour_(options.panel, memory_, counters_, std::move(clock)), faults_(options.faults),
      server_(behaviour_, faults_, counters_) {}

std::variant<std::unique_ptr<HostedPanel>, QString>
HostedPanel::create(const QString& id, const PanelSimOptions& options, PanelBehaviour::WallClock clock) {
    // new is used because the constructor is private and std::make_unique cannot reach it.
    std::unique_ptr<HostedPanel> panel(new HostedPanel(id, options, std::move(clock)));
    if (!options.memoryFile.isEmpty()) {
        if (const auto error = loadMemoryFile(panel->memory_, options.memoryFile)) return *error;
    }
    if (options.randomMemorySeed) panel->memory_.fillRandom(*options.randomMemorySeed);
    // Port 0 lets the system pick any free port; port() reports the one chosen.
    if (!panel->server_.listen(0))
        return QStringLiteral("panel %1 cannot listen: %2").arg(id, panel->server_.errorString());
    return panel;
}

std::optional<QString> HostedPanel::dumpMemory() const {
    if (dumpFile_.isEmpty()) return std::nullopt;
    return saveMemoryFile(memory_, dumpFile_);
}

} // namespace vxp::sim
