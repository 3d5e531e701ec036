/*
 * Builds a RelaySimulator in a fixed order: every hosted panel first, then the policy from
 * pointers into those panels, then the server, which holds references to the policy and the
 * counters. The two public factories differ only in how the policy indexes the panels, by account
 * text or by parsed MAC. The remaining methods walk all panels for dumps, lookups and counters.
 */
#include "relay_simulator.h"

#include "cloud_relay.h"
#include "ip_receiver.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace vxp::sim {

RelaySimulator::Created RelaySimulator::create(const std::vector<HostedPanelOptions>& panels,
                                               const PanelBehaviour::WallClock& clock,
                                               const PolicyFactory& makePolicy) {
    std::unique_ptr<RelaySimulator> simulator(new RelaySimulator);
    for (const HostedPanelOptions& options : panels) {
        auto created = HostedPanel::create(options.id, options.panel, clock);
        // The first panel that cannot be set up ends creation with its reason; the panels made so
        // far are destroyed with the simulator.
        if (const auto* error = std::get_if<QString>(&created)) return *error;
        simulator->panels_.push_back(std::move(std::get<std::unique_ptr<HostedPanel>>(created)));
    }
    simulator->policy_ = makePolicy(simulator->panels_);
    simulator->server_ = std::make_unique<RelayServer>(*simulator->policy_, simulator->counters_);
    return simulator;
}

RelaySimulator::Created RelaySimulator::receiver(const ReceiverSimOptions& options,
                                                 PanelBehaviour::WallClock clock) {
    // The lambda captures options by reference; create calls it before returning, while options
    // still lives.
    return create(options.panels, clock, [&options](const Panels& panels) {
        std::map<QString, HostedPanel*> byAccount;
        for (const auto& panel : panels)
            byAccount.emplace(panel->id(), panel.get());
        return std::make_unique<IpReceiver>(options.answers, std::move(byAccount));
    });
}

RelaySimulator::Created RelaySimulator::cloud(const CloudSimOptions& options,
                                              PanelBehaviour::WallClock clock) {
    return create(options.panels, clock, [&options](const Panels& panels) {
        std::map<link::MacAddress, HostedPanel*> byMac;
        for (const auto& panel : panels)
            byMac.emplace(link::parseMacText(panel->id()), panel.get());
        return std::make_unique<CloudRelay>(std::move(byMac), options.silentRequests);
    });
}

const HostedPanel* RelaySimulator::panel(const QString& id) const {
    // Uses an exact text match, so the id must be in the normalised upper-case spelling.
    for (const auto& panel : panels_)
        if (panel->id() == id) return panel.get();
    return nullptr;
}

QStringList RelaySimulator::dumpMemories() const {
    QStringList errors;
    for (const auto& panel : panels_)
        if (const auto error = panel->dumpMemory()) errors.append(*error);
    return errors;
}

QByteArray RelaySimulator::countersJson() const {
    QJsonObject panelCounters;
    for (const auto& panel : panels_)
        panelCounters.insert(panel->id(), QJsonDocument::fromJson(panel->counters().toJson()).object());
    return QJsonDocument(QJsonObject{{"relay", counters_.toJson()}, {"panels", panelCounters}})
        .toJson(QJsonDocument::Compact);
}

} // namespace vxp::sim
