#pragma once
// The "Geral 3" page: the keyswitch input, the arming beeps, model 65's
// options, telephone line profile and bus devices, and the large panel's
// radio modulation. Each model sees only the groups it has.
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/setting_page_support.h"

#include <map>
#include <string_view>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace vxp::editor {

class Geral3Page final : public ConfigurationPage {
    Q_OBJECT
  public:
    Geral3Page(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override;

    QCheckBox& box(std::string_view caption) const { return *boxes_.at(caption); }
    QComboBox& keyswitchZone() const { return *zone_; }
    QComboBox& radioModulation() const { return *modulation_; }
    QRadioButton& lineProfile1() const { return *profile1_; }
    QRadioButton& lineProfile2() const { return *profile2_; }
    QGroupBox& keyswitchGroup() const { return *keyswitchGroup_; }
    QGroupBox& generalGroup() const { return *generalGroup_; }
    QGroupBox& lineProfileGroup() const { return *profileGroup_; }
    QGroupBox& busDevicesGroup() const { return *devicesGroup_; }
    QGroupBox& radioModulationGroup() const { return *modulationGroup_; }

  signals:
    // The operator switched "Varredura manual do barramento": live
    // monitoring offers the bus scan while it is on.
    void manualBusScanChanged(bool on);

  private:
    QCheckBox* newBox(std::string_view caption);
    QGroupBox* newKeyswitchGroup();
    QGroupBox* newLineProfileGroup();
    QGroupBox* newModulationGroup();
    void showFor(catalog::ModelCode model);

    BoundSettings bound_;
    std::map<std::string_view, QCheckBox*> boxes_;
    QComboBox* zone_ = nullptr;
    QComboBox* modulation_ = nullptr;
    QRadioButton* profile1_ = nullptr;
    QRadioButton* profile2_ = nullptr;
    QGroupBox* keyswitchGroup_;
    QGroupBox* generalGroup_;
    QGroupBox* profileGroup_;
    QGroupBox* devicesGroup_;
    QGroupBox* modulationGroup_;
};

} // namespace vxp::editor
