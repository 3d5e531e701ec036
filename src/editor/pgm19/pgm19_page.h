#pragma once
// The "PGM19" page of model 65: the grid of the 19 outputs and the arming
// partitions (" Partições de acionamento ") of outputs 1 to 3, which count
// only while the output follows arming or disarming.
#include "editor/page_kit/configuration_page.h"
#include "editor/pgm19/pgm19_table_model.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QTableView;

namespace vxp::editor {

class Pgm19Page final : public ConfigurationPage {
    Q_OBJECT
  public:
    Pgm19Page(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void setReadOnly() override;
    void setMarking(bool on) override;
    void loadColours() override;
    void commitPendingEdit() override;

    Pgm19TableModel& grid() { return model_; }
    QTableView& gridView() { return *view_; }
    // Output 1..3, partition 0..3 (A..D).
    QCheckBox& partitionBox(int output, int partition);

  private:
    void enablePartitions(int output);

    Pgm19TableModel model_;
    QTableView* view_;
    QGroupBox* partitions_;
    std::array<std::array<QCheckBox*, kArmingPartitions>, kNibbleOutputs> boxes_{};
};

} // namespace vxp::editor
