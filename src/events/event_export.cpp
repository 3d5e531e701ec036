#include "events/event_export.h"

namespace vxp::events {

QByteArray eventsCsv(const app::HistoryTable& table) {
    return app::historyCsv(table, app::CellLineBreaks::VerticalTab);
}

} // namespace vxp::events
