/*
 * Ties check boxes, spin boxes and drop-down lists to settings of a descriptor table by caption,
 * and moves values between them and a working copy. Binding only records the control and hooks its
 * edit signal to the change callback. Load looks each setting up again for the copy's model and
 * firmware, fills controls with signals blocked and disables those without a setting. Save writes
 * back only controls whose setting exists, and loadColours colours each against the reference
 * copy.
 */
#include "editor/page_kit/setting_page_support.h"

#include "editor/core/general_settings_support.h"
#include "editor/page_kit/grid_page_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>

namespace vxp::editor {

BoundSettings::BoundSettings(std::span<const SettingDescriptor> table, WorkingCopy& copy,
                             const WorkingCopy& reference)
    : table_(table), copy_(copy), reference_(reference) {}

// Looked up on every call, not kept from binding, so a load after the copy's model or firmware
// changes finds the matching setting or none.
const SettingDescriptor* BoundSettings::settingOf(const Binding& binding) const {
    return findSetting(table_, binding.caption, copy_.model(), copy_.firmware());
}

void BoundSettings::add(Kind kind, QWidget& control, std::string_view caption) {
    bindings_.push_back({kind, &control, caption});
}

void BoundSettings::bind(QCheckBox& box, std::string_view caption) {
    add(Kind::Check, box, caption);
    // clicked fires only on the operator's clicks, not on setChecked, so a load never runs the
    // callback.
    QObject::connect(&box, &QCheckBox::clicked, &box, [this] {
        if (changed_) changed_();
    });
}

void BoundSettings::bind(SettingSpinBox& box, std::string_view caption) {
    add(Kind::Spin, box, caption);
    // valueChanged also fires when code sets the value; load blocks it with the signal blocker
    // below.
    QObject::connect(&box, &QSpinBox::valueChanged, &box, [this] {
        if (changed_) changed_();
    });
}

void BoundSettings::bind(QComboBox& box, std::string_view caption) {
    add(Kind::Choice, box, caption);
    QObject::connect(&box, &QComboBox::activated, &box, [this] {
        if (changed_) changed_();
    });
}

void BoundSettings::load() {
    for (const Binding& binding : bindings_) {
        const SettingDescriptor* setting = settingOf(binding);
        binding.control->setEnabled(setting != nullptr);
        if (setting == nullptr) continue;
        const QSignalBlocker block(binding.control);
        const int value = shownValue(*setting, copy_);
        switch (binding.kind) {
        case Kind::Check:
            static_cast<QCheckBox*>(binding.control)->setChecked(value != 0);
            break;
        case Kind::Spin: {
            auto* box = static_cast<QSpinBox*>(binding.control);
            // The range goes in before the value so the value is not held to the range of a
            // previously loaded setting.
            box->setRange(setting->minimum, setting->maximum);
            box->setSuffix(setting->unit.empty() ? QString()
                                                 : QLatin1Char(' ') + translatedCaption(setting->unit));
            box->setValue(value);
            break;
        }
        case Kind::Choice:
            // The index counts from the setting's minimum: minimum 1 and value 3 select entry 2.
            static_cast<QComboBox*>(binding.control)->setCurrentIndex(value - setting->minimum);
            break;
        }
    }
}

void BoundSettings::save() {
    for (const Binding& binding : bindings_) {
        const SettingDescriptor* setting = settingOf(binding);
        if (setting == nullptr) continue;
        int value = 0;
        switch (binding.kind) {
        case Kind::Check:
            // A checked box saves as 1, so a value such as 5 that loaded as checked comes back as
            // 1.
            value = static_cast<QCheckBox*>(binding.control)->isChecked() ? 1 : 0;
            break;
        case Kind::Spin:
            value = static_cast<QSpinBox*>(binding.control)->value();
            break;
        case Kind::Choice:
            // With nothing selected the index is -1, and qMax makes the saved value the minimum.
            value = setting->minimum + qMax(0, static_cast<QComboBox*>(binding.control)->currentIndex());
            break;
        }
        writeSetting(*setting, copy_, value);
    }
}

void BoundSettings::loadColours(bool marking) {
    for (const Binding& binding : bindings_)
        if (const SettingDescriptor* setting = settingOf(binding))
            setFontColour(*binding.control, settingColour(*setting, copy_, reference_, marking));
}

} // namespace vxp::editor
