#pragma once
// What the report tests ask of entries: a readable name, whether an entry
// holds an address, which addresses a list of differences names.
#include "editor/report/configuration_diff.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vxp::editor {

inline std::string describe(const ReportEntry& entry) {
    return (entry.page + u'/' + entry.setting + u'/' + entry.item.value_or(QStringLiteral("-")) + u'=' +
            entry.value)
        .toStdString();
}

inline bool holdsAddress(const ReportEntry& entry, int address) {
    const std::vector<int> addresses = entry.addresses();
    return std::find(addresses.begin(), addresses.end(), address) != addresses.end();
}

// The addresses of an image of `size` bytes that some difference names.
inline std::vector<bool> coveredAddresses(const std::vector<Difference>& differences, int size) {
    std::vector<bool> covered(static_cast<std::size_t>(size), false);
    for (const Difference& d : differences)
        for (int address : d.before.addresses())
            if (address >= 0 && address < size) covered[static_cast<std::size_t>(address)] = true;
    return covered;
}

} // namespace vxp::editor
