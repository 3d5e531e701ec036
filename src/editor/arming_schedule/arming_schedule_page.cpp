/*
 * Builds the arming-schedule page and moves its values between the widgets and a WorkingCopy.
 * load() fills the widgets from copy_ with loading_ set, so no change is reported while it runs,
 * and then colours them. save() writes the widgets back into copy_. loadColours() marks each
 * control by comparing copy_ against reference_. Spin boxes and partition boxes go through bound_,
 * while weekday rows, times and holidays are read and written here by address. The widgets must
 * exist before load(), which also hides the rows a model lacks.
 */
#include "editor/arming_schedule/arming_schedule_page.h"

#include "catalog/language.h"
#include "editor/core/general_settings_support.h"
#include "editor/page_kit/grid_page_support.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <iterator>

namespace vxp::editor {
namespace {

// Partition p goes to row p % 4 and column p / 4; for example, p = 5 lands in row 1, column 1.
constexpr std::size_t kPartitionsPerColumn = 4;

// The value an unticked holiday is reset to. Only day and month are shown.
QDate firstOfJanuary() {
    return QDate(QDate::currentDate().year(), 1, 1);
}

// The colour depends only on whether the value at address differs between copy and reference, as
// judged by pairDiffers.
FontColour pairColour(const WorkingCopy& copy, const WorkingCopy& reference, bool marking, int address) {
    return getFontColor(marking, !pairDiffers(copy, reference, address));
}

} // namespace

// Changes made through bound controls also go through operatorChanged, so they are silenced during
// load like all the others.
ArmingSchedulePage::ArmingSchedulePage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), bound_(armingScheduleSettings(), copy, reference) {
    bound_.onChange([this] { operatorChanged(); });
    auto* right = new QVBoxLayout;
    right->addWidget(buildTimes());
    right->addWidget(buildPartitions());
    right->addWidget(buildHolidays());
    right->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(buildSchedule());
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
}

// Shown as 24-hour HH:mm. timeChanged passes through operatorChanged, so the setTime calls made by
// load() raise no change.
QTimeEdit* ArmingSchedulePage::newTimePicker() {
    auto* picker = new QTimeEdit;
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    connect(picker, &QTimeEdit::timeChanged, this, &ArmingSchedulePage::operatorChanged);
    return picker;
}

// Grid layout: row 0 holds the two headers, each spanning two columns; row 1 holds the column
// titles; day d sits on row d + 2, with its caption, arming box, arming time, disarming box and
// disarming time in columns 0 to 4.
QGroupBox* ArmingSchedulePage::buildSchedule() {
    auto* group = new QGroupBox(QLatin1Char(' ') + catalog::lookup("Ativação") + QStringLiteral(" / ") +
                                catalog::lookup("Desativação") + QLatin1Char(' '));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(catalog::lookup("Auto Ativação")), 0, 1, 1, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(catalog::lookup("Auto Desativação")), 0, 3, 1, 2, Qt::AlignCenter);
    const QString enabled = catalog::lookup("Habilitado");
    const QString time = catalog::lookup("Horário");
    const QString titles[]{catalog::lookup("Dia da semana"), enabled, time, enabled, time};
    for (int column = 0; column < static_cast<int>(std::size(titles)); ++column)
        grid->addWidget(new QLabel(titles[column]), 1, column);
    for (int day = 0; day < kScheduleDays; ++day) {
        DayRow& row = days_[static_cast<std::size_t>(day)];
        row = {new QCheckBox, newTimePicker(), new QCheckBox, newTimePicker()};
        // clicked fires only for the operator, so setChecked in load() raises nothing even without
        // loading_.
        connect(row.arming, &QCheckBox::clicked, this, &ArmingSchedulePage::operatorChanged);
        connect(row.disarming, &QCheckBox::clicked, this, &ArmingSchedulePage::operatorChanged);
        const int line = day + 2;
        grid->addWidget(new QLabel(translatedCaption(kScheduleDayCaptions[static_cast<std::size_t>(day)])),
                        line, 0);
        grid->addWidget(row.arming, line, 1, Qt::AlignCenter);
        grid->addWidget(row.armingTime, line, 2);
        grid->addWidget(row.disarming, line, 3, Qt::AlignCenter);
        grid->addWidget(row.disarmingTime, line, 4);
    }
    return group;
}

