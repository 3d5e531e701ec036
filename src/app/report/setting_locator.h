#pragma once
// Brings a setting of the configuration editor into view: its page, and in a
// grid the cell of its column and row.
#include <QString>

namespace vxp::editor {
class TFrameProgramacao;
}

namespace vxp::app {

// Selects the page whose caption is page and, on it, the grid cell under the
// column setting in the row titled item. False when the editor shows no such
// page (a byte no page shows).
bool showSetting(editor::TFrameProgramacao& frame, const QString& page, const QString& setting,
                 const QString& item);

} // namespace vxp::app
