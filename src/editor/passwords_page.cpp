/*
 * Builds the password page as one table view over PasswordTableModel, with a ChoiceDelegate on the
 * model's choice role, and passes load, check, save and read-only calls on to the model.
 */
#include "editor/passwords_page.h"

#include "editor/grid_page_support.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {

PasswordsPage::PasswordsPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : QWidget(parent), copy_(copy), model_(copy, reference), view_(new QTableView(this)) {
    view_->setModel(&model_);
    view_->setItemDelegate(new ChoiceDelegate(PasswordTableModel::kChoicesRole, view_));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    connect(&model_, &PasswordTableModel::changed, this, &PasswordsPage::changed);
}

// The 6-digit option is bit kSixDigitBit of byte kSixDigitAddress in the working copy.
void PasswordsPage::load() { model_.load(copy_.bit(kSixDigitAddress, kSixDigitBit)); }

std::optional<PasswordProblem> PasswordsPage::check() {
    const std::optional<PasswordProblem> problem = model_.check();
    if (problem && problem->kind == PasswordProblem::Kind::Repeated)
        view_->setCurrentIndex(model_.index(problem->row - 1, 1));
    return problem;
}

// The returned problem is dropped, so check() must have passed for anything to be written.
void PasswordsPage::save() { model_.save(); }

void PasswordsPage::setReadOnly() {
    model_.setReadOnly(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void PasswordsPage::commitPendingEdit() { commitOpenEditor(*view_); }

} // namespace vxp::editor
