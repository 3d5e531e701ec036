/*
 * Shows UsersTableModel's grid in a table view and wires "&Novo", "&Apagar", and the Insert and
 * Delete keys caught by an event filter on the view, to the add and remove dialogs. Each dialog
 * receives the current numbered users so it can refuse a bad range. An accepted range goes to the
 * model, then the buttons follow the list's new count and usersChanged is emitted. Read-only mode
 * blocks cell editing and both buttons.
 */
#include "editor/users/users_page.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/users/users_add_dialog.h"
#include "editor/users/users_remove_dialog.h"
#include "ui/dialog_layout.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {

UserPasswordsPage::UserPasswordsPage(WorkingCopy& copy, const WorkingCopy& reference, ui::MessageBoxes boxes,
                                     QWidget* parent)
    : ConfigurationPage(copy, reference, parent), boxes_(std::move(boxes)), model_(copy, reference),
      view_(new QTableView(this)), addButton_(ui::dialogButton(this, catalog::lookup("&Novo"), "novo")),
      removeButton_(ui::dialogButton(this, catalog::lookup("&Apagar"), "apagar")) {
    view_->setObjectName(QStringLiteral("users"));
    view_->setModel(&model_);
    // Its seventeen columns fit a laptop screen only with their titles wrapped.
    wrapColumnTitles(*view_);
    fitColumnsToTexts(*view_);
    // One delegate serves every cell, taking choice lists and input masks from the model's own
    // roles.
    auto* cells = new ChoiceDelegate(UsersTableModel::kChoicesRole, view_);
    cells->setInputMaskRole(UsersTableModel::kInputMaskRole);
    view_->setItemDelegate(cells);
    // Lets eventFilter see the view's Insert and Delete keys before the view handles them.
    view_->installEventFilter(this);
    connect(&model_, &UsersTableModel::changed, this, &ConfigurationPage::changed);
    connect(addButton_, &QPushButton::clicked, this, &UserPasswordsPage::btnInserirClick);
    connect(removeButton_, &QPushButton::clicked, this, &UserPasswordsPage::btnApagarClick);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({addButton_, removeButton_}, {}));
    layout->addWidget(view_);
}

void UserPasswordsPage::load() {
    model_.load();
    // Buttons follow the loaded list; with all 3996 numbered users present, &Novo is disabled.
    enableButtons();
}

void UserPasswordsPage::save() {
    model_.save();
}

void UserPasswordsPage::setMarking(bool on) {
    marking_ = on;
    model_.setMarking(on);
}

void UserPasswordsPage::setReadOnly() {
    readOnly_ = true;
    model_.setReadOnly(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // readOnly_ never goes back to false, so enableButtons disables both buttons from here on.
    enableButtons();
}

void UserPasswordsPage::setSixDigits(bool sixDigits) {
    // A password being typed takes the length it was typed for first.
    commitPendingEdit();
    model_.setSixDigits(sixDigits);
}

void UserPasswordsPage::commitPendingEdit() {
    commitOpenEditor(*view_);
}

void UserPasswordsPage::enableButtons() {
    addButton_->setEnabled(!readOnly_ && model_.page().users.canAdd());
    removeButton_->setEnabled(!readOnly_ && model_.page().users.canRemove());
}

void UserPasswordsPage::btnInserirClick() {
    // Checked here because the Insert key reaches this slot even while the button is disabled.
    if (!addButton_->isEnabled()) return;
    TFormEdUsuarioORX dialog(model_.page().users.numbers(), boxes_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const int row = model_.add(dialog.range(), dialog.settings());
    // Moves the current cell to the last row added; row is -1 when every number already had a row.
    if (row >= 0) view_->setCurrentIndex(model_.index(row, 0));
    enableButtons();
    emit usersChanged();
}

void UserPasswordsPage::btnApagarClick() {
    // The fixed users' rows are in the order of FixedUser.
    const int selected = view_->currentIndex().row();
    // selected is -1 with no current cell. The Master and Duress rows are never offered for
    // removal.
    const bool fixedForGood =
        selected == static_cast<int>(FixedUser::Master) || selected == static_cast<int>(FixedUser::Duress);
    if (!removeButton_->isEnabled() || selected < 0 || fixedForGood) return;
    // The selected row's first cell seeds the dialog's first number box.
    TFormDelUsuarioORX dialog(model_.page().users.numbers(), model_.index(selected, 0).data().toString(),
                              boxes_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    model_.remove(dialog.range());
    enableButtons();
    emit usersChanged();
}

bool UserPasswordsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            btnInserirClick();
            // Returning true consumes the key, so the view does not also act on it.
            return true;
        }
        if (key == Qt::Key_Delete) {
            btnApagarClick();
            return true;
        }
    }
    return ConfigurationPage::eventFilter(watched, event);
}

} // namespace vxp::editor
