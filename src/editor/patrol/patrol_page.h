#pragma once
// The large panel's "Ronda" page: start and end of the patrol round as time
// pickers, its interval and duration in minutes.
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/refusing_boxes.h"
#include "editor/page_kit/setting_page_support.h"

class QTimeEdit;

namespace vxp::editor {

class PatrolPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    PatrolPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    // CarregaPaginaRonda: a stored time that is no time of day is corrected
    // in the copy (see loadPatrolTime).
    void load() override;
    void save() override;        // SalvaPaginaRonda
    void loadColours() override; // CarregaCoresPaginaRonda

    QTimeEdit& startTime() { return *start_; }
    QTimeEdit& endTime() { return *end_; }
    QSpinBox& interval() { return *interval_; }
    QSpinBox& duration() { return *duration_; }

  private:
    QTimeEdit* newTimePicker();
    void operatorChanged();

    BoundSettings bound_;
    QTimeEdit* start_;
    QTimeEdit* end_;
    SettingSpinBox* interval_;
    SettingSpinBox* duration_;
    bool loading_ = false;
};

} // namespace vxp::editor
