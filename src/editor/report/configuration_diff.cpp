#include "editor/report/configuration_diff.h"

#include <algorithm>

namespace vxp::editor {
namespace {

bool differs(QByteArrayView before, QByteArrayView after, int address) {
    return address >= 0 && address < before.size() && address < after.size() &&
           before[address] != after[address];
}

// The differing bytes of a rewritten entry whose value reads the same: they
// changed with a differing setting that shares a byte with them (a user's
// password and the list rebuilt from it), else the entry itself differs.
void placeRewritten(ReportEntry old, const QString& now, QByteArrayView before, QByteArrayView after,
                    std::vector<bool>& covered, std::vector<Difference>& differences) {
    std::vector<PanelBits> changed;
    std::vector<bool> inEntry(static_cast<std::size_t>(before.size()), false);
    for (const PanelBits& place : old.places) {
        if (place.address < 0 || place.address >= before.size()) continue;
        inEntry[static_cast<std::size_t>(place.address)] = true;
        if (differs(before, after, place.address) && !covered[static_cast<std::size_t>(place.address)])
            changed.push_back(place);
    }
    if (changed.empty()) return;
    for (const PanelBits& place : changed)
        covered[static_cast<std::size_t>(place.address)] = true;
    const auto sharing =
        std::find_if(differences.begin(), differences.end(), [&](const Difference& difference) {
            return std::any_of(difference.before.places.begin(), difference.before.places.end(),
                               [&](const PanelBits& place) {
                                   return place.address >= 0 && place.address < before.size() &&
                                          inEntry[static_cast<std::size_t>(place.address)];
                               });
        });
    if (sharing == differences.end()) {
        differences.push_back({std::move(old), now});
        return;
    }
    std::vector<PanelBits>& places = sharing->before.places;
    for (const PanelBits& place : changed)
        if (std::none_of(places.begin(), places.end(),
                         [&](const PanelBits& held) { return held.address == place.address; }))
            places.push_back(place);
}

} // namespace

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
    std::vector<std::size_t> rewritten;
    for (std::size_t i = 0; i < old.size() && i < now.size(); ++i) {
        if (old[i].value == now[i].value) {
            if (old[i].rewritten) rewritten.push_back(i);
            continue;
        }
        for (const PanelBits& place : old[i].places)
            if (place.address >= 0 && place.address < before.size())
                covered[static_cast<std::size_t>(place.address)] = true;
        differences.push_back({std::move(old[i]), now[i].value});
    }
    for (std::size_t i : rewritten)
        placeRewritten(std::move(old[i]), now[i].value, before, after, covered, differences);
    for (int address = 0; address < before.size() && address < after.size(); ++address) {
        const auto was = static_cast<std::uint8_t>(before[address]);
        const auto is = static_cast<std::uint8_t>(after[address]);
        if (was != is && !covered[static_cast<std::size_t>(address)])
            differences.push_back({addressEntry(address, was), QString::number(is)});
    }
    return differences;
}

} // namespace vxp::editor
