#pragma once
// The layouts of the output check grids: which bit of which map each cell
// edits. Model 65 keeps one map per output of 64 bits (its users 1..60 with a
// locked "Master" row, or zones 1..64 per block). The large panel keeps a
// 512-byte map per wired PGM 1..17 at 232088 and per wireless PGM 1..15 at
// 245144, where a user of slot u is bit u (the master slot 0), and a 32-byte
// zone map per block 1..8 at 240792, zone z at bit z - 1.
#include "editor/core/working_copy.h"
#include "editor/pgm/pgm_settings.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vxp::editor {

// A row of a grid and the bit it edits in every map of the grid.
struct MapGridRow {
    QString title;
    int bit = -1;          // -1: the row has no cells
    bool lockedOn = false; // every cell shown ticked, never written

    friend bool operator==(const MapGridRow&, const MapGridRow&) = default;
};

struct MapGridLayout {
    QString cornerTitle;
    QStringList columnTitles; // one per map
    std::vector<int> mapAddresses;
    std::vector<MapGridRow> rows;
};

// Model 65's grids ("PGM de usuário", "Bloco PGM").
MapGridLayout mapGridLayout(const OutputMapGrid& grid);

// PegaUsuarioPGM: the slot of a user row's title, "Master" 0, a number
// itself, anything else -1.
int pegaUsuarioPGM(const QString& title);

enum class LargeOutputs { Wired, Wireless };

// One row per title of the "Senhas" grid, each on the bit of its slot.
std::vector<MapGridRow> largeUserOutputRows(const QStringList& userTitles);
// A grid of the large panel's "PGM de Usuário" page over the users' titles.
MapGridLayout largeUserOutputLayout(LargeOutputs outputs, const QStringList& userTitles);
// Clears every map of the wired and of the wireless PGMs.
void clearLargeUserOutputMaps(WorkingCopy& copy);

// The large panel's "Bloco PGM": 250 zones by 8 blocks.
MapGridLayout largeZoneBlockLayout();

} // namespace vxp::editor
