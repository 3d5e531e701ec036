/*
 * Declares the zone page, a ConfigurationPage. It owns the grid model by value and holds the view
 * and the three controls as Qt children. grid() and gridView() expose the model and view to
 * outside callers.
 */
#pragma once
// The "Zonas" page: the zone grid and the zone-wide controls (" Controles ").
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/refusing_boxes.h"
#include "editor/zones/zones_table_model.h"

class QCheckBox;
class QSpinBox;
class QTableView;

namespace vxp::editor {

class ZonesPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    ZonesPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override; // CarregaPaginaZonas
    void save() override; // SalvaPaginaZonas
    void setReadOnly() override;
    void setMarking(bool on) override;
    void loadColours() override;
    void commitPendingEdit() override;

    ZoneTableModel& grid() { return model_; }
    QTableView& gridView() { return *view_; }

  private:
    ZoneTableModel model_;
    QTableView* view_;
    // A SettingSpinBox; load() gives it the range and value of the matching setting.
    SettingSpinBox* triggers_;
    SettingSpinBox* smartTime_;
    QCheckBox* autoCancel_;
};

} // namespace vxp::editor
