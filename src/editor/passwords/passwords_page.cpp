/*
 * Puts a table view over PasswordTableModel and passes the page's load, check, save, six-digit and
 * read-only calls on to it. Cells are edited through a ChoiceDelegate that reads the model's
 * choice-list role and input-mask role. The model's changed() signal is relayed as the page's own.
 */
#include "editor/passwords/passwords_page.h"

#include "editor/page_kit/grid_page_support.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {

PasswordsPage::PasswordsPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : QWidget(parent), copy_(copy), model_(copy, reference), view_(new QTableView(this)) {
    view_->setModel(&model_);
    fitColumnsToTexts(*view_);
    auto* cells = new ChoiceDelegate(PasswordTableModel::kChoicesRole, view_);
    cells->setInputMaskRole(PasswordTableModel::kInputMaskRole);
    view_->setItemDelegate(cells);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    connect(&model_, &PasswordTableModel::changed, this, &PasswordsPage::changed);
}

void PasswordsPage::load() {
    // The 6-digit length comes from the working copy's bit, not from a tick box, so the grid is
    // loaded at the length the copy holds.
    model_.load(copy_.bit(kSixDigitAddress, kSixDigitBit));
}

std::optional<PasswordProblem> PasswordsPage::check() {
    const std::optional<PasswordProblem> problem = model_.check();
    if (problem && problem->kind == PasswordProblem::Kind::Repeated)
        view_->setCurrentIndex(model_.index(problem->firstRow - 1, 1));
    return problem;
}

void PasswordsPage::save() {
    // The problem that save() may return is not looked at, so check() must already have passed for
    // the rows to be written.
    model_.save();
}

void PasswordsPage::setSixDigits(bool sixDigits) {
    // A password being typed takes the length it was typed for first.
    commitPendingEdit();
    model_.setSixDigits(sixDigits);
}

void PasswordsPage::setReadOnly() {
    model_.setReadOnly(true);
    // The model refuses setData and the view opens no editor, so neither typing nor clicking can
    // change a cell.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void PasswordsPage::commitPendingEdit() {
    commitOpenEditor(*view_);
}

} // namespace vxp::editor
