#pragma once
// The "Cód. Eventos" page: the grid of programmable event codes.
#include "editor/event_codes/event_codes_table_model.h"
#include "editor/page_kit/configuration_page.h"

class QTableView;

namespace vxp::editor {

class EventCodesPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    EventCodesPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override {} // the grid colours its own cells
    void setReadOnly() override;
    void setMarking(bool on) override;
    void commitPendingEdit() override;

    EventCodeTableModel& grid() { return model_; }
    QTableView& gridView() { return *view_; }

  private:
    EventCodeTableModel model_;
    QTableView* view_;
};

} // namespace vxp::editor
