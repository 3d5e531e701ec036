/*
 * Builds the frame's zone grid: a read-only table of zone numbers above a legend of three coloured
 * swatches. rebuild lays out the cells for a grid shape, and setMode and repaintZones colour every
 * zone cell through zoneGridLook from the shared ZoneStates. The states are held by reference, so
 * the owner must outlive this widget and call repaintZones after changing them. cellTexts reads
 * the cells back row by row, so another grid can be laid out the same way.
 */
#include "monitor/zone_grid_box.h"

#include "catalog/language.h"
#include "editor/zones/zones.h"
#include "monitor/cell_painting.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::monitor {

namespace {

// A swatch in the colours of a zone state, named as the state.
QLabel* legendEntry(const char* caption, const char* name, CellLook look, QWidget* parent) {
    // The caption is translated, but the object name stays the same in every language.
    auto* label = new QLabel(catalog::lookup(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(2);
    // A QLabel paints no background unless auto-fill is on, so without this line the Window colour
    // set below would never show.
    label->setAutoFillBackground(true);
    const CellColours colours = cellColours(look);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colours.background);
    palette.setColor(QPalette::WindowText, colours.text);
    label->setPalette(palette);
    return label;
}

} // namespace

// The legend has swatches only for the open, violated and excluded looks; the other looks have
// none.
ZoneGridBox::ZoneGridBox(const ZoneStates& states, QWidget* parent)
    : QWidget(parent), states_(states), grid_(new QTableWidget(this)) {
    grid_->setObjectName(QStringLiteral("GridZonas"));
    auto* legend = new QHBoxLayout;
    legend->addWidget(
        legendEntry(catalog::programText("Zona aberta"), "legendaAberta", CellLook::Open, this));
    legend->addWidget(
        legendEntry(catalog::programText("Zona violada"), "legendaViolada", CellLook::Violated, this));
    legend->addWidget(
        legendEntry(catalog::programText("Zona anulada"), "legendaAnulada", CellLook::Excluded, this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    layout->addLayout(legend);
}

void ZoneGridBox::setMode(ZoneDisplayMode mode) {
    mode_ = mode;
    repaintZones();
}

void ZoneGridBox::rebuild(const online::ZoneGridShape& shape) {
    QStringList texts;
    // Zones that do not fit in the cells are dropped. For example, 250 zones on a 10 by 20 grid
    // give texts for zones 1 to 200 only. When there are fewer zones than cells, the extra cells
    // get no zone text.
    for (int zone = 1; zone <= shape.zones && zone <= shape.columns * shape.rows; ++zone)
        texts << editor::zoneNumberText(zone);
    fillReadOnlyGrid(*grid_, shape.columns, shape.rows, texts);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The new cells carry no state colours until they are painted here.
    repaintZones();
}

void ZoneGridBox::repaintZones() {
    // A bypassed zone is drawn as excluded whatever the mode; otherwise the mode decides.
    forEachZoneCell(*grid_, [this](QTableWidgetItem& item, int zone) {
        paintCell(item,
                  zoneGridLook(mode_, states_.open(zone), states_.violated(zone), states_.bypassed(zone)));
    });
}

// Missing items yield empty strings, so the list always has rows times columns entries and each
// position matches its cell.
QStringList ZoneGridBox::cellTexts() const {
    QStringList texts;
    for (int row = 0; row < grid_->rowCount(); ++row)
        for (int column = 0; column < grid_->columnCount(); ++column) {
            const QTableWidgetItem* item = grid_->item(row, column);
            texts << (item ? item->text() : QString());
        }
    return texts;
}

} // namespace vxp::monitor