// The auto-arming and inactivity widgets are kept as members so that showModelLayout can hide
// them. The sync interval has no such member and stays visible for every model.
QGroupBox* ArmingSchedulePage::buildTimes() {
    auto* group = new QGroupBox(catalog::lookup(" Tempos "));
    auto* grid = new QGridLayout(group);
    autoArmingLabel_ = new QLabel(catalog::lookup("Horário de auto ativação"));
    autoArmingTime_ = newTimePicker();
    inactivityLabel_ = new QLabel(catalog::lookup("Tempo de inatividade"));
    inactivityTime_ = new SettingSpinBox;
    syncInterval_ = new SettingSpinBox;
    grid->addWidget(autoArmingLabel_, 0, 0);
    grid->addWidget(autoArmingTime_, 0, 1);
    grid->addWidget(inactivityLabel_, 1, 0);
    grid->addWidget(inactivityTime_, 1, 1);
    grid->addWidget(new QLabel(catalog::lookup("Intervalo sincronismo data e hora ")), 2, 0);
    grid->addWidget(syncInterval_, 2, 1);
    bound_.bind(*inactivityTime_, kInactivityTime);
    bound_.bind(*syncInterval_, kSyncInterval);
    return group;
}

QGroupBox* ArmingSchedulePage::buildPartitions() {
    partitionsGroup_ = new QGroupBox(catalog::lookup(" Partições "));
    // A..D in the first column, E..H beside them.
    auto* grid = new QGridLayout(partitionsGroup_);
    for (std::size_t p = 0; p < partitions_.size(); ++p) {
        // The same kAutoArmingPartitions entry is both the caption and the setting the box is
        // bound to.
        partitions_[p] = new QCheckBox(translatedCaption(kAutoArmingPartitions[p]));
        grid->addWidget(partitions_[p], static_cast<int>(p % kPartitionsPerColumn),
                        static_cast<int>(p / kPartitionsPerColumn));
        bound_.bind(*partitions_[p], kAutoArmingPartitions[p]);
    }
    return partitionsGroup_;
}

QGroupBox* ArmingSchedulePage::buildHolidays() {
    auto* group = new QGroupBox(catalog::lookup(" Feriados "));
    auto* grid = new QGridLayout(group);
    const QString holiday = catalog::lookup("Feriado");
    grid->addWidget(new QLabel(holiday), 0, 0);
    grid->addWidget(new QLabel(catalog::lookup("Ativo")), 0, 1);
    grid->addWidget(new QLabel(catalog::lookup("Data")), 0, 2);
    for (int k = 0; k < kHolidays; ++k) {
        HolidayRow& row = holidays_[static_cast<std::size_t>(k)];
        row = {new QCheckBox, new QDateEdit};
        row.date->setDisplayFormat(QStringLiteral("dd/MM"));
        // Holidays are numbered from 00 with two digits; for example, k = 3 is shown as "Feriado
        // 03".
        grid->addWidget(new QLabel(QStringLiteral("%1 %2").arg(holiday).arg(k, 2, 10, QLatin1Char('0'))),
                        k + 1, 0);
        grid->addWidget(row.active, k + 1, 1, Qt::AlignCenter);
        grid->addWidget(row.date, k + 1, 2);
        // row is captured by value; it holds only the two pointers, so the lambda stays valid
        // after the loop. Unticking disables the date and resets it to the first of January.
        connect(row.active, &QCheckBox::clicked, this, [this, row](bool ticked) {
            row.date->setEnabled(ticked);
            if (!ticked) row.date->setDate(firstOfJanuary());
            operatorChanged();
        });
        connect(row.date, &QDateEdit::dateChanged, this, &ArmingSchedulePage::operatorChanged);
    }
    return group;
}

void ArmingSchedulePage::operatorChanged() {
    if (!loading_) emit changed();
}

void ArmingSchedulePage::showModelLayout() {
    // Models without inactivity arming lose the auto-arming and inactivity rows and the whole
    // partitions group.
    const bool extended = hasInactivityArming(copy_.model());
    const std::array<QWidget*, 4> inactivityRows{autoArmingLabel_, autoArmingTime_, inactivityLabel_,
                                                 inactivityTime_};
    for (QWidget* control : inactivityRows)
        control->setVisible(extended);
    partitionsGroup_->setVisible(extended);
    // Within the group, each partition is shown only when the settings table has it for this model
    // and firmware.
    for (std::size_t p = 0; p < partitions_.size(); ++p)
        partitions_[p]->setVisible(findSetting(armingScheduleSettings(), kAutoArmingPartitions[p],
                                               copy_.model(), copy_.firmware()) != nullptr);
}

