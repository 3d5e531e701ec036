#pragma once
// The large panel's "PGM" grid on its own, as the configuration report reads
// it: the output grid over the 33 wired PGMs, their functions in the event
// column.
#include "editor/pgm_grid/pgm_grid_table_model.h"

namespace vxp::editor {

class LargePanelPgmTableModel final : public PgmGridTableModel {
  public:
    static constexpr Column FunctionColumn = EventColumn;

    LargePanelPgmTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent = nullptr)
        : PgmGridTableModel(largePanelPgmGrid(), copy, reference, parent) {}
};

} // namespace vxp::editor
