/*
 * Fills filter combo boxes, hides the grid rows that fail any filter, and moves a selection that
 * became hidden onto the first row still shown.
 */
#include "ui/grid_column_filter.h"

#include "catalog/language.h"
#include "ui/record_grid.h"

#include <QComboBox>
#include <QTableWidget>

namespace vxp::ui {

QString allEntriesText() {
    return u'[' + catalog::displayText("Todos") + u']';
}

void fillColumnFilter(QComboBox& box, const QStringList& texts) {
    box.clear();
    box.addItem(allEntriesText());
    box.addItems(texts);
    box.setCurrentIndex(0);
}

void applyColumnFilters(QTableWidget& grid, std::initializer_list<ColumnFilter> filters) {
    for (int row = 0; row < grid.rowCount(); ++row) {
        bool shown = true;
        // Index 0 is the all-entries item and -1 an empty box; both keep the row. Otherwise the
        // cell must equal the chosen text exactly, and with two filters a row must pass both.
        for (const ColumnFilter& filter : filters)
            shown = shown && (filter.box->currentIndex() <= 0 ||
                              grid.item(row, filter.column)->text() == filter.box->currentText());
        grid.setRowHidden(row, !shown);
    }
}

int visibleSelectedRow(const QTableWidget& grid) {
    const int row = selectedGridRow(grid);
    return row >= 0 && !grid.isRowHidden(row) ? row : -1;
}

bool keepSelectionShown(QTableWidget& grid) {
    // Finds the first shown row; when every row is hidden, or the grid has none, the selection is
    // cleared.
    int firstShown = 0;
    while (firstShown < grid.rowCount() && grid.isRowHidden(firstShown))
        ++firstShown;
    if (firstShown == grid.rowCount()) {
        grid.clearSelection();
        return false;
    }
    if (visibleSelectedRow(grid) < 0) grid.selectRow(firstShown);
    return true;
}

} // namespace vxp::ui
