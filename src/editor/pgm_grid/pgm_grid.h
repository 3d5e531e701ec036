#pragma once
// The output grids: model 65's "PGM19" page (outputs 1..19) and the large
// panel's "PGM" page (wired PGMs 1..33). Both show one row per output with its
// event and mode as drop-down lists, above the arming-partition boxes of their
// first outputs, which count only while the output follows arming or
// disarming. What differs is told here: the rows, where a row keeps its
// values, which choices it offers and how its partition boxes are laid out.
#include "editor/pgm/pgm_settings.h"

namespace vxp::editor {

// How the partition boxes are laid out and marked.
enum class PartitionBoxes {
    // A title row of the partition names, then one row of boxes per output;
    // the first box, titled "PGM n", is marked by comparing the whole byte.
    PerOutputRows,
    // One row of boxes, each titled with its partition's name and marked by
    // its own bit.
    NamedRow,
};

struct PgmGrid {
    int outputs;
    OutputSetting (*read)(const WorkingCopy& copy, int output);
    void (*write)(WorkingCopy& copy, int output, OutputSetting setting);
    // The event texts a row offers, in the order of its list; the shown text
    // of a value (empty for one without a text); the value of a text.
    QStringList (*eventChoices)(int output);
    QString (*eventText)(int output, int event);
    std::optional<int> (*eventFromText)(int output, const QString& text);
    // The mode values a row offers while it shows the event (texts: modeText).
    std::vector<int> (*modeValues)(int output, int event);
    // What a cell change of the row leaves.
    OutputSetting (*afterCellChange)(int output, OutputSetting setting);

    // Outputs 1..partitionOutputs have one box per partition A.. on bits 0..
    // of their partition byte.
    int partitionOutputs;
    int partitions;
    int (*partitionByte)(int output);
    PartitionBoxes boxes;
    // Loading also unticks the boxes that the output's event disables.
    bool loadUnticksDisabledBoxes;
};

const PgmGrid& pgm19Grid();
const PgmGrid& largePanelPgmGrid();

} // namespace vxp::editor
