/*
 * Copies the header text of every column, then the cells of each row that is not hidden, in the
 * grid's current row order, into an ExportTable.
 */
#include "ui/grid_export.h"

#include <QTableWidget>

namespace vxp::ui {

ExportTable shownGridRows(const QTableWidget& grid) {
    ExportTable table;
    for (int column = 0; column < grid.columnCount(); ++column)
        table.headers << grid.horizontalHeaderItem(column)->text();
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (grid.isRowHidden(row)) continue;
        QStringList cells;
        for (int column = 0; column < grid.columnCount(); ++column)
            cells << grid.item(row, column)->text();
        table.rows << cells;
    }
    return table;
}

} // namespace vxp::ui
