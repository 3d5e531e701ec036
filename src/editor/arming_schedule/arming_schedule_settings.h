#pragma once
// The panel's weekly automatic arming and disarming, its holidays, the clock
// synchronisation interval and (models 52 and 65, and the large panel) the
// automatic arming by inactivity: where each lives in panel memory and how
// times and holiday dates are encoded there.
//
// A time is two plain bytes, hour then minute. A holiday is two bytes of
// binary-coded decimal, day then month; a zero day switches it off and the
// year is not stored.
#include "editor/core/setting_descriptor.h"
#include "editor/geral1/geral1_settings.h"

#include <QDate>
#include <QTime>

#include <array>
#include <span>
#include <string_view>

namespace vxp::editor {

// Sunday .. Saturday, then the holidays: the rows of the schedule.
inline constexpr std::array<std::string_view, 8> kScheduleDayCaptions{
    "Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
    "Quinta-feira", "Sexta-feira",   "Sábado",      "Feriados"};
inline constexpr int kScheduleDays = static_cast<int>(kScheduleDayCaptions.size());
inline constexpr int kHolidays = 10;

inline constexpr int kArmingDaysAddress = 705;    // bit d: automatic arming on day d
inline constexpr int kDisarmingDaysAddress = 722; // bit d: automatic disarming on day d
inline constexpr int kAutoArmingTimeAddress = 544;
constexpr int armingTimeAddress(int day) {
    return 706 + 2 * day;
}
constexpr int disarmingTimeAddress(int day) {
    return 723 + 2 * day;
}
constexpr int holidayAddress(int holiday) {
    return 740 + 2 * holiday;
}

// Captions of the plain settings of the page; "Tempo de inatividade"
// (kInactivityTime) is the caption "Geral 1" gives its own inactivity time.
inline constexpr std::string_view kSyncInterval = "Intervalo sincronismo data e hora ";
inline constexpr std::array<std::string_view, 8> kAutoArmingPartitions{
    "Partição A", "Partição B", "Partição C", "Partição D",
    "Partição E", "Partição F", "Partição G", "Partição H"};

std::span<const SettingDescriptor> armingScheduleSettings();

// Models 52 and 65 and the large panel keep the automatic arming by
// inactivity on this page; every other model keeps it on "Geral 1".
bool hasInactivityArming(catalog::ModelCode model);
// Whether the panel has a fixed auto-arming time: models 52 and 65 before
// firmware 0x23; never the large panel.
bool autoArmingTimeEditable(catalog::ModelCode model, catalog::FirmwareByte firmware);

// The time of the pair at address; 00:00 when it is no time of day.
QTime shownTime(const WorkingCopy& copy, int address);
// Hour and minute of the time; seconds are dropped.
void writeTime(WorkingCopy& copy, int address, QTime time);
// What the auto-arming picker shows. A stored pair that is no time of day,
// and any pair of a panel without a fixed auto-arming time, is cleared to 0
// and 0 in the copy, so that it is saved back in that corrected form.
QTime loadAutoArmingTime(WorkingCopy& copy);

// Two decimal digits, one per nibble; a byte that is not that reads 0.
int fromBcd(std::uint8_t value);
std::uint8_t toBcd(int value); // 0..99

struct Holiday {
    bool active = false;
    QDate date; // shown in the given year; 1 January when no real date is stored
    friend bool operator==(const Holiday&, const Holiday&) = default;
};
Holiday readHoliday(const WorkingCopy& copy, int holiday, int year);
// Inactive stores 0 and 0, active the date's day and month.
void writeHoliday(WorkingCopy& copy, int holiday, const Holiday& value);

// Whether the two bytes at address differ: times and holidays are marked by
// both bytes of their pair.
bool pairDiffers(const WorkingCopy& copy, const WorkingCopy& reference, int address);

} // namespace vxp::editor
