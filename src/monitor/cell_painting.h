#pragma once
// Draws a grid cell of the zone grids in the colours of its look.
#include "monitor/zone_looks.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <optional>

class QTableWidget;
class QTableWidgetItem;

namespace vxp::monitor {

struct CellColours {
    QColor background;
    QColor text;
};
CellColours cellColours(CellLook look);
void paintCell(QTableWidgetItem& item, CellLook look);

// A grid of read-only centred cells holding `texts` row by row (cells past
// the texts stay blank); the grid keeps its own size of columns x rows.
void fillReadOnlyGrid(QTableWidget& grid, int columns, int rows, const QStringList& texts);

// A bus device's state cell: the presence picture and no text when the
// device is present, "--" and no picture when it is not.
void showPresence(QTableWidget& grid, int row, int column, bool present, Qt::Alignment alignment);

// The zone number a cell shows, if it shows one.
std::optional<int> zoneOfCell(const QTableWidgetItem* item);
// Calls paint for every cell that shows a zone number.
void forEachZoneCell(QTableWidget& grid, const std::function<void(QTableWidgetItem&, int zone)>& paint);

} // namespace vxp::monitor
