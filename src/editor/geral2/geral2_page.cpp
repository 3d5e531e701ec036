/*
 * Builds the "Geral 2" page: three radio choices, each a Choice holding a caption, its group box
 * and a QButtonGroup whose ids are stored values, beside two checkable event lists. load() fills
 * the choices, rebuilds the supervision options and both lists for the copy's model and firmware,
 * then colours them against the reference. save() writes checked ids and tick states back. The
 * EventItem vectors filled by loadEvents are read by row in save and colouring, so load must run
 * before either.
 */
#include "editor/geral2/geral2_page.h"

#include "catalog/language.h"
#include "editor/core/general_settings_support.h"
#include "editor/page_kit/grid_page_support.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

// An exclusive QButtonGroup refuses to uncheck its checked button, so exclusivity is dropped while
// clearing and restored afterwards.
void checkNone(QButtonGroup& buttons) {
    buttons.setExclusive(false);
    for (QAbstractButton* button : buttons.buttons())
        button->setChecked(false);
    buttons.setExclusive(true);
}

// Returns the list and hands back its group box through the reference; the layout reparents the
// list into the group, which the caller then places in the page grid.
QListWidget* newEventList(const QString& caption, QGroupBox*& group) {
    group = new QGroupBox(caption);
    auto* list = new QListWidget;
    (new QVBoxLayout(group))->addWidget(list);
    return list;
}

} // namespace

Geral2Page::Geral2Page(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), wiring_(newChoice(kSensorWiring)),
      current_(newChoice(kOutputCurrent)), supervision_(newChoice(kSupervisionTime)) {
    // Ids start at each setting's minimum: wiring gets 0 to 7, current 0 to 3, supervision 1 to 5.
    setOptions(wiring_, sensorWiringTexts(), 0);
    setOptions(current_, outputCurrentTexts(), 0);
    setOptions(supervision_, supervisionTimeTexts(), 1);

    QGroupBox* openingGroup = nullptr;
    QGroupBox* closingGroup = nullptr;
    opening_ = newEventList(catalog::lookup("Eventos Habilitados (Abertura)"), openingGroup);
    closing_ = newEventList(catalog::lookup("Eventos Habilitados (Fechamento)"), closingGroup);

    auto* layout = new QGridLayout(this);
    layout->addWidget(wiring_.group, 0, 0);
    layout->addWidget(current_.group, 1, 0);
    layout->addWidget(supervision_.group, 2, 0);
    layout->addWidget(openingGroup, 0, 1, 3, 1);
    layout->addWidget(closingGroup, 0, 2, 3, 1);

    // Only itemChanged is watched; loadEvents and colourEvents block the list's signals so their
    // own edits are not reported as operator changes.
    for (QListWidget* list : {opening_, closing_})
        connect(list, &QListWidget::itemChanged, this, &Geral2Page::changed);
}

// idClicked fires on operator clicks, not on setChecked from loadChoice, so loading emits no
// change. The caption is kept to find the setting in geral2Settings().
Geral2Page::Choice Geral2Page::newChoice(std::string_view caption) {
    auto* group = new QGroupBox(translatedCaption(caption));
    new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    connect(buttons, &QButtonGroup::idClicked, this, &Geral2Page::changed);
    return {caption, group, buttons};
}

// Deleting a button also drops it from the QButtonGroup and the layout, so a rebuild leaves only
// the new options. Ids count up from firstValue: supervision with firstValue 1 maps 36 minutes to
// id 1 through 180 minutes to id 5.
void Geral2Page::setOptions(Choice& choice, const QStringList& texts, int firstValue) {
    for (QAbstractButton* button : choice.buttons->buttons())
        delete button;
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i]);
        choice.buttons->addButton(button, firstValue + i);
        choice.group->layout()->addWidget(button);
    }
}

void Geral2Page::loadChoice(Choice& choice) {
    const SettingDescriptor* setting =
        findSetting(geral2Settings(), choice.caption, copy_.model(), copy_.firmware());
    choice.group->setEnabled(setting != nullptr);
    checkNone(*choice.buttons);
    if (setting == nullptr) return;
    // A value no button stands for shows none ticked and is kept as it is.
    if (QAbstractButton* button = choice.buttons->button(storedValue(*setting, copy_)))
        button->setChecked(true);
}

