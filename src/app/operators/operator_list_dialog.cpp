/*
 * Lists every operator in a record grid with code, name, login and profile, and handles adding,
 * editing, deleting and searching through the operator editor, the removal checks and a grid find
 * dialog. layOutRecordList connects buttons and keys to the four actions. load refills the grid,
 * fits the columns, selects a row and enables delete and edit only when rows exist. Rows are
 * identified by the operator code kept as Qt::UserRole data in the code cell. A successful
 * deletion reloads the list and reports the removed name on the result line.
 */
#include "app/operators/operator_list_dialog.h"

#include "app/clients/client_widgets.h"
#include "app/operators/operator_edit_dialog.h"
#include "app/operators/rights_check.h"
#include "catalog/language.h"
#include "db/access_rights.h"
#include "db/data_module.h"
#include "db/operator_removal.h"
#include "db/operators.h"
#include "ui/dialog_layout.h"
#include "ui/find_dialog.h"
#include "ui/result_line.h"

#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// Column order; it must match the order of the header labels given to recordGrid.
enum Column { CodeColumn, NameColumn, LoginColumn, ProfileColumn };

} // namespace

TFormUsuarios::TFormUsuarios(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      grid_(ui::recordGrid(
          this, {displayText("Cod"), displayText("Usuário"), displayText("Login"), displayText("Perfil")},
          "grid")),
      remove_(ui::dialogButton(this, lookup("&Apagar"), "remove")),
      edit_(ui::dialogButton(this, lookup("&Editar"), "edit")), result_(new ui::ResultLine(this)) {
    setWindowTitle(lookup("Configuração de usuários"));
    // The four actions are passed in the order new, delete, edit, search.
    layOutRecordList(*this, *grid_, *remove_, *edit_, *result_,
                     {[this] { startNew(); }, [this] { deleteSelected(); }, [this] { editSelected(); },
                      [this] { search(); }});
}

void TFormUsuarios::fillRow(int row, int code, const QString& name, const QString& login,
                            std::optional<db::Profile> profile) {
    auto* codeItem = new QTableWidgetItem(QString::number(code));
    codeItem->setData(Qt::UserRole, code);
    grid_->setItem(row, CodeColumn, codeItem);
    grid_->setItem(row, NameColumn, new QTableWidgetItem(name));
    grid_->setItem(row, LoginColumn, new QTableWidgetItem(login));
    // A stored number that names no Profile arrives as nullopt and leaves the cell empty.
    grid_->setItem(row, ProfileColumn, new QTableWidgetItem(profile ? db::profileText(*profile) : QString()));
}

void TFormUsuarios::load(int selectedCode) {
    // A failed listing is shown as an empty grid with both buttons disabled.
    const QList<db::OperatorRow> rows = db::listOperators(data_).value_or(QList<db::OperatorRow>());
    grid_->setRowCount(int(rows.size()));
    int selected = rows.isEmpty() ? -1 : 0;
    for (int row = 0; row < rows.size(); ++row) {
        const db::OperatorRow& person = rows.at(row);
        fillRow(row, person.code, person.name, person.login, person.profile);
        if (person.code == selectedCode) selected = row;
    }
    // Fitted after every row is filled, so all the texts are there to measure.
    ui::fitColumns(*grid_);
    if (selected >= 0) grid_->selectRow(selected);
    // With no rows both buttons are off, and editSelected and deleteSelected then do nothing, even
    // from keys.
    remove_->setEnabled(!rows.isEmpty());
    edit_->setEnabled(!rows.isEmpty());
}

int TFormUsuarios::selectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = grid_->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void TFormUsuarios::startNew() {
    TFormEdUsuario editor(data_, boxes_, this);
    editor.startNew();
    // Reloading selects the new operator by the code the editor returned.
    if (editor.exec() == QDialog::Accepted) load(editor.code());
}

void TFormUsuarios::editSelected() {
    const int row = selectedRow();
    // The isEnabled check makes the keys and double click follow the button's state.
    if (row < 0 || !edit_->isEnabled()) return;
    TFormEdUsuario editor(data_, boxes_, this);
    // If the operator can no longer be loaded, the edit ends without a message.
    if (!editor.load(grid_->item(row, CodeColumn)->data(Qt::UserRole).toInt())) return;
    if (editor.exec() == QDialog::Accepted)
        fillRow(row, editor.code(), editor.name(), editor.login(), editor.profile());
}

void TFormUsuarios::deleteSelected() {
    const int row = selectedRow();
    if (row < 0 || !remove_->isEnabled()) return;
    const int code = grid_->item(row, CodeColumn)->data(Qt::UserRole).toInt();
    // A refusal text stops the deletion before any confirmation is asked.
    if (const std::optional<QString> refusal = db::operatorRemovalRefusal(data_, code)) {
        boxes_.tell(this, lookup("Informação"), *refusal, ui::MessageIcon::Warning);
        return;
    }
    // The name is read here, before load(0) replaces the row, so the report still has it.
    const QString name = grid_->item(row, NameColumn)->text();
    const QString question = lookup("Confirma exclusão de") + u' ' + name + QStringLiteral(" ?");
    if (!boxes_.ask(this, lookup("Confirmação"), question)) return;
    const db::RemoveOutcome outcome = db::removeOperator(data_, code);
    if (!outcome.removed) {
        boxes_.tell(this, lookup("Erro"), outcome.message, ui::MessageIcon::Critical);
        return;
    }
    // Reloading with code 0 selects the first row unless some operator has code 0.
    load(0);
    result_->report(ui::removedText(catalog::programText("Usuário excluído"), name));
}

void TFormUsuarios::search() {
    // Made once, parented to this dialog, and reused; later calls only bring it to the front.
    if (!find_) find_ = new ui::GridFindDialog(*grid_, boxes_, this);
    find_->show();
    find_->raise();
    find_->activateWindow();
}

bool openOperatorList(db::DataModule& data, const ui::MessageBoxes& boxes, QWidget* parent) {
    // When the rights are refused, it returns false before the dialog is built.
    if (!mayUseButton(data, db::ProgramFunction::Operators, boxes, parent)) return false;
    TFormUsuarios list(data, boxes, parent);
    list.load(data.currentOperator().code);
    list.exec();
    return true;
}

} // namespace vxp::app
