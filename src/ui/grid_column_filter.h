#pragma once
// Drop-down filters over grid columns: each keeps the rows whose cell in its
// column reads as the chosen entry; the first entry keeps every row. The
// selection stays on a shown row.
#include <QStringList>

#include <initializer_list>

class QComboBox;
class QTableWidget;

namespace vxp::ui {

// The first entry of every column filter: "[Todos]", translated.
QString allEntriesText();

// The first entry, then the texts in the order given; the first is chosen.
void fillColumnFilter(QComboBox& box, const QStringList& texts);

struct ColumnFilter {
    int column;
    const QComboBox* box;
};

// Hides the rows that any filter does not keep and shows the others.
void applyColumnFilters(QTableWidget& grid, std::initializer_list<ColumnFilter> filters);

// The selected row while it is shown; -1 when none is selected or it is
// filtered out.
int visibleSelectedRow(const QTableWidget& grid);
// Moves a selection that a filter hid to the first shown row; false when no
// row is shown.
bool keepSelectionShown(QTableWidget& grid);

} // namespace vxp::ui
