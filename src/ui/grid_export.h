#pragma once
// A grid as the operator sees it, for an export: its headers and its shown
// rows, top to bottom (after sorting, without the rows a filter hid).
#include "ui/table_export.h"

class QTableWidget;

namespace vxp::ui {

ExportTable shownGridRows(const QTableWidget& grid);

} // namespace vxp::ui
