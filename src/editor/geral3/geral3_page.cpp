/*
 * Builds the "Geral 3" page from check boxes, two combo boxes and a pair of radio buttons. Every
 * check box and both combos are bound through bound_, which loads, saves and colours them and
 * reports changes; the line profile radios stay outside it and are handled by hand against the
 * kLineProfile1 setting. boxes_ maps each caption to its box for lookups, visibility and the
 * manual bus scan signal.
 */
#include "editor/geral3/geral3_page.h"

#include "catalog/language.h"
#include "editor/core/general_settings_support.h"
#include "editor/geral3/geral3_settings.h"
#include "editor/page_kit/grid_page_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <span>

namespace vxp::editor {
namespace {

// Boxes fill rows left to right: index i sits at row i / 2, column i % 2, so the sixth general box
// (i = 5) goes to row 2, column 1.
constexpr int kBoxColumns = 2;

QGroupBox* newBoxGroup(const QString& caption, std::span<const std::string_view> captions,
                       const std::function<QCheckBox*(std::string_view)>& newBox) {
    auto* group = new QGroupBox(caption);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < static_cast<int>(captions.size()); ++i)
        grid->addWidget(newBox(captions[static_cast<std::size_t>(i)]), i / kBoxColumns, i % kBoxColumns);
    return group;
}

} // namespace

// The group initializers call newBox and bind through bound_ and boxes_, so those members must
// stay declared before the group pointers; the zone, modulation and profile pointers get their
// nullptr defaults first and are set inside these helpers.
Geral3Page::Geral3Page(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), bound_(geral3Settings(), copy, reference),
      keyswitchGroup_(newKeyswitchGroup()),
      generalGroup_(newBoxGroup(catalog::lookup(" Configurações gerais 5 "), geral3GeneralBoxes(),
                                [this](std::string_view caption) { return newBox(caption); })),
      profileGroup_(newLineProfileGroup()),
      devicesGroup_(newBoxGroup(catalog::lookup(" Dispositivos do barramento AB (485) "),
                                geral3BusDeviceBoxes(),
                                [this](std::string_view caption) { return newBox(caption); })),
      modulationGroup_(newModulationGroup()) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(keyswitchGroup_, 0, 0);
    layout->addWidget(generalGroup_, 0, 1);
    layout->addWidget(profileGroup_, 1, 0);
    layout->addWidget(devicesGroup_, 1, 1);
    layout->addWidget(modulationGroup_, 2, 0);
    layout->setRowStretch(3, 1);

    // The radios are not bound, so their clicks are connected here; clicked fires only on operator
    // action, not on setChecked in load.
    bound_.onChange([this] { emit changed(); });
    connect(profile1_, &QRadioButton::clicked, this, &Geral3Page::changed);
    connect(profile2_, &QRadioButton::clicked, this, &Geral3Page::changed);
    // at() needs the kManualBusScan box created by the general group above; the box's
    // clicked(bool) carries its new state.
    connect(boxes_.at(kManualBusScan), &QCheckBox::clicked, this, &Geral3Page::manualBusScanChanged);
}

// Every box is registered twice, by caption in boxes_ and with bound_; emplace keeps the first box
// if a caption repeats.
QCheckBox* Geral3Page::newBox(std::string_view caption) {
    auto* box = new QCheckBox(translatedCaption(caption));
    boxes_.emplace(caption, box);
    bound_.bind(*box, caption);
    return box;
}

QGroupBox* Geral3Page::newKeyswitchGroup() {
    auto* group = new QGroupBox(catalog::lookup(" Entrada Liga "));
    zone_ = new QComboBox;
    bound_.bind(*zone_, kKeyswitchZone);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(zone_);
    for (std::string_view partition : kKeyswitchPartitions)
        layout->addWidget(newBox(partition));
    layout->addWidget(newBox(kKeyswitchArms));
    layout->addWidget(newBox(kKeyswitchDisarms));
    return group;
}

QGroupBox* Geral3Page::newModulationGroup() {
    auto* group = new QGroupBox(catalog::lookup("Rádio"));
    modulation_ = new QComboBox;
    modulation_->addItems(radioModulationTexts());
    bound_.bind(*modulation_, kRadioModulation);
    (new QVBoxLayout(group))->addWidget(modulation_);
    return group;
}

QGroupBox* Geral3Page::newLineProfileGroup() {
    auto* group = new QGroupBox(catalog::lookup(" Perfil de linha telefônica "));
    profile1_ = new QRadioButton(catalog::lookup("Perfil 1"));
    profile2_ = new QRadioButton(catalog::lookup("Perfil 2"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(profile1_);
    layout->addWidget(profile2_);
    return group;
}

// A group is hidden when the model has none of its settings, so no empty frame remains.
void Geral3Page::showFor(catalog::ModelCode model) {
    for (const auto& [caption, box] : boxes_)
        box->setVisible(geral3Shows(caption, model));
    const auto anyShown = [model](std::span<const std::string_view> captions) {
        return std::any_of(captions.begin(), captions.end(),
                           [model](std::string_view caption) { return geral3Shows(caption, model); });
    };
    keyswitchGroup_->setVisible(geral3Shows(kKeyswitchZone, model));
    generalGroup_->setVisible(anyShown(geral3GeneralBoxes()));
    profileGroup_->setVisible(geral3Shows(kLineProfile1, model));
    devicesGroup_->setVisible(anyShown(geral3BusDeviceBoxes()));
    modulationGroup_->setVisible(geral3Shows(kRadioModulation, model));
}

void Geral3Page::load() {
    const catalog::ModelCode model = copy_.model();
    {
        // Blocked so clearing and refilling the combo emits no index change; the items are
        // refilled for the model before bound_.load() runs.
        const QSignalBlocker block(zone_);
        zone_->clear();
        zone_->addItems(keyswitchZoneChoices(model));
    }
    bound_.load();
    if (const SettingDescriptor* profile =
            findSetting(geral3Settings(), kLineProfile1, model, copy_.firmware())) {
        // A nonzero stored bit selects profile 1, zero selects profile 2; save() writes 1 for
        // profile 1 and 0 otherwise. When the model lacks the setting, the radios keep their state
        // and showFor hides the group.
        const bool first = shownValue(*profile, copy_) != 0;
        profile1_->setChecked(first);
        profile2_->setChecked(!first);
    }
    showFor(model);
    loadColours();
}

void Geral3Page::save() {
    bound_.save();
    if (const SettingDescriptor* profile =
            findSetting(geral3Settings(), kLineProfile1, copy_.model(), copy_.firmware()))
        writeSetting(*profile, copy_, profile1_->isChecked() ? 1 : 0);
}

void Geral3Page::loadColours() {
    bound_.loadColours(marking_);
    if (const SettingDescriptor* profile =
            findSetting(geral3Settings(), kLineProfile1, copy_.model(), copy_.firmware())) {
        const FontColour colour = settingColour(*profile, copy_, reference_, marking_);
        // Both radios take the one colour of their shared bit.
        setFontColour(*profile1_, colour);
        setFontColour(*profile2_, colour);
    }
}

} // namespace vxp::editor
