#pragma once
// The large panel's patrol round ("Ronda"): the time of day it starts and
// ends, how often it repeats and how long each round lasts.
//
// A time is two plain bytes, minute then hour. Interval and duration are
// 16-bit numbers stored low byte first, unlike the panel's other numbers.
#include "editor/core/setting_descriptor.h"

#include <QTime>

#include <span>
#include <string_view>

namespace vxp::editor {

inline constexpr int kPatrolStartAddress = 253720;
inline constexpr int kPatrolEndAddress = 253722;

inline constexpr std::string_view kPatrolInterval = "Intervalo da Ronda";
inline constexpr std::string_view kPatrolDuration = "Duração da Ronda";

std::span<const SettingDescriptor> patrolSettings();

// The time stored at address. A pair that is no time of day is cleared to 0
// and 0 in the copy, so that it is saved back in that corrected form, and
// reads 00:00.
QTime loadPatrolTime(WorkingCopy& copy, int address);
// Minute and hour of the time; seconds are dropped.
void writePatrolTime(WorkingCopy& copy, int address, QTime time);

} // namespace vxp::editor
