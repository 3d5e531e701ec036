#include "editor/report/configuration_diff.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

namespace vxp::editor {
namespace {

bool differs(QByteArrayView before, QByteArrayView after, int address) {
    return address >= 0 && address < before.size() && address < after.size() &&
           before[address] != after[address];
}

// The differing bytes of a rewritten entry: they changed with a differing
// setting that shares a byte with them (a user's password and the list
// rebuilt from it), else the entry itself differs.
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
    // None of them is the sharing setting's own: its bytes were covered before.
    sharing->before.places.append(changed.data(), changed.data() + changed.size());
}

// A setting is known by the panel bits it occupies, not by its captions: a
// caption is a translated text, and the language lookup marks a text its
// file lacks the first time only.
bool sameSetting(const ReportEntry& a, const ReportEntry& b) {
    return a.places == b.places;
}

QByteArray placesKey(const ReportEntry& entry) {
    QByteArray key;
    for (const PanelBits& place : entry.places)
        key += QByteArray::number(place.address) + ':' + QByteArray::number(place.mask) + ';';
    return key;
}

// The entry of `now` that shows the same setting as each entry of `old`:
// the one at the same place while both list the same settings, else the
// next one occupying the same panel bits (grids whose rows follow the users
// differ in length).
std::vector<std::optional<std::size_t>> pairedEntries(const std::vector<ReportEntry>& old,
                                                      const std::vector<ReportEntry>& now) {
    std::vector<std::optional<std::size_t>> partners(old.size());
    std::size_t same = 0;
    while (same < old.size() && same < now.size() && sameSetting(old[same], now[same])) {
        partners[same] = same;
        ++same;
    }
    if (same == old.size() && same == now.size()) return partners;
    QHash<QByteArray, std::deque<std::size_t>> byKey;
    for (std::size_t j = same; j < now.size(); ++j)
        byKey[placesKey(now[j])].push_back(j);
    for (std::size_t i = same; i < old.size(); ++i) {
        const auto found = byKey.find(placesKey(old[i]));
        if (found == byKey.end() || found->empty()) continue;
        partners[i] = found->front();
        found->pop_front();
    }
    return partners;
}

} // namespace

std::vector<Difference> configurationDifferences(QByteArrayView before, QByteArrayView after,
                                                 catalog::ModelCode model, catalog::FirmwareByte firmware) {
    return configurationDifferences(settingEntries(before, model, firmware), before, after, model, firmware);
}

std::vector<Difference> configurationDifferences(std::vector<ReportEntry> old, QByteArrayView before,
                                                 QByteArrayView after, catalog::ModelCode model,
                                                 catalog::FirmwareByte firmware) {
    std::vector<ReportEntry> now = settingEntries(after, model, firmware);
    // Room for every setting to differ; room never written takes no memory.
    std::vector<Difference> differences;
    differences.reserve(old.size());
    std::vector<bool> covered(static_cast<std::size_t>(before.size()), false);
    const auto cover = [&](const ReportEntry& entry) {
        for (const PanelBits& place : entry.places)
            if (place.address >= 0 && place.address < before.size())
                covered[static_cast<std::size_t>(place.address)] = true;
    };
    const std::vector<std::optional<std::size_t>> partners = pairedEntries(old, now);
    std::vector<bool> paired(now.size(), false);
    std::vector<std::size_t> rewritten;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (!partners[i]) {
            // A row only the old image has (a user removed): it has no value now.
            cover(old[i]);
            differences.push_back({std::move(old[i]), QString()});
            continue;
        }
        const std::size_t j = *partners[i];
        paired[j] = true;
        if (old[i].rewritten) {
            rewritten.push_back(i);
            continue;
        }
        if (old[i].value == now[j].value) continue;
        cover(old[i]);
        differences.push_back({std::move(old[i]), now[j].value});
    }
    // Rows only the new image has (a user added): no value before.
    for (std::size_t j = 0; j < now.size(); ++j)
        if (!paired[j]) {
            cover(now[j]);
            QString value = std::exchange(now[j].value, QString());
            differences.push_back({std::move(now[j]), std::move(value)});
        }
    for (std::size_t i : rewritten)
        placeRewritten(std::move(old[i]), now[*partners[i]].value, before, after, covered, differences);
    const AddressEntries byteEntry;
    for (int address = 0; address < before.size() && address < after.size(); ++address) {
        const auto was = static_cast<std::uint8_t>(before[address]);
        const auto is = static_cast<std::uint8_t>(after[address]);
        if (was != is && !covered[static_cast<std::size_t>(address)])
            differences.push_back({byteEntry(address, was), QString::number(is)});
    }
    return differences;
}

} // namespace vxp::editor
