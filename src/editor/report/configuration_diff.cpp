#include "editor/report/configuration_diff.h"

namespace vxp::editor {

std::vector<Difference> configurationDifferences(QByteArrayView before, QByteArrayView after,
                                                 catalog::ModelCode model, catalog::FirmwareByte firmware) {
    return configurationDifferences(settingEntries(before, model, firmware), before, after, model, firmware);
}

std::vector<Difference> configurationDifferences(std::vector<ReportEntry> old, QByteArrayView before,
                                                 QByteArrayView after, catalog::ModelCode model,
                                                 catalog::FirmwareByte firmware) {
    const std::vector<ReportEntry> now = settingEntries(after, model, firmware);
    // Same model and firmware: the same pages, settings and rows, in the same order.
    std::vector<Difference> differences;
    std::vector<bool> covered(static_cast<std::size_t>(before.size()), false);
    for (std::size_t i = 0; i < old.size() && i < now.size(); ++i) {
        if (old[i].value == now[i].value) continue;
        for (const PanelBits& place : old[i].places)
            if (place.address >= 0 && place.address < before.size())
                covered[static_cast<std::size_t>(place.address)] = true;
        differences.push_back({std::move(old[i]), now[i].value});
    }
    for (int address = 0; address < before.size() && address < after.size(); ++address) {
        const auto was = static_cast<std::uint8_t>(before[address]);
        const auto is = static_cast<std::uint8_t>(after[address]);
        if (was != is && !covered[static_cast<std::size_t>(address)])
            differences.push_back({addressEntry(address, was), QString::number(is)});
    }
    return differences;
}

} // namespace vxp::editor
