/*
 * Produces the cells of the large panel's bus device grid. largeBusLabels gives the fixed label
 * cells, laid out by kColumns. largeBusStates turns one bus reply into state cells, each one
 * column to the right of its label, so labels and states share rows.
 */
#include "monitor/large_bus_grid.h"

#include "catalog/language.h"

namespace vxp::monitor {
namespace {

using online::Flag;
using online::Flags;

// One column pair: its label word, where its numbered rows start, how many.
struct DeviceColumn {
    int column;
    const char* word;
    int firstRow; // the receivers' column starts with the board's receiver
    int count;
};

// KPV takes column 0, rows 0-3; QRV takes column 2, rows 1-8; MPX takes column 4, rows 0-3; ZNX
// takes column 6, rows 0-11.
constexpr DeviceColumn kColumns[] = {{0, "KPV", 0, 4}, {2, "QRV", 1, 8}, {4, "MPX", 0, 4}, {6, "ZNX", 0, 12}};

// Flag i goes to row firstRow + i, column column + 1. For example, receivers with firstRow 1 put
// the flag at index 2 in row 3, column 3.
void addStates(std::vector<BusGridCell>& cells, int column, int firstRow, const Flags& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i)
        cells.push_back({firstRow + static_cast<int>(i), column + 1, {}, flags[i]});
}

} // namespace

std::vector<BusGridCell> largeBusLabels() {
    std::vector<BusGridCell> cells;
    // The board's own receiver takes row 0 of the receivers' label column, which is why the
    // numbered receivers start at row 1.
    cells.push_back({0, 2, catalog::lookup("QRV da CPU")});
    for (const DeviceColumn& kind : kColumns)
        for (int n = 1; n <= kind.count; ++n)
            cells.push_back({kind.firstRow + n - 1, kind.column,
                             QString::fromLatin1(kind.word) + u' ' + QString::number(n)});
    return cells;
}

std::vector<BusGridCell> largeBusStates(const online::BusDevices& devices) {
    std::vector<BusGridCell> cells;
    addStates(cells, 0, 0, devices.keypads);
    // The board receiver's state sits in row 0, column 3, beside "QRV da CPU".
    cells.push_back({0, 3, {}, devices.boardReceiver});
    addStates(cells, 2, 1, devices.receivers);
    addStates(cells, 4, 0, devices.pgmExpanders);
    addStates(cells, 6, 0, devices.zoneExpanders);
    return cells;
}

} // namespace vxp::monitor
