/*
 * Builds the two static grid descriptions that drive PgmGridPage and PgmGridTableModel: model 65's
 * 19-output grid, built from the shared output functions, and the large panel's PGM grid, whose
 * event lists come from the large-panel function table. Each description is built on the first
 * call and then returned by reference, so a page or model may keep that reference for its whole
 * life. The small adapters in the anonymous namespace give the large panel's tables the
 * function-pointer signatures that PgmGrid requires.
 */
#include "editor/pgm_grid/pgm_grid.h"

#include "editor/pgm/pgm_large_panel.h"

namespace vxp::editor {
namespace {

// The texts follow the order of largePanelFunctionValues, so a choice index maps back to the same
// function value.
QStringList largePanelFunctionChoices(int pgm) {
    QStringList texts;
    for (int function : largePanelFunctionValues(pgm))
        texts << largePanelFunctionText(pgm, function);
    return texts;
}

// Reverse lookup by text, where the first value whose text matches wins; an unknown text yields
// nullopt, which makes the model reject the edit.
std::optional<int> largePanelFunctionFromText(int pgm, const QString& text) {
    for (int function : largePanelFunctionValues(pgm))
        if (largePanelFunctionText(pgm, function) == text) return function;
    return std::nullopt;
}

// The large panel offers every mode from 0 to kModeCount - 1, whatever the output or event.
std::vector<int> everyMode(int, int) {
    std::vector<int> modes;
    for (int mode = 0; mode < kModeCount; ++mode)
        modes.push_back(mode);
    return modes;
}

// A cell change on the large panel keeps the row exactly as edited, with no follow-up rule.
OutputSetting unchanged(int, OutputSetting setting) {
    return setting;
}

// Only output 1 has boxes here (partitionOutputs is 1), so a single fixed byte is enough.
int largePanelPartitionByte(int) {
    return kLargePanelPgmPartitionByte;
}

} // namespace

// Boxes for outputs 1..kNibbleOutputs, one row each; loading keeps the stored ticks even on
// disabled outputs.
const PgmGrid& pgm19Grid() {
    static const PgmGrid grid{kPgmOutputs,
                              readOutput,
                              writeOutput,
                              outputEventChoices,
                              outputEventText,
                              outputEventFromText,
                              modeChoiceValues,
                              afterCellChange,
                              kNibbleOutputs,
                              kArmingPartitions,
                              armingPartitionAddress,
                              PartitionBoxes::PerOutputRows,
                              false};
    return grid;
}

// One named row of boxes for output 1; loading unticks them while its event disables them.
const PgmGrid& largePanelPgmGrid() {
    static const PgmGrid grid{kLargePanelPgms,
                              readLargePanelPgm,
                              writeLargePanelPgm,
                              largePanelFunctionChoices,
                              largePanelFunctionText,
                              largePanelFunctionFromText,
                              everyMode,
                              unchanged,
                              1,
                              kLargePanelPgmPartitions,
                              largePanelPartitionByte,
                              PartitionBoxes::NamedRow,
                              true};
    return grid;
}

} // namespace vxp::editor
