#pragma once
// Controls bound to settings of a descriptor table by caption: a check box
// shows a bit (or a non-zero value), a spin box a number within the
// setting's range (refusing one outside it), a drop-down list the value as its index from the
// setting's minimum. One object loads, saves and colours all of a page's
// bound controls; controls whose setting the model does not have are
// disabled and keep their value out of the copy.
#include "editor/core/setting_descriptor.h"
#include "editor/page_kit/refusing_boxes.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QWidget;

namespace vxp::editor {

class BoundSettings {
  public:
    BoundSettings(std::span<const SettingDescriptor> table, WorkingCopy& copy, const WorkingCopy& reference);

    // Binds by the descriptor's caption; the spin box takes the setting's
    // range and unit. The change callback runs when the operator edits.
    void bind(QCheckBox& box, std::string_view caption);
    void bind(SettingSpinBox& box, std::string_view caption);
    void bind(QComboBox& box, std::string_view caption);
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

    void load();
    void save();
    void loadColours(bool marking);

  private:
    enum class Kind { Check, Spin, Choice };
    struct Binding {
        Kind kind;
        QWidget* control;
        std::string_view caption;
    };
    const SettingDescriptor* settingOf(const Binding& binding) const;
    void add(Kind kind, QWidget& control, std::string_view caption);

    std::span<const SettingDescriptor> table_;
    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    std::vector<Binding> bindings_;
    std::function<void()> changed_;
};

} // namespace vxp::editor
