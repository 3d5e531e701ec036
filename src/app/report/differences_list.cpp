/*
 * Shows a read-only table of setting differences with page, setting, item, previous and current
 * value. It emits settingChosen with the page, setting and item of a double-clicked row.
 * setDifferences refills the rows and records the width the columns need. sizeHint adds that width
 * to the frame and scroll bar widths so the widget asks for enough room.
 */
#include "app/report/differences_list.h"

#include "catalog/language.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::app {

DifferencesList::DifferencesList(QWidget* parent) : QWidget(parent), grid_(new QTableWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(catalog::lookup("Diferenças"), this));
    layout->addWidget(grid_);
    grid_->setColumnCount(5);
    grid_->setHorizontalHeaderLabels({catalog::lookup("Página"), catalog::displayText("Configuração"),
                                      catalog::lookup("Item"), catalog::lookup("Anterior"),
                                      catalog::lookup("Atual")});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Each filled row has items in all five columns, so these lookups find a cell for any row
        // setDifferences wrote.
        emit settingChosen(grid_->item(row, PageColumn)->text(), grid_->item(row, SettingColumn)->text(),
                           grid_->item(row, ItemColumn)->text());
    });
}

QSize DifferencesList::sizeHint() const {
    const int width =
        columnsWidth_ + 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    return {width, QWidget::sizeHint().height()};
}

void DifferencesList::setDifferences(const std::vector<editor::Difference>& differences) {
    grid_->setRowCount(static_cast<int>(differences.size()));
    int row = 0;
    for (const auto& [before, after] : differences) {
        const QString texts[] = {before.page, before.setting, before.item.value_or(QString()),
                                 before.shownValue(false), before.secret ? editor::maskedSecret() : after};
        for (int column = PageColumn; column <= AfterColumn; ++column)
            grid_->setItem(row, column, new QTableWidgetItem(texts[column]));
        ++row;
    }
    // What the columns need, before the last one stretches over the rest.
    QHeaderView& columns = *grid_->horizontalHeader();
    // Stretching is turned off while measuring, since a stretched last section would make length()
    // follow the viewport instead of the contents.
    columns.setStretchLastSection(false);
    grid_->resizeColumnsToContents();
    columnsWidth_ = columns.length();
    columns.setStretchLastSection(true);
}

} // namespace vxp::app
