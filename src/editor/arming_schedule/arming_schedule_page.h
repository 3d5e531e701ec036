#pragma once
// The "Atv/Dtv Programada" page: automatic arming and disarming per day of
// the week and for holidays, the ten holiday dates, the clock
// synchronisation interval and, for models 52 and 65 and the large panel, the
// automatic arming by inactivity with its partitions.
#include "editor/arming_schedule/arming_schedule_settings.h"
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/refusing_boxes.h"
#include "editor/page_kit/setting_page_support.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTimeEdit;

namespace vxp::editor {

class ArmingSchedulePage final : public ConfigurationPage {
    Q_OBJECT
  public:
    ArmingSchedulePage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    // Loading corrects an auto-arming time the panel cannot hold (see
    // loadAutoArmingTime); other invalid times and dates are only shown
    // corrected and are saved so.
    void load() override;
    void save() override;
    void loadColours() override;

    QCheckBox& armingBox(int day) { return *days_[static_cast<std::size_t>(day)].arming; }
    QTimeEdit& armingTime(int day) { return *days_[static_cast<std::size_t>(day)].armingTime; }
    QCheckBox& disarmingBox(int day) { return *days_[static_cast<std::size_t>(day)].disarming; }
    QTimeEdit& disarmingTime(int day) { return *days_[static_cast<std::size_t>(day)].disarmingTime; }
    QCheckBox& holidayBox(int holiday) { return *holidays_[static_cast<std::size_t>(holiday)].active; }
    QDateEdit& holidayDate(int holiday) { return *holidays_[static_cast<std::size_t>(holiday)].date; }
    QSpinBox& syncInterval() { return *syncInterval_; }
    QTimeEdit& autoArmingTime() { return *autoArmingTime_; }
    QSpinBox& inactivityTime() { return *inactivityTime_; }
    QCheckBox& partitionBox(int partition) { return *partitions_[static_cast<std::size_t>(partition)]; }
    QGroupBox& partitionsGroup() { return *partitionsGroup_; }

  private:
    struct DayRow {
        QCheckBox* arming;
        QTimeEdit* armingTime;
        QCheckBox* disarming;
        QTimeEdit* disarmingTime;
    };
    struct HolidayRow {
        QCheckBox* active;
        QDateEdit* date;
    };

    QGroupBox* buildSchedule();
    QGroupBox* buildTimes();
    QGroupBox* buildPartitions();
    QGroupBox* buildHolidays();
    QTimeEdit* newTimePicker();
    void operatorChanged();
    void showModelLayout();

    BoundSettings bound_;
    std::array<DayRow, kScheduleDays> days_{};
    std::array<HolidayRow, kHolidays> holidays_{};
    SettingSpinBox* syncInterval_ = nullptr;
    QLabel* autoArmingLabel_ = nullptr;
    QTimeEdit* autoArmingTime_ = nullptr;
    QLabel* inactivityLabel_ = nullptr;
    SettingSpinBox* inactivityTime_ = nullptr;
    QGroupBox* partitionsGroup_ = nullptr;
    std::array<QCheckBox*, kAutoArmingPartitions.size()> partitions_{};
    bool loading_ = false;
};

} // namespace vxp::editor
