#pragma once
// The "Zonas" page: the zone grid and the zone-wide controls (" Controles ").
#include "editor/zone_table_model.h"

#include <QWidget>

class QCheckBox;
class QSpinBox;
class QTableView;

namespace vxp::editor {

class ZonesPage final : public QWidget {
    Q_OBJECT
  public:
    ZonesPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load(); // CarregaPaginaZonas: never reports a change
    void save(); // SalvaPaginaZonas
    void setReadOnly();
    void setMarking(bool on);
    void loadColours(); // the controls' marking colours
    // Closes an open cell editor so that its value reaches the grid.
    void commitPendingEdit();

    ZoneTableModel& grid() { return model_; }
    QTableView& gridView() { return *view_; }

  signals:
    void changed();

  private:
    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    ZoneTableModel model_;
    QTableView* view_;
    QSpinBox* triggers_;
    QSpinBox* smartTime_;
    QCheckBox* autoCancel_;
    bool marking_ = false;
};

} // namespace vxp::editor
