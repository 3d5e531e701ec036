/*
 * Builds the time-zone page as one radio button per zone from 0 to kWestmostTimeZone, held in a
 * button group whose ids are the zone numbers, plus a summer-time check box that BoundSettings
 * binds. load checks the button for the stored zone byte and shows the summer-time group only when
 * the copy's model and firmware have that setting. save writes the checked id back, and
 * loadColours gives every zone button the same colour. Clicks on either control emit changed.
 */
#include "editor/time_zone/time_zone_page.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/time_zone/time_zone_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

// Zones 0..12 make 13 buttons, so seven rows put zones 0..6 in column 0 and zones 7..12 in column
// 1.
constexpr int kButtonRows = 7;

} // namespace

TimeZonePage::TimeZonePage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), bound_(timeZoneSettings(), copy, reference),
      zones_(new QButtonGroup(this)), summerTimeGroup_(new QGroupBox(catalog::lookup(" Horário de verão "))),
      summerTime_(new QCheckBox(catalog::lookup(" Está no horário de verão ? "))) {
    auto* zoneGroup = new QGroupBox(catalog::lookup(" Fuso horário "));
    auto* grid = new QGridLayout(zoneGroup);
    for (int zone = 0; zone <= kWestmostTimeZone; ++zone) {
        auto* button = new QRadioButton(timeZoneButtonText(zone));
        zones_->addButton(button, zone);
        // Row is zone modulo 7 and column is zone divided by 7, so zone 9 lands on row 2, column
        // 1.
        grid->addWidget(button, zone % kButtonRows, zone / kButtonRows);
    }
    // Sits on row kButtonRows, just below the fuller column, and spans both button columns.
    grid->addWidget(new QLabel(catalog::lookup("(Horário de Brasília)")), kButtonRows, 0, 1, 2);
    auto* summer = new QVBoxLayout(summerTimeGroup_);
    summer->addWidget(summerTime_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zoneGroup);
    layout->addWidget(summerTimeGroup_);
    layout->addStretch();

    bound_.bind(*summerTime_, kSummerTime);
    bound_.onChange([this] { emit changed(); });
    connect(zones_, &QButtonGroup::idClicked, this, &TimeZonePage::changed);
}

QRadioButton& TimeZonePage::zoneButton(int zone) {
    return *static_cast<QRadioButton*>(zones_->button(zone));
}

const SettingDescriptor* TimeZonePage::zoneSetting() const {
    return findSetting(timeZoneSettings(), kTimeZone, copy_.model(), copy_.firmware());
}

void TimeZonePage::load() {
    bound_.load();
    const SettingDescriptor* zone = zoneSetting();
    for (QAbstractButton* button : zones_->buttons())
        button->setEnabled(zone != nullptr);
    // A stored byte outside 1..12 checks button 0. Without a zone setting, button 0 is checked
    // while every button stays disabled.
    zones_->button(zone ? shownTimeZone(copy_.byte(zone->address)) : 0)->setChecked(true);
    const bool summer =
        findSetting(timeZoneSettings(), kSummerTime, copy_.model(), copy_.firmware()) != nullptr;
    summerTimeGroup_->setVisible(summer);
    summerTimeGroup_->setEnabled(summer);
    loadColours();
}

void TimeZonePage::save() {
    bound_.save();
    if (const SettingDescriptor* zone = zoneSetting())
        writeSetting(*zone, copy_, qMax(0, zones_->checkedId()));
}

void TimeZonePage::loadColours() {
    bound_.loadColours(marking_);
    const SettingDescriptor* zone = zoneSetting();
    // One colour serves every button, because the whole group shows a single stored byte.
    const FontColour colour =
        zone ? settingColour(*zone, copy_, reference_, marking_) : getFontColor(marking_, true);
    for (QAbstractButton* button : zones_->buttons())
        setFontColour(*button, colour);
}

} // namespace vxp::editor
