#pragma once
// The large panel's weekly PGM schedule ("PGM Programada"): for each of its
// 31 outputs (four on each of four expanders, then the 15 wireless ones) and
// each day of the week, the time the output switches on and the time it
// switches off.
//
// A time is two plain bytes, minute then hour. The grid shows it as text
// "HH:MM"; a blank cell, or one that is no time of day, stores 0 and 0.
#include "editor/core/working_copy.h"

#include <QString>
#include <QTime>

#include <optional>

namespace vxp::editor {

inline constexpr int kScheduledOutputs = 31;
inline constexpr int kWiredScheduledOutputs = 16;
inline constexpr int kOutputsPerExpander = 4;
inline constexpr int kWeekDays = 7;

enum class OutputSwitch { On, Off };

// Output row 0..30, day 0 (Sunday) .. 6.
constexpr int switchOnAddress(int row, int day) {
    return 252824 + 14 * row + 2 * day;
}
constexpr int switchOffAddress(int row, int day) {
    return 253272 + 14 * row + 2 * day;
}
constexpr int scheduleAddress(int row, int day, OutputSwitch kind) {
    return kind == OutputSwitch::On ? switchOnAddress(row, day) : switchOffAddress(row, day);
}

// "PGM1 do MPX 01" .. "PGM4 do MPX 04", then "PGM SF 01" .. "PGM SF 15".
QString scheduleRowTitle(int row);
// "Domingo" .. "Sábado".
QString scheduleDayTitle(int day);
// "Ativa" or "Desat.".
QString scheduleSwitchTitle(OutputSwitch kind);

// The pair at address as the cell shows it: hour and minute, two digits
// each, whatever they hold.
QString storedTimeText(const WorkingCopy& copy, int address);
// Nothing typed but the mask's blanks and colon.
bool isBlankTimeText(const QString& text);
// The time of day a cell holds ("H:MM" or "HH:MM", hour 0..23, minute
// 0..59); nothing for a blank cell or any other text.
std::optional<QTime> timeOfText(const QString& text);
// "HH:MM".
QString timeText(QTime time);
// Stores the cell's time; 0 and 0 when it holds none.
void writeTimeText(WorkingCopy& copy, int address, const QString& text);

// The error text for a cell that is neither blank nor a time of day.
QString refusedTimeMessage(const QString& text, int row, int day, OutputSwitch kind);

} // namespace vxp::editor
