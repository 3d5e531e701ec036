#pragma once
// An output grid page ("PGM19" of model 65, "PGM" of the large panel): the
// grid of its outputs over the group " Partições de acionamento " with the
// arming-partition boxes of its first outputs. A box is enabled only while
// its output's shown event is arming or disarming; disabling unticks it.
#include "editor/page_kit/configuration_page.h"
#include "editor/pgm_grid/pgm_grid_table_model.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QTableView;

namespace vxp::editor {

class PgmGridPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    PgmGridPage(const PgmGrid& grid, WorkingCopy& copy, const WorkingCopy& reference,
                QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void setReadOnly() override;
    void setMarking(bool on) override;
    void loadColours() override;
    void commitPendingEdit() override;

    PgmGridTableModel& grid() { return model_; }
    QTableView& gridView() { return *view_; }
    // Output 1.., partition 0.. (A..).
    QCheckBox& partitionBox(int output, int partition);

  private:
    void layBoxesOut();
    // Enables the output's boxes while its shown event arms or disarms.
    void enablePartitions(int output);

    const PgmGrid& description_;
    PgmGridTableModel model_;
    QTableView* view_;
    QGroupBox* partitions_;
    std::vector<QCheckBox*> boxes_;
};

} // namespace vxp::editor
