/*
 * Builds the zone page from a grid view over ZoneTableModel and a group of three zone-wide
 * controls. Each control is bound by its caption to the SettingDescriptor that findSetting picks
 * from zoneControls() for the copy's model and firmware. load() fills the grid and the controls
 * from the working copy and then colours the controls. save() writes the grid back through the
 * model and writes each control through writeSetting. Every user edit, whether in a grid cell or
 * in a control, comes out as the page's changed signal.
 */
#include "editor/zones/zones_page.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {

// The widgets start empty here; their ranges and values come only from load(). The grid model
// holds the same working copy and reference as the page.
ZonesPage::ZonesPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), model_(copy, reference), view_(new QTableView(this)),
      triggers_(new SettingSpinBox), smartTime_(new SettingSpinBox), autoCancel_(new QCheckBox) {
    view_->setModel(&model_);
    // The delegate asks the model for kChoicesRole. A partition or type cell is therefore edited
    // as a pick list of the same translated names that setData matches against.
    view_->setItemDelegate(new ChoiceDelegate(ZoneTableModel::kChoicesRole, view_));
    auto* controls = new QGroupBox(catalog::lookup(" Controles "));
    auto* form = new QFormLayout(controls);
    form->addRow(catalog::lookup("Número de disparos para cancelar uma zona"), triggers_);
    smartTime_->setSuffix(QStringLiteral(" ") + catalog::lookup("segundos"));
    form->addRow(catalog::lookup("Tempo de Zona Inteligente"), smartTime_);
    autoCancel_->setText(catalog::lookup("Cancelamento automático por abertura de zona"));
    form->addRow(autoCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(controls);

    // The model emits changed only for an edit that really differs from the working copy. For the
    // controls, any value change or click counts as a change. setChecked does not emit clicked, so
    // filling the check box in code never reports a change.
    connect(&model_, &ZoneTableModel::changed, this, &ZonesPage::changed);
    connect(triggers_, &QSpinBox::valueChanged, this, &ZonesPage::changed);
    connect(smartTime_, &QSpinBox::valueChanged, this, &ZonesPage::changed);
    connect(autoCancel_, &QCheckBox::clicked, this, &ZonesPage::changed);
}

void ZonesPage::load() {
    // The blockers stop valueChanged while setValue fills the spin boxes, so loading a copy never
    // marks the page as changed.
    const QSignalBlocker blockTriggers(triggers_);
    const QSignalBlocker blockSmart(smartTime_);
    const QSignalBlocker blockCancel(autoCancel_);
    model_.load();
    // The range is set before the value so that the value is not clamped to the previous model's
    // range. findSetting is expected to find every caption for the copy's model and firmware,
    // because its result is dereferenced.
    const auto bind = [this](std::string_view caption, QSpinBox* box) {
        const SettingDescriptor* setting =
            findSetting(zoneControls(), caption, copy_.model(), copy_.firmware());
        box->setRange(setting->minimum, setting->maximum);
        box->setValue(shownValue(*setting, copy_));
    };
    bind(kTriggersToCancelZone, triggers_);
    bind(kSmartZoneTime, smartTime_);
    const SettingDescriptor* cancel =
        findSetting(zoneControls(), kAutoCancelOnOpening, copy_.model(), copy_.firmware());
    // Any nonzero stored value shows as checked, and save() writes it back as exactly 1 or 0.
    autoCancel_->setChecked(shownValue(*cancel, copy_) != 0);
    // Colours are worked out after the values so that they reflect the freshly loaded copy.
    loadColours();
}

void ZonesPage::save() {
    // The grid rows are written first, then the three controls, each through the setting found for
    // the current model and firmware.
    model_.save();
    const auto write = [this](std::string_view caption, int value) {
        writeSetting(*findSetting(zoneControls(), caption, copy_.model(), copy_.firmware()), copy_, value);
    };
    write(kTriggersToCancelZone, triggers_->value());
    write(kSmartZoneTime, smartTime_->value());
    write(kAutoCancelOnOpening, autoCancel_->isChecked() ? 1 : 0);
}

void ZonesPage::setReadOnly() {
    model_.setReadOnly(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // addRow reparents the controls into the group box, so disabling that parent disables all
    // three controls at once.
    triggers_->parentWidget()->setEnabled(false);
}

void ZonesPage::setMarking(bool on) {
    marking_ = on;
    // The model repaints only its foreground role. The controls are recoloured here, because their
    // colours depend on marking_ as well.
    model_.setMarking(on);
    loadColours();
}

// Each control's font colour comes from settingColour, which compares the working copy with the
// reference. Unsaved widget values therefore do not change the colour.
void ZonesPage::loadColours() {
    const std::pair<std::string_view, QWidget*> controls[]{{kTriggersToCancelZone, triggers_},
                                                           {kSmartZoneTime, smartTime_},
                                                           {kAutoCancelOnOpening, autoCancel_}};
    for (const auto& [caption, widget] : controls)
        setFontColour(*widget,
                      settingColour(*findSetting(zoneControls(), caption, copy_.model(), copy_.firmware()),
                                    copy_, reference_, marking_));
}

// Closes any cell editor still open so that its value reaches the grid rows before save() reads
// them.
void ZonesPage::commitPendingEdit() {
    commitOpenEditor(*view_);
}

} // namespace vxp::editor
