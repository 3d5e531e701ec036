#pragma once
// The data side of the "Cód. Eventos" page: the programmable code the panel
// reports for each event, one byte per event shown as two hexadecimal
// digits, and the title of each event's grid row.
#include "editor/core/working_copy.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vxp::editor {

inline constexpr int kEventCodeCount = 188;
inline constexpr int kShownEventCodes = 187; // code 188 passes through unchanged

int eventCodeAddress(int code); // code 1..188
// "Ativação pelo usuário 01" ... "Reset de data e hora", translated; empty
// outside 1..187.
QString eventCodeTitle(int code);
QString eventCodeText(std::uint8_t code); // two upper-case hexadecimal digits
// What a code cell accepts: up to two hexadecimal digits.
bool isEventCodeText(const QString& text);
// The cell's value; an empty cell gives 0, text that is no code nothing.
std::optional<std::uint8_t> eventCodeFromText(const QString& text);

} // namespace vxp::editor
