/*
 * Maps each cell look to background and text colours and applies them, builds bold, centred,
 * read-only grids from a text list, and finds the cells whose text is a zone number.
 * forEachZoneCell relies on zoneOfCell, so only cells whose whole text parses as an integer get
 * painted. showPresence draws a bus device's state cell with an icon or "--".
 */
#include "monitor/cell_painting.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace vxp::monitor {

namespace {

const QColor kLime(0, 255, 0);
const QColor kNavy(0, 0, 128);

} // namespace

CellColours cellColours(CellLook look) {
    // Plain keeps these defaults of black on white; Violated and Bypassed share plain yellow with
    // black text.
    QColor background = Qt::white;
    QColor text = Qt::black;
    switch (look) {
    case CellLook::Plain:
        break;
    case CellLook::Open:
        background = Qt::black;
        text = kLime;
        break;
    case CellLook::Violated:
    case CellLook::Bypassed:
        background = Qt::yellow;
        break;
    case CellLook::OpenViolated:
        background = Qt::yellow;
        text = kLime;
        break;
    case CellLook::Selected:
        background = kNavy;
        text = Qt::white;
        break;
    case CellLook::Excluded:
        background = Qt::gray;
        text = Qt::white;
        break;
    }
    return {background, text};
}

void paintCell(QTableWidgetItem& item, CellLook look) {
    const CellColours colours = cellColours(look);
    item.setBackground(colours.background);
    item.setForeground(colours.text);
}

void fillReadOnlyGrid(QTableWidget& grid, int columns, int rows, const QStringList& texts) {
    // Drops every existing item before resizing, so no old cell survives.
    grid.clear();
    grid.setColumnCount(columns);
    grid.setRowCount(rows);
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionMode(QAbstractItemView::NoSelection);
    QFont bold = grid.font();
    bold.setBold(true);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Row-major: with 10 columns, row 2 column 3 takes text 23; past the list the cell is
            // blank.
            const qsizetype index = static_cast<qsizetype>(row) * columns + column;
            auto* item = new QTableWidgetItem(index < texts.size() ? texts.at(index) : QString());
            item->setTextAlignment(Qt::AlignCenter);
            // Only enabled: cells can't be selected or edited.
            item->setFlags(Qt::ItemIsEnabled);
            item->setFont(bold);
            grid.setItem(row, column, item);
        }
}

std::optional<int> zoneOfCell(const QTableWidgetItem* item) {
    bool numbered = false;
    // Empty or non-numeric text, and a null item, give no zone. Example: "12" gives 12, "--" gives
    // none.
    const int zone = item ? item->text().toInt(&numbered) : 0;
    if (!numbered) return std::nullopt;
    return zone;
}

void forEachZoneCell(QTableWidget& grid, const std::function<void(QTableWidgetItem&, int zone)>& paint) {
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column) {
            QTableWidgetItem* item = grid.item(row, column);
            if (const auto zone = zoneOfCell(item)) paint(*item, *zone);
        }
}

void showPresence(QTableWidget& grid, int row, int column, bool present, Qt::Alignment alignment) {
    // A fresh item replaces whatever the cell held; the grid takes ownership of it.
    auto* item = new QTableWidgetItem;
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsEnabled);
    if (present)
        item->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    else
        item->setText(QStringLiteral("--"));
    grid.setItem(row, column, item);
}

} // namespace vxp::monitor
