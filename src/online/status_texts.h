#pragma once
// The texts the frames build from decoded numbers: model name, voltages,
// firmware comparisons. Product names and numbers, nothing to translate.
#include "online/frame_kind.h"
#include "online/status_model.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace vxp::online {

// "Modelo": the frame's own table of names, else "ORX " and the code as two
// upper-case hexadecimal digits. The communicator frame knows only its own
// product and gives an empty text for any other (the frame shows "Desconhecido").
QString modelText(FrameKind frame, catalog::ModelCode model);

// A raw supply or battery reading in volts; the scale depends on the model
// reported in the same reply.
double volts(FrameKind frame, catalog::ModelCode model, std::uint16_t raw);
// Two decimals of the value rounded to four significant digits, then " V":
// 840 steps of 0.01642 V read "13.79 V".
QString voltsText(double value);

// The panel clock as the frames show it, the numbers as received with two
// digits each: "HH:mm"; "dd/MM/yyyy" (the year with four); and, for the JSON
// of vxp, "yyyy-MM-ddTHH:mm".
QString panelTimeText(const PanelTime& time);
QString panelDateText(const PanelDate& date);
QString panelClockText(const PanelDate& date, const PanelTime& time);
// The calendar day of the panel date, for its weekday; nothing when the
// numbers make no date.
std::optional<QDate> calendarDate(const PanelDate& date);

// The firmware text (0x38 -> "3.80") compared as text with a version such as
// "3.8", as the panels' firmware-dependent features are decided.
bool firmwareTextAtLeast(catalog::FirmwareByte firmware, QStringView version);

} // namespace vxp::online