void ArmingSchedulePage::load() {
    // Set before anything is filled, because bound_ and the widgets' signals would otherwise
    // report every loaded value as an operator change.
    loading_ = true;
    showModelLayout();
    bound_.load();
    // Read only for models that show the field, matching what save() writes.
    if (hasInactivityArming(copy_.model())) autoArmingTime_->setTime(loadAutoArmingTime(copy_));
    const bool editable = autoArmingTimeEditable(copy_.model(), copy_.firmware());
    autoArmingTime_->setEnabled(editable);
    autoArmingLabel_->setEnabled(editable);
    for (int day = 0; day < kScheduleDays; ++day) {
        const DayRow& row = days_[static_cast<std::size_t>(day)];
        // Day d is bit d of each days byte.
        row.arming->setChecked(copy_.bit(kArmingDaysAddress, day));
        row.armingTime->setTime(shownTime(copy_, armingTimeAddress(day)));
        row.disarming->setChecked(copy_.bit(kDisarmingDaysAddress, day));
        row.disarmingTime->setTime(shownTime(copy_, disarmingTimeAddress(day)));
    }
    const int year = QDate::currentDate().year();
    for (int k = 0; k < kHolidays; ++k) {
        const HolidayRow& row = holidays_[static_cast<std::size_t>(k)];
        // The current year is passed because the widget carries a full date while only day and
        // month are shown.
        const Holiday holiday = readHoliday(copy_, k, year);
        row.active->setChecked(holiday.active);
        row.date->setDate(holiday.date);
        row.date->setEnabled(holiday.active);
    }
    // Cleared before loadColours, which only restyles the widgets and raises no changes.
    loading_ = false;
    loadColours();
}

void ArmingSchedulePage::save() {
    std::uint8_t arming = 0;
    std::uint8_t disarming = 0;
    for (int day = 0; day < kScheduleDays; ++day) {
        const DayRow& row = days_[static_cast<std::size_t>(day)];
        // Example: arming ticked on days 0 and 2 gives arming = 0b101 = 5. One byte holds all the
        // days, so kScheduleDays must not exceed 8.
        if (row.arming->isChecked()) arming |= static_cast<std::uint8_t>(1 << day);
        if (row.disarming->isChecked()) disarming |= static_cast<std::uint8_t>(1 << day);
        // Times are written for every day, whether or not its box is ticked.
        writeTime(copy_, armingTimeAddress(day), row.armingTime->time());
        writeTime(copy_, disarmingTimeAddress(day), row.disarmingTime->time());
    }
    copy_.setByte(kArmingDaysAddress, arming);
    copy_.setByte(kDisarmingDaysAddress, disarming);
    bound_.save();
    if (hasInactivityArming(copy_.model())) writeTime(copy_, kAutoArmingTimeAddress, autoArmingTime_->time());
    for (int k = 0; k < kHolidays; ++k) {
        const HolidayRow& row = holidays_[static_cast<std::size_t>(k)];
        // An inactive holiday is still written, with the date it shows, which is the first of
        // January if the operator unticked it.
        writeHoliday(copy_, k, {row.active->isChecked(), row.date->date()});
    }
}

void ArmingSchedulePage::loadColours() {
    bound_.loadColours(marking_);
    for (int day = 0; day < kScheduleDays; ++day) {
        const DayRow& row = days_[static_cast<std::size_t>(day)];
        // bitGetFontColor compares bit day of the two bytes, so each weekday box is marked on its
        // own.
        setFontColour(*row.arming, bitGetFontColor(marking_, copy_.byte(kArmingDaysAddress),
                                                   reference_.byte(kArmingDaysAddress), day));
        setFontColour(*row.disarming, bitGetFontColor(marking_, copy_.byte(kDisarmingDaysAddress),
                                                      reference_.byte(kDisarmingDaysAddress), day));
        setFontColour(*row.armingTime, pairColour(copy_, reference_, marking_, armingTimeAddress(day)));
        setFontColour(*row.disarmingTime, pairColour(copy_, reference_, marking_, disarmingTimeAddress(day)));
    }
    setFontColour(*autoArmingTime_, pairColour(copy_, reference_, marking_, kAutoArmingTimeAddress));
    for (int k = 0; k < kHolidays; ++k) {
        const HolidayRow& row = holidays_[static_cast<std::size_t>(k)];
        // Both widgets of a holiday share one colour taken from holidayAddress(k).
        const FontColour colour = pairColour(copy_, reference_, marking_, holidayAddress(k));
        setFontColour(*row.active, colour);
        setFontColour(*row.date, colour);
    }
}

} // namespace vxp::editor
