/*
 * Shows the event-code grid: a table view over EventCodeTableModel, which does all reading,
 * writing and marking while the page only forwards the frame's calls to it.
 */
#include "editor/event_codes/event_codes_page.h"

#include "editor/page_kit/grid_page_support.h"
#include "editor/page_kit/text_cell_page_support.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {

EventCodesPage::EventCodesPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), model_(copy, reference), view_(new QTableView(this)) {
    view_->setModel(&model_);
    view_->setItemDelegateForColumn(
        EventCodeTableModel::CodeColumn,
        new PatternDelegate(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,2}")), 2, view_));
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setSectionResizeMode(EventCodeTableModel::EventColumn, QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    // Any edit of the model is reported as a change of the page.
    connect(&model_, &TextColumnModel::changed, this, &EventCodesPage::changed);
}

void EventCodesPage::load() {
    model_.load();
}

void EventCodesPage::save() {
    model_.save();
}

void EventCodesPage::setReadOnly() {
    // Both the model and the view are locked, so no editing path stays open.
    model_.setReadOnly(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void EventCodesPage::setMarking(bool on) {
    marking_ = on;
    model_.setMarking(on);
}

void EventCodesPage::commitPendingEdit() {
    commitOpenEditor(*view_);
}

} // namespace vxp::editor
