/*
 * Builds a read-only device grid and a scan button, and drives the button from three flags:
 * shown_, manualScan_ and scanAwaited_. A press disables the button and marks a scan as awaited
 * until scanAnswered or prepare clears it. showDevices draws the state cells through showPresence.
 */
#include "monitor/bus_devices_page.h"

#include "catalog/language.h"
#include "monitor/cell_painting.h"
#include "monitor/large_bus_grid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::monitor {

BusDevicesPage::BusDevicesPage(const BusGridShape& shape, const QString& title, QWidget* parent)
    : QWidget(parent), stateAlignment_(shape.stateAlignment),
      grid_(new QTableWidget(shape.rows, shape.columns, this)),
      scanButton_(new QPushButton(catalog::lookup("Procurar novos dispositivos"), this)) {
    grid_->setObjectName(QStringLiteral("gridDispositivos"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // Even columns take the label width and odd ones the state width. With 4 columns: label,
    // state, label, state.
    for (int column = 0; column < shape.columns; ++column)
        grid_->setColumnWidth(column, column % 2 == 0 ? shape.labelWidth : shape.stateWidth);
    scanButton_->setObjectName(QStringLiteral("btnVarredura"));

    auto* layout = new QVBoxLayout(this);
    // Without a title the grid and button go straight into the page layout; with one, into the
    // group's layout.
    QBoxLayout* content = layout;
    if (!title.isEmpty()) {
        auto* group = new QGroupBox(title, this);
        content = new QVBoxLayout(group);
        layout->addWidget(group);
    }
    content->addWidget(grid_);
    content->addWidget(scanButton_);

    connect(scanButton_, &QPushButton::clicked, this, [this] {
        scanButton_->setEnabled(false);
        scanAwaited_ = true;
        emit scanRequested();
    });
}

void BusDevicesPage::prepare(bool shown) {
    scanAwaited_ = false;
    setShown(shown);
}

void BusDevicesPage::setShown(bool shown) {
    shown_ = shown;
    // A hidden page is disabled as a whole, grid included.
    setEnabled(shown);
    scanButton_->setEnabled(shown && manualScan_ && !scanAwaited_);
}

void BusDevicesPage::statusShown() {
    // Recomputes the button only while shown; a hidden page keeps it off.
    if (shown_) scanButton_->setEnabled(manualScan_ && !scanAwaited_);
}

void BusDevicesPage::scanAnswered() {
    scanAwaited_ = false;
    // Enabled whatever shown_ and manualScan_ hold.
    scanButton_->setEnabled(true);
}

void BusDevicesPage::showDevices(const std::vector<BusGridCell>& cells) {
    // Updates are off for the batch, so the grid repaints once.
    grid_->setUpdatesEnabled(false);
    for (const BusGridCell& cell : cells)
        if (cell.present != online::Flag::Unknown)
            showDevice(cell.row, cell.column, cell.present == online::Flag::Set);
    grid_->setUpdatesEnabled(true);
}

void BusDevicesPage::showDevice(int row, int column, bool present) {
    showPresence(*grid_, row, column, present, stateAlignment_);
}

} // namespace vxp::monitor
