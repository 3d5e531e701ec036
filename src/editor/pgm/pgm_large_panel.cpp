/*
 * Maps each large-panel PGM to its function and mode bytes and converts between them and
 * OutputSetting. PGM 1 packs function and mode into one byte, while PGMs 2..17 and the later ones
 * each have a function array and a mode array in two separate blocks. Change marking uses the same
 * places, and a mode byte is also reported at its mirror when it falls inside kLargePanelPgmModes.
 * The offered function values and their texts feed the function choice.
 */
#include "editor/pgm/pgm_large_panel.h"

#include "catalog/language.h"
#include "editor/core/large_panel_map.h"

#include <algorithm>
#include <numeric>

namespace vxp::editor {
namespace {

constexpr int kFirstPgmByte = 564;
constexpr int kLastPgmOfFirstBlock = 17;
constexpr int kFirstBlockFunctions = 8682; // PGMs 2..17
constexpr int kFirstBlockModes = 565;
constexpr int kSecondBlockFunctions = 8700; // PGMs 18..33
constexpr int kSecondBlockModes = 8631;

// PGM 1 has the panel events without 0, 6 ("Corte da linha telefônica") and 13.
constexpr int kFirstPgmFunctions[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};
constexpr int kWideFunctionCount = 26; // 0..25

bool isPgm(int pgm) {
    // Every public entry is bounded by this test: outside it, a read gives a default setting and a
    // write does nothing.
    return pgm >= 1 && pgm <= kLargePanelPgms;
}

int functionAddress(int pgm) {
    // PGM 2 is at 8682, PGM 17 at 8697, and PGM 18 starts the second block at 8700.
    return pgm <= kLastPgmOfFirstBlock ? kFirstBlockFunctions + (pgm - 2)
                                       : kSecondBlockFunctions + (pgm - kLastPgmOfFirstBlock - 1);
}

int modeAddress(int pgm) {
    // PGM 2 is at 565, PGM 17 at 580, and PGM 18 at 8631.
    return pgm <= kLastPgmOfFirstBlock ? kFirstBlockModes + (pgm - 2)
                                       : kSecondBlockModes + (pgm - kLastPgmOfFirstBlock - 1);
}

// " A" .. " H" after a partition trigger's text.
QString partitionSuffix(int index) {
    // Index 0 gives " A" and index 7 gives " H".
    return QStringLiteral(" ") + QChar(u'A' + index);
}

QString wideFunctionText(int function) {
    if (function == 0) return catalog::lookup("Acionamento por senha ou disp. RF");
    // Functions 1..8 activate on partition A..H; for example, 3 gives partition C.
    if (function <= 8)
        return catalog::lookup("Acionamento na ativação da partição") + partitionSuffix(function - 1);
    if (function <= 16)
        return catalog::lookup("Acionamento no disparo da partição") + partitionSuffix(function - 9);
    if (function <= 24)
        return catalog::lookup("Acionamento no disparo do bloco") + QLatin1Char(' ') +
               QString::number(function - 16);
    // Only 25 remains, since callers pass offered values only.
    return catalog::lookup("Acionamento por data e hora programada");
}

bool offers(int pgm, int function) {
    // Looks the value up in PGM 1's list of 11 events, or in 0..25 for any other PGM.
    const std::vector<int> values = largePanelFunctionValues(pgm);
    return std::find(values.begin(), values.end(), function) != values.end();
}

} // namespace

OutputSetting readLargePanelPgm(const WorkingCopy& copy, int pgm) {
    if (!isPgm(pgm)) return {};
    if (pgm == 1) {
        const int stored = copy.byte(kFirstPgmByte);
        // The low nibble is the function and the high nibble the mode: 0x25 reads as function 5,
        // mode 2.
        return {stored & 0x0F, stored >> 4};
    }
    return {copy.byte(functionAddress(pgm)), copy.byte(modeAddress(pgm))};
}

void writeLargePanelPgm(WorkingCopy& copy, int pgm, OutputSetting setting) {
    if (!isPgm(pgm)) return;
    // A function the PGM does not offer is stored as 0, and so is a mode outside 0..kModeCount -
    // 1.
    const int function = offers(pgm, setting.event) ? setting.event : 0;
    const int mode = setting.mode >= 0 && setting.mode < kModeCount ? setting.mode : 0;
    if (pgm == 1) {
        // The mode goes into the high nibble: mode 2 with function 5 writes 0x25.
        copy.setByte(kFirstPgmByte, static_cast<std::uint8_t>(mode * 16 + function));
        return;
    }
    copy.setByte(functionAddress(pgm), static_cast<std::uint8_t>(function));
    copy.setByte(modeAddress(pgm), static_cast<std::uint8_t>(mode));
}

std::vector<PanelBits> largePanelFunctionPlaces(int pgm) {
    if (!isPgm(pgm)) return {};
    // PGM 1's function and mode share a byte, so each place masks its own nibble.
    if (pgm == 1) return {{kFirstPgmByte, 0x0F}};
    return {{functionAddress(pgm), 0xFF}};
}

std::vector<PanelBits> largePanelModePlaces(int pgm) {
    if (!isPgm(pgm)) return {};
    if (pgm == 1) return {{kFirstPgmByte, 0xF0}};
    const int address = modeAddress(pgm);
    std::vector<PanelBits> places{{address, 0xFF}};
    const MirroredRange& modes = kLargePanelPgmModes;
    // A mode byte inside the mirrored range is also marked at the same offset from modes.copy.
    if (address >= modes.setting && address < modes.setting + modes.count)
        places.push_back({modes.copy + (address - modes.setting), 0xFF});
    return places;
}

std::vector<int> largePanelFunctionValues(int pgm) {
    // PGM 1 offers only its 11 panel events.
    if (pgm == 1) return {std::begin(kFirstPgmFunctions), std::end(kFirstPgmFunctions)};
    std::vector<int> values(kWideFunctionCount);
    std::iota(values.begin(), values.end(), 0);
    return values;
}

QString largePanelFunctionText(int pgm, int function) {
    if (!isPgm(pgm) || !offers(pgm, function)) return {};
    // PGM 1 uses output 1's event texts; every other PGM uses the wide function texts.
    return pgm == 1 ? outputEventText(1, function) : wideFunctionText(function);
}

} // namespace vxp::editor
