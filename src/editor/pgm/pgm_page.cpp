/*
 * Builds the PGM page for outputs 1 and 2 as two group boxes. Each box pairs fourteen event radio
 * buttons with ten mode radio buttons, and a button's id in its QButtonGroup is the value it
 * stands for. The constructor captions the modes. load captions and enables the events for the
 * copy's model and then ticks the stored values. save passes each group's checked id to
 * writeOutput, and loadColours marks the groups whose stored value differs from the reference.
 */
#include "editor/pgm/pgm_page.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

QGroupBox* newChoiceGroup(const QString& title, int count, QButtonGroup& buttons) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    // Button ids 0..count-1 are the stored values, so checkedId in save yields the value directly;
    // the buttons start without text.
    for (int value = 0; value < count; ++value) {
        auto* button = new QRadioButton;
        buttons.addButton(button, value);
        layout->addWidget(button);
    }
    layout->addStretch();
    return group;
}

// Ticks the button of the value, or none when no button has it.
void tick(QButtonGroup& buttons, int value) {
    const QSignalBlocker block(buttons);
    // An exclusive group will not let its last checked button be unchecked, so exclusivity is off
    // while ticking. A value with no button, such as a nibble event of 15, then leaves no button
    // ticked.
    buttons.setExclusive(false);
    for (QAbstractButton* button : buttons.buttons())
        button->setChecked(buttons.id(button) == value);
    buttons.setExclusive(true);
}

} // namespace

PgmPage::PgmPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent) {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(newOutputGroup(catalog::lookup(" PGM 1 "), outputs_[0]));
    layout->addWidget(newOutputGroup(catalog::lookup(" PGM 2  "), outputs_[1]));
    for (int mode = 0; mode < kModeCount; ++mode)
        for (int output = 1; output <= kPgmPageOutputs; ++output)
            modeButton(output, mode).setText(modeText(mode));
}

QWidget* PgmPage::newOutputGroup(const QString& title, OutputButtons& buttons) {
    buttons.events = new QButtonGroup(this);
    buttons.modes = new QButtonGroup(this);
    auto* group = new QGroupBox(title);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(newChoiceGroup(catalog::lookup(" Evento "), kNibbleEventCount, *buttons.events));
    layout->addWidget(newChoiceGroup(catalog::lookup(" Modo "), kModeCount, *buttons.modes));
    // idClicked comes only from user clicks, so the ticks set by load do not raise changed.
    connect(buttons.events, &QButtonGroup::idClicked, this, &PgmPage::changed);
    connect(buttons.modes, &QButtonGroup::idClicked, this, &PgmPage::changed);
    return group;
}

QRadioButton& PgmPage::eventButton(int output, int event) {
    // output is 1-based, and at() throws for any output other than 1 or 2.
    return *static_cast<QRadioButton*>(
        outputs_.at(static_cast<std::size_t>(output - 1)).events->button(event));
}

QRadioButton& PgmPage::modeButton(int output, int mode) {
    return *static_cast<QRadioButton*>(outputs_.at(static_cast<std::size_t>(output - 1)).modes->button(mode));
}

void PgmPage::load() {
    // Captions and choosable events follow the copy's model.
    const QStringList events = pgmPageEventTexts(copy_.model());
    for (int output = 1; output <= kPgmPageOutputs; ++output) {
        for (int event = 0; event < kNibbleEventCount; ++event) {
            eventButton(output, event).setText(events.at(event));
            // A disabled button still shows a stored tick.
            eventButton(output, event).setEnabled(pgmPageEventEnabled(copy_.model(), event));
        }
        const OutputSetting stored = readOutput(copy_, output);
        const OutputButtons& buttons = outputs_[static_cast<std::size_t>(output - 1)];
        tick(*buttons.events, stored.event);
        tick(*buttons.modes, stored.mode);
    }
    loadColours();
}

void PgmPage::save() {
    for (int output = 1; output <= kPgmPageOutputs; ++output) {
        const OutputButtons& buttons = outputs_[static_cast<std::size_t>(output - 1)];
        // checkedId gives -1 when nothing is ticked, and writeOutput stores 0 in that case.
        writeOutput(copy_, output, {buttons.events->checkedId(), buttons.modes->checkedId()});
    }
}

void PgmPage::loadColours() {
    for (int output = 1; output <= kPgmPageOutputs; ++output) {
        const OutputSetting current = readOutput(copy_, output);
        const OutputSetting reference = readOutput(reference_, output);
        // The whole event group takes one colour and the whole mode group another, each from a
        // comparison of stored values.
        const FontColour eventColour = getFontColor(marking_, current.event == reference.event);
        const FontColour modeColour = getFontColor(marking_, current.mode == reference.mode);
        for (int event = 0; event < kNibbleEventCount; ++event)
            setFontColour(eventButton(output, event), eventColour);
        for (int mode = 0; mode < kModeCount; ++mode)
            setFontColour(modeButton(output, mode), modeColour);
    }
}

} // namespace vxp::editor
