/*
 * Derives an entry's sorted, distinct byte addresses and its value with secrets masked.
 */
#include "editor/report/report_entry.h"

#include <algorithm>

namespace vxp::editor {

// Bit places of one byte collapse: places at 10, 10 and 9 give [9, 10].
std::vector<int> ReportEntry::addresses() const {
    std::vector<int> list;
    for (const PanelBits& place : places)
        list.push_back(place.address);
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

QString ReportEntry::shownValue(bool showSecrets) const {
    return secret && !showSecrets ? maskedSecret() : value;
}

QString maskedSecret() {
    return QStringLiteral("******");
}

} // namespace vxp::editor
