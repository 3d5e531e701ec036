#pragma once
// The "Fuso horário" page: the panel's time zone as one button per zone and,
// for model 30, whether the panel is on summer time.
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/setting_page_support.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace vxp::editor {

class TimeZonePage final : public ConfigurationPage {
    Q_OBJECT
  public:
    TimeZonePage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    // Models without a time zone keep this page out of the copy.
    void load() override;
    void save() override;
    void loadColours() override;

    // Button 0 is "Desabilitado", button n "GMT-n".
    QRadioButton& zoneButton(int zone);
    QCheckBox& summerTimeBox() { return *summerTime_; }
    QGroupBox& summerTimeGroup() { return *summerTimeGroup_; }

  private:
    const SettingDescriptor* zoneSetting() const;

    BoundSettings bound_;
    QButtonGroup* zones_;
    QGroupBox* summerTimeGroup_;
    QCheckBox* summerTime_;
};

} // namespace vxp::editor
