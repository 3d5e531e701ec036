#pragma once
// The "Geral 1" page: the panel's option boxes, auto-activation (models
// other than 52, 65 and the large panel), and the siren, entry and exit
// times.
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/refusing_boxes.h"
#include "editor/page_kit/setting_page_support.h"

#include <map>
#include <string_view>

class QCheckBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class QTimeEdit;

namespace vxp::editor {

class Geral1Page final : public ConfigurationPage {
    Q_OBJECT
  public:
    Geral1Page(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override; // may reset an invalid auto-activation time in the copy
    void save() override;
    void loadColours() override;

    // The controls by their table caption.
    QCheckBox& box(std::string_view caption) const { return *boxes_.at(caption); }
    QSpinBox& spin(std::string_view caption) const { return *spins_.at(caption); }
    QTimeEdit& autoArmTime() const { return *autoArmTime_; }
    QWidget& autoArmGroup() const { return *autoArmGroup_; }
    QLabel& autoArmMovedNote() const { return *autoArmMoved_; }
    QLabel& modelName() const { return *modelName_; }

  signals:
    // "Senha com 6 dígitos" clicked: the password pages take the new length.
    void sixDigitPasswordsClicked(bool sixDigits);

  private:
    QWidget* newOptionsPanel();
    QWidget* newAutoArmGroup();
    QWidget* newTimesPanel();
    QCheckBox* newBox(std::string_view caption);
    SettingSpinBox* newSpin(std::string_view caption);

    BoundSettings bound_;
    std::map<std::string_view, QCheckBox*> boxes_;
    std::map<std::string_view, QSpinBox*> spins_;
    QLabel* modelName_;
    QFormLayout* entryForm_ = nullptr;
    QWidget* autoArmGroup_ = nullptr;
    QTimeEdit* autoArmTime_ = nullptr;
    QLabel* autoArmMoved_;
};

} // namespace vxp::editor
