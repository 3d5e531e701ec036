#pragma once
// The large panel's "PGM Programada" page: the weekly switch-on and
// switch-off times of its outputs as one grid. A time the grid refuses is
// told in an error box.
#include "editor/page_kit/configuration_page.h"
#include "editor/pgm_schedule/pgm_schedule_table_model.h"
#include "ui/message_boxes.h"

class QTableView;

namespace vxp::editor {

class PgmSchedulePage final : public ConfigurationPage {
    Q_OBJECT
  public:
    PgmSchedulePage(WorkingCopy& copy, const WorkingCopy& reference,
                    ui::MessageBoxes boxes = ui::standardMessageBoxes(), QWidget* parent = nullptr);

    void load() override;        // CarregaPaginaPGMProgramada
    void save() override;        // SalvaPaginaPGMProgramada
    void loadColours() override; // CarregaCoresPaginaPGMProgramada: the grid colours its cells
    void setReadOnly() override;
    void commitPendingEdit() override;

    PgmScheduleTableModel& grid() { return model_; }
    QTableView& gridView() { return *view_; }

  private:
    ui::MessageBoxes boxes_;
    PgmScheduleTableModel model_;
    QTableView* view_;
};

} // namespace vxp::editor
