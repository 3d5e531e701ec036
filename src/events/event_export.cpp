#include "events/event_export.h"

namespace vxp::events {

QByteArray eventsCsv(const app::HistoryTable& table) {
    const QByteArray csv = app::historyCsv(table);
    QByteArray result;
    result.reserve(csv.size());
    // Quotes come in pairs, doubled ones included, so a line break met
    // between an odd and an even quote lies inside a cell.
    bool insideCell = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const char c = csv.at(i);
        if (c == '"') insideCell = !insideCell;
        if (insideCell && (c == '\r' || c == '\n')) {
            if (c == '\r' && i + 1 < csv.size() && csv.at(i + 1) == '\n') ++i;
            result += '\x0B';
            continue;
        }
        result += c;
    }
    return result;
}

} // namespace vxp::events
