#pragma once
// The panel's time zone, counted in hours west of Greenwich (0 switches it
// off), and the summer-time flag that only model 30 keeps.
#include "editor/core/setting_descriptor.h"

#include <QString>

#include <span>
#include <string_view>

namespace vxp::editor {

inline constexpr std::string_view kTimeZone = " Fuso horário ";
inline constexpr std::string_view kSummerTime = " Está no horário de verão ? ";
inline constexpr int kWestmostTimeZone = 12; // "GMT-12"

std::span<const SettingDescriptor> timeZoneSettings();

// The zone whose button is selected: 1..12 as stored, anything else 0
// ("Desabilitado").
int shownTimeZone(std::uint8_t stored);
// "Desabilitado" for 0, else "GMT-n".
QString timeZoneButtonText(int zone);

} // namespace vxp::editor
