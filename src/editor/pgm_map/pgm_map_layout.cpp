/*
 * Builds MapGridLayouts, giving each grid its column titles, its map addresses and rows with the
 * bit they edit. Model 65's layouts come from its OutputMapGrid descriptions. The large panel's
 * layouts are computed from the address constants here but borrow model 65's titles. Large-panel
 * user rows are derived from the users' titles by slot, so a title that is not a slot gets no
 * cells.
 */
#include "editor/pgm_map/pgm_map_layout.h"

#include "catalog/language.h"

#include <QRegularExpression>

namespace vxp::editor {
namespace {

constexpr int kWiredUserMaps = 232088;
constexpr int kWiredOutputs = 17;
constexpr int kWirelessUserMaps = 245144;
constexpr int kWirelessOutputs = 15;
constexpr int kUserMapBytes = 512;
constexpr int kBlockMaps = 240792;
constexpr int kBlocks = 8;
constexpr int kZoneMapBytes = 32;
constexpr int kZones = 250;

// The slot of a user row's title, the master's title looked up by the caller:
// a list of 4,000 users looks it up once.
int userSlotOfTitle(const QString& title, const QString& masterTitle) {
    // The pattern is built once. "Master" is checked first and gives 0; "07" gives 7, and "12a"
    // gives -1.
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    if (title == masterTitle) return 0;
    return number.match(title).hasMatch() ? title.toInt() : -1;
}

} // namespace

// An optional fixed row comes first with no bit; member n then edits bit n - 1.
MapGridLayout mapGridLayout(const OutputMapGrid& grid) {
    MapGridLayout layout{grid.cornerTitle(), {}, {}, {}};
    for (int map = 1; map <= grid.mapCount; ++map) {
        layout.columnTitles << grid.columnTitle(map);
        layout.mapAddresses.push_back(grid.mapAddress(map));
    }
    // A null fixedRowTitle means the grid has no fixed row.
    if (grid.fixedRowTitle != nullptr) layout.rows.push_back({grid.fixedRowTitle(), -1, true});
    for (int member = 1; member <= grid.members; ++member)
        layout.rows.push_back({grid.memberTitle(member), member - 1, false});
    return layout;
}

int pegaUsuarioPGM(const QString& title) {
    return userSlotOfTitle(title, catalog::lookup("Master"));
}

// Rows keep the order of the titles; a title that is neither "Master" nor digits gets bit -1 and
// no cells.
std::vector<MapGridRow> largeUserOutputRows(const QStringList& userTitles) {
    std::vector<MapGridRow> rows;
    rows.reserve(static_cast<std::size_t>(userTitles.size()));
    const QString master = catalog::lookup("Master");
    for (const QString& title : userTitles)
        rows.push_back({title, userSlotOfTitle(title, master), false});
    return rows;
}

// Map addresses step by 512 bytes, so wired output 3 is at 232088 + 512 * 2 = 233112.
MapGridLayout largeUserOutputLayout(LargeOutputs outputs, const QStringList& userTitles) {
    const bool wired = outputs == LargeOutputs::Wired;
    const int first = wired ? kWiredUserMaps : kWirelessUserMaps;
    // Titled like model 65's users grid.
    const OutputMapGrid& titles = userOutputGrid();
    MapGridLayout layout{titles.cornerTitle(), {}, {}, largeUserOutputRows(userTitles)};
    for (int output = 1; output <= (wired ? kWiredOutputs : kWirelessOutputs); ++output) {
        layout.columnTitles << titles.columnTitle(output);
        layout.mapAddresses.push_back(first + kUserMapBytes * (output - 1));
    }
    return layout;
}

// Zeroes 17 * 512 wired bytes and 15 * 512 wireless bytes, whatever rows are shown.
void clearLargeUserOutputMaps(WorkingCopy& copy) {
    for (const auto& [first, outputs] :
         {std::pair{kWiredUserMaps, kWiredOutputs}, std::pair{kWirelessUserMaps, kWirelessOutputs}})
        for (int address = first; address < first + kUserMapBytes * outputs; ++address)
            copy.setByte(address, 0);
}

// Block 2's map is at 240792 + 32 = 240824; zone z edits bit z - 1.
MapGridLayout largeZoneBlockLayout() {
    // Titled like model 65's blocks grid.
    const OutputMapGrid& titles = zoneBlockGrid();
    MapGridLayout layout{titles.cornerTitle(), {}, {}, {}};
    for (int block = 1; block <= kBlocks; ++block) {
        layout.columnTitles << titles.columnTitle(block);
        layout.mapAddresses.push_back(kBlockMaps + kZoneMapBytes * (block - 1));
    }
    for (int zone = 1; zone <= kZones; ++zone)
        layout.rows.push_back({titles.memberTitle(zone), zone - 1, false});
    return layout;
}

} // namespace vxp::editor
