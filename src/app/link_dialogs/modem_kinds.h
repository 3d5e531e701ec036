#pragma once
// The modem kinds an operator can pick and the initialisation command each
// one needs. Kind 0 has no command of its own: the operator writes it.
#include "catalog/language.h"

#include <array>

namespace vxp::app {

struct ModemKind {
    const char* text;        // source text of the list entry
    const char* initCommand; // nullptr: keep what the box holds
};

inline constexpr int kCustomModemKind = 0;
inline constexpr int kStandardModemKind = 1;

inline constexpr std::array<ModemKind, 9> kModemKinds = {{
    {catalog::programText("Personalizado"), nullptr},
    {catalog::programText("Padrão"), "ATQ0V1E0S7=180"},
    {catalog::programText("US Robotics 1"), "ATE0B0S0=1S7=180"},
    {catalog::programText("US Robotics 2"), "ATV1E1S27=1B0&G0&N1&U1S0=1S7=180"},
    {catalog::programText("Motorola SM56 1"), "ATS7=180+MS=V21,0,300,300,300,300"},
    {catalog::programText("Motorola SM56 2"), "AT*MM1*LS1S0=1%C0\\Q0&I15M1L3S7=180"},
    {catalog::programText("Lucent/Agere 1"), "AT&K0B15S0=1S37=3S7=180"},
    {catalog::programText("Lucent/Agere 2"), "AT&K0S0=1S7=180+MS=V21,0,300,300,300,300"},
    {catalog::programText("Conexant"), "ATV1E1S0=1S7=180"},
}};

} // namespace vxp::app
