#pragma once
// The shown event table as comma-separated text for a spreadsheet. The HTML
// form is the activity history's (ui::tableHtml).
#include "ui/table_export.h"

#include <QByteArray>

namespace vxp::events {

// The activity history's text form, except that a line break inside a cell is
// written as one 0x0B character, so every grid row stays one line of the file;
// such a cell is still quoted.
QByteArray eventsCsv(const ui::ExportTable& table);

} // namespace vxp::events
