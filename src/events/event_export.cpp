/*
 * Reuses the shared table export, with vertical-tab line breaks inside cells.
 */
#include "events/event_export.h"

namespace vxp::events {

QByteArray eventsCsv(const ui::ExportTable& table) {
    return ui::tableCsv(table, ui::CellLineBreaks::VerticalTab);
}

} // namespace vxp::events
