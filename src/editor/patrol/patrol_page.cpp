/*
 * Shows the patrol round's start and end as HH:mm time pickers, and its interval and duration as
 * spin boxes bound through BoundSettings to patrolSettings(). The times are read and written
 * directly by loadPatrolTime and writePatrolTime, while BoundSettings loads, saves and colours the
 * spin boxes. Any operator edit emits changed(), except while load() fills the widgets.
 */
#include "editor/patrol/patrol_page.h"

#include "catalog/language.h"
#include "editor/arming_schedule/arming_schedule_settings.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/patrol/patrol_settings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vxp::editor {

// IniciaPaginaRonda.
PatrolPage::PatrolPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), bound_(patrolSettings(), copy, reference),
      start_(newTimePicker()), end_(newTimePicker()), interval_(new SettingSpinBox),
      duration_(new SettingSpinBox) {
    auto* group = new QGroupBox(catalog::lookup(" Rondas "));
    auto* form = new QFormLayout(group);
    form->addRow(catalog::lookup("Horário de início da Ronda"), start_);
    form->addRow(catalog::lookup("Horário de fim da Ronda"), end_);
    form->addRow(catalog::lookup("Intervalo da Ronda"), interval_);
    form->addRow(catalog::lookup("Duração da Ronda"), duration_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    bound_.bind(*interval_, kPatrolInterval);
    bound_.bind(*duration_, kPatrolDuration);
    // Spin box edits pass through the same loading_ guard as the time pickers.
    bound_.onChange([this] { operatorChanged(); });
}

QTimeEdit* PatrolPage::newTimePicker() {
    auto* picker = new QTimeEdit;
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    // timeChanged also fires on setTime, which is why load() raises loading_ around filling the
    // pickers.
    connect(picker, &QTimeEdit::timeChanged, this, &PatrolPage::operatorChanged);
    return picker;
}

void PatrolPage::operatorChanged() {
    if (!loading_) emit changed();
}

void PatrolPage::load() {
    loading_ = true;
    // loadPatrolTime may rewrite an invalid stored time to 00:00 in the copy; this is not reported
    // as a change, because loading_ is set.
    start_->setTime(loadPatrolTime(copy_, kPatrolStartAddress));
    end_->setTime(loadPatrolTime(copy_, kPatrolEndAddress));
    bound_.load();
    loading_ = false;
    // Colours are refreshed only after every widget holds its loaded value.
    loadColours();
}

void PatrolPage::save() {
    // Only hour and minute are stored, matching the pickers' HH:mm format.
    writePatrolTime(copy_, kPatrolStartAddress, start_->time());
    writePatrolTime(copy_, kPatrolEndAddress, end_->time());
    bound_.save();
}

void PatrolPage::loadColours() {
    bound_.loadColours(marking_);
    // Each time's colour comes from comparing its stored pair in the copy with the reference.
    setFontColour(*start_, getFontColor(marking_, !pairDiffers(copy_, reference_, kPatrolStartAddress)));
    setFontColour(*end_, getFontColor(marking_, !pairDiffers(copy_, reference_, kPatrolEndAddress)));
}

} // namespace vxp::editor
