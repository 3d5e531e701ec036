#pragma once
// The large panel's "PGM" page: the grid of the 33 wired PGMs and the arming
// partitions A..H (" Partições de acionamento ") of PGM 1, which count only
// while it follows arming or disarming; otherwise they are disabled and
// unticked.
#include "editor/page_kit/configuration_page.h"
#include "editor/pgm/pgm_large_panel_table_model.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QTableView;

namespace vxp::editor {

class LargePanelPgmPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    LargePanelPgmPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void setReadOnly() override;
    void setMarking(bool on) override;
    void loadColours() override;
    void commitPendingEdit() override;

    LargePanelPgmTableModel& grid() { return model_; }
    QTableView& gridView() { return *view_; }
    // Partition 0..7 (A..H) of PGM 1.
    QCheckBox& partitionBox(int partition);

  private:
    // Enables the boxes while PGM 1's shown function arms or disarms, else
    // disables and unticks them.
    void followFirstPgmFunction();

    LargePanelPgmTableModel model_;
    QTableView* view_;
    QGroupBox* partitions_;
    std::array<QCheckBox*, kLargePanelPgmPartitions> boxes_{};
};

} // namespace vxp::editor
