#include "ui/record_grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace vxp::ui {
namespace {

// The widest a grid asks to be: what is left of a 1366-px screen beside a
// dialog's margins.
constexpr int kWidestGrid = 1300;

} // namespace

QTableWidget* recordGrid(QWidget* parent, const QStringList& headers, const char* objectName) {
    auto* grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setHorizontalHeaderLabels(headers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void fitColumns(QTableWidget& grid) {
    grid.resizeColumnsToContents();
    const QAbstractItemView& view = grid; // the table hides the column hint
    const QHeaderView& header = *grid.horizontalHeader();
    const int last = header.count() - 1;
    // The stretched last column, when the room is short, falls back to the
    // header's default width rather than to its texts.
    int width =
        2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width() +
        std::max({view.sizeHintForColumn(last), header.sectionSizeHint(last), header.defaultSectionSize()});
    for (int column = 0; column < last; ++column)
        if (!header.isSectionHidden(column)) width += header.sectionSize(column);
    grid.setMinimumWidth(qMin(width, kWidestGrid));
}

int selectedGridRow(const QTableWidget& grid) {
    const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

} // namespace vxp::ui
