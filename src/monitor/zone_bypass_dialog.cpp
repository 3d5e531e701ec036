/*
 * Runs the zone bypass dialog, a grid of zone cells that the operator clicks to toggle. Ok,
 * Cancelar and Limpar each close it with their own result code. restart empties the selection,
 * prepare sizes and fills the grid for the model, and selectBypassed adds the zones reported as
 * bypassed. Each repaint colours a cell by whether it is selected, whether the shared zone states
 * hold it bypassed, and the firmware. Because the states and the firmware are held by reference,
 * every repaint sees their current values.
 */
#include "monitor/zone_bypass_dialog.h"

#include "catalog/language.h"
#include "monitor/cell_painting.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::monitor {

namespace {

struct DialogShape {
    int columns;
    int rows;
    QSize grid;
    QSize window;
};

DialogShape shapeFor(catalog::ModelCode model) {
    // The model checks run in this order, so a model that counts as both a large panel and an
    // extended-bus model gets the large shape.
    if (catalog::isLargePanel(model)) return {10, 25, {330, 284}, {362, 410}};
    if (catalog::isExtendedBus(model)) return {8, 8, {252, 228}, {278, 350}};
    return {8, 6, {252, 172}, {272, 294}};
}

QPushButton* toolButton(const char* caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(catalog::lookup(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TFormAnulaZonas::TFormAnulaZonas(const ZoneStates& states, const catalog::FirmwareByte& firmware,
                                 QWidget* parent)
    : QDialog(parent), states_(states), firmware_(firmware), grid_(new QTableWidget(this)),
      ok_(toolButton(catalog::programText("&Ok"), "ok", this)),
      clear_(toolButton(catalog::programText("&Limpar"), "clear", this)) {
    setWindowTitle(catalog::lookup("Anulação de zonas"));
    grid_->setObjectName(QStringLiteral("grid"));
    QPushButton* cancel = toolButton(catalog::programText("&Cancelar"), "cancel", this);

    auto* tools = new QHBoxLayout;
    tools->addWidget(ok_);
    tools->addWidget(cancel);
    tools->addWidget(clear_);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(grid_);

    // Each button ends the dialog through done, with its own result code as the dialog's result.
    connect(ok_, &QPushButton::clicked, this, [this] { done(BypassSelected); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(Cancelled); });
    connect(clear_, &QPushButton::clicked, this, [this] { done(ClearAll); });
    connect(grid_, &QTableWidget::cellClicked, this, &TFormAnulaZonas::cellClicked);
}

void TFormAnulaZonas::restart() {
    selection_.clear();
    answered_ = false;
}

void TFormAnulaZonas::prepare(catalog::ModelCode model, const QStringList& zoneCells) {
    const DialogShape shape = shapeFor(model);
    fillReadOnlyGrid(*grid_, shape.columns, shape.rows, zoneCells);
    grid_->setFixedSize(shape.grid);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    resize(shape.window);
    // Ok is enabled once the panel's bypassed zones have been read, even with nothing selected.
    // Before that, Ok needs at least one selected zone.
    ok_->setEnabled(answered_ || !selection_.empty());
    clear_->setEnabled(true);
    repaintZones();
}

void TFormAnulaZonas::selectBypassed(const std::vector<int>& zones) {
    for (const int zone : zones)
        selection_.add(zone);
    // answered_ stays true until restart, so a later prepare keeps Ok enabled.
    answered_ = true;
    repaintZones();
    ok_->setEnabled(true);
}

void TFormAnulaZonas::repaintZones() {
    forEachZoneCell(*grid_, [this](QTableWidgetItem& item, int zone) {
        paintCell(item, bypassLook(selection_.contains(zone), states_.bypassed(zone), firmware_));
    });
}

void TFormAnulaZonas::cellClicked(int row, int column) {
    const auto zone = zoneOfCell(grid_->item(row, column));
    // Clicking a cell that holds no zone does nothing.
    if (!zone) return;
    selection_.toggle(*zone);
    // Unlike prepare, a click that empties the selection disables Ok even after the bypassed zones
    // were read.
    ok_->setEnabled(!selection_.empty());
    repaintZones();
}

} // namespace vxp::monitor
