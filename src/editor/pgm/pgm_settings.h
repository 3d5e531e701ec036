#pragma once
// The data side of the programmable-output pages ("PGM", "PGM19", "PGM de
// usuário", "Bloco PGM"): where each output keeps its event and mode, the
// texts of events and modes, which choices a row offers, and the bit maps of
// users allowed to switch an output and of the zone blocks.
//
// Outputs 1 to 3 keep event (low nibble) and mode (high nibble) in one byte at
// 563 + n. Outputs 4 to 19 (model 65) keep the mode in the whole byte at
// 563 + n and the event in the byte at 8678 + n. Texts come translated.
#include "editor/core/working_copy.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vxp::editor {

inline constexpr int kPgmOutputs = 19;
// Outputs 1..3 share one byte between event and mode.
inline constexpr int kNibbleOutputs = 3;
// The "PGM" page of the models other than 65 shows outputs 1 and 2.
inline constexpr int kPgmPageOutputs = 2;
inline constexpr int kNibbleEventCount = 14; // 0..13
inline constexpr int kWideEventCount = 81;   // 0..80
inline constexpr int kModeCount = 10;        // 0..9
inline constexpr int kSirenTimeMode = 9;     // "Pelo tempo de sirene"
inline constexpr int kArmingPartitions = 4;  // A..D

int outputByteAddress(int output);      // 563 + n: outputs 1..19
int outputEventAddress(int output);     // 8678 + n: outputs 4..19
int armingPartitionAddress(int output); // 8943 + n: outputs 1..3

// One row of the output grid as values; a value without a text reads and
// saves as 0.
struct OutputSetting {
    int event = 0;
    int mode = 0;
    friend bool operator==(const OutputSetting&, const OutputSetting&) = default;
};

OutputSetting readOutput(const WorkingCopy& copy, int output);
// Values without a text (an event byte of 200, a mode nibble of 12, nothing
// ticked given as -1) are written as 0.
void writeOutput(WorkingCopy& copy, int output, OutputSetting setting);

// The event choices of a grid row, in value order: outputs 1..3 the fourteen
// events with the row's siren text at 13, outputs 4..19 the 81 triggers.
QStringList outputEventChoices(int output);
// The shown event text; empty for a value without one.
QString outputEventText(int output, int event);
// The event of a text: a choice of the row, or for outputs 1..3 one of the
// older names of values 0 and 13 that stored grids may hold.
std::optional<int> outputEventFromText(int output, const QString& text);

QString modeText(int mode); // empty above 9
// The mode values a row offers: 0..9 for outputs 1..3; 0..8 for outputs 4..19,
// only 9 while the event is a partition trigger (69..72).
std::vector<int> modeChoiceValues(int output, int event);
// What a cell change of the row leaves: outputs 4..19 triggered by a
// partition run for the siren time; any other trigger never does.
OutputSetting afterCellChange(int output, OutputSetting setting);
// The arming partitions of outputs 1..3 matter only while the output follows
// arming or disarming.
bool armingPartitionsEnabled(int event);

// The "PGM" page's fourteen event captions for the model (value 0 reads
// "Desabilitada" on model 48) and whether the button can be chosen (13 only on
// model 52; model 97 has no telephone-line events).
QStringList pgmPageEventTexts(catalog::ModelCode model);
bool pgmPageEventEnabled(catalog::ModelCode model, int event);

// A grid of check cells over consecutive 8-byte bit maps: one column per map,
// one row per member (bit), optionally a fixed first row with every cell on.
struct OutputMapGrid {
    int firstMap;
    int mapCount;
    int members;
    QString (*cornerTitle)();
    QString (*columnTitle)(int map);    // 1-based
    QString (*memberTitle)(int member); // 1-based
    QString (*fixedRowTitle)();         // nullptr: no fixed row

    int mapAddress(int map) const { return firstMap + 8 * (map - 1); }
};

// "PGM de usuário": 19 maps of users 1..60 at 8776, with the "Master" row.
const OutputMapGrid& userOutputGrid();
// "Bloco PGM": 8 maps of zones 1..64 at 8699.
const OutputMapGrid& zoneBlockGrid();

} // namespace vxp::editor