void Geral2Page::saveChoice(const Choice& choice) {
    const SettingDescriptor* setting =
        findSetting(geral2Settings(), choice.caption, copy_.model(), copy_.firmware());
    // checkedId() is -1 when nothing is ticked, as after a stored value with no button; the copy's
    // value is then left untouched.
    if (setting != nullptr && choice.buttons->checkedId() >= 0)
        writeSetting(*setting, copy_, choice.buttons->checkedId());
}

void Geral2Page::loadSupervision() {
    if (!supervisionFixed(copy_.model(), copy_.firmware())) {
        setOptions(supervision_, supervisionTimeTexts(), 1);
        loadChoice(supervision_);
        return;
    }
    // The fixed case shows one button with id kFixedSupervisionValue, ticked and disabled;
    // saveChoice then writes that id when the setting applies to the model.
    setOptions(supervision_, {fixedSupervisionText()}, kFixedSupervisionValue);
    supervision_.buttons->button(kFixedSupervisionValue)->setChecked(true);
    supervision_.group->setEnabled(false);
}

void Geral2Page::loadEvents(QListWidget& list, std::vector<EventItem>& items, EventList kind) {
    // Blocked so that clear(), new items and setCheckState do not emit itemChanged and mark the
    // page changed.
    const QSignalBlocker block(list);
    items = eventItems(kind, copy_.model(), copy_.firmware());
    list.clear();
    for (const EventItem& event : items) {
        auto* item = new QListWidgetItem(event.text, &list);
        // Locked items lack ItemIsEnabled, so they show their forced tick state but cannot be
        // toggled.
        item->setFlags(event.lock == EventItem::Lock::None ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                                                           : Qt::ItemIsUserCheckable);
        item->setCheckState(eventItemTicked(event, copy_) ? Qt::Checked : Qt::Unchecked);
    }
    list.setEnabled(eventListsEnabled(copy_.model(), copy_.firmware()));
}

void Geral2Page::load() {
    // Supervision is loaded separately because its buttons are rebuilt first; colours come last
    // because they read the item vectors just rebuilt.
    for (Choice* choice : {&wiring_, &current_})
        loadChoice(*choice);
    loadSupervision();
    loadEvents(*opening_, openingItems_, EventList::Opening);
    loadEvents(*closing_, closingItems_, EventList::Closing);
    loadColours();
}

void Geral2Page::saveEvents(const QListWidget& list, const std::vector<EventItem>& items) {
    // Row r of the list is item r of the vector, as loadEvents creates them in the same order;
    // items without storage write nothing.
    for (int row = 0; row < list.count(); ++row)
        saveEventItem(items[static_cast<std::size_t>(row)], list.item(row)->checkState() == Qt::Checked,
                      copy_);
}

void Geral2Page::save() {
    for (const Choice* choice : {&wiring_, &current_, &supervision_})
        saveChoice(*choice);
    saveEvents(*opening_, openingItems_);
    saveEvents(*closing_, closingItems_);
}

void Geral2Page::colourEvents(QListWidget& list, const std::vector<EventItem>& items) {
    // setForeground changes item data and would emit itemChanged, so signals are blocked.
    const QSignalBlocker block(list);
    for (int row = 0; row < list.count(); ++row) {
        const bool equal = !eventItemDiffers(items[static_cast<std::size_t>(row)], copy_, reference_);
        const FontColour colour = getFontColor(marking_, equal);
        list.item(row)->setForeground(QColor(colour.red, colour.green, colour.blue));
    }
}

void Geral2Page::loadColours() {
    for (const Choice* choice : {&wiring_, &current_, &supervision_}) {
        const SettingDescriptor* setting =
            findSetting(geral2Settings(), choice->caption, copy_.model(), copy_.firmware());
        // Settings the model lacks keep whatever colour their buttons had; all buttons of one
        // choice share the setting's colour.
        if (setting == nullptr) continue;
        for (QAbstractButton* button : choice->buttons->buttons())
            setFontColour(*button, settingColour(*setting, copy_, reference_, marking_));
    }
    colourEvents(*opening_, openingItems_);
    colourEvents(*closing_, closingItems_);
}

} // namespace vxp::editor
