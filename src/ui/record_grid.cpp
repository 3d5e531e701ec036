#include "ui/record_grid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vxp::ui {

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

int selectedGridRow(const QTableWidget& grid) {
    const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

} // namespace vxp::ui
