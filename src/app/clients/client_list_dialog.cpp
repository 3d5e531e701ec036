/*
 * Lists the clients in a grid and runs the client editor to add and edit them; a deletion asks
 * first and refuses the client that the data module has open. layOutRecordList wires the four
 * actions as lambdas. load refills the grid and enables Delete and Edit only when a row ends up
 * selected, and editing and deleting read the selected row's code through clientCodeAt.
 */
#include "app/clients/client_list_dialog.h"

#include "app/clients/client_edit_dialog.h"
#include "app/clients/client_widgets.h"
#include "catalog/language.h"
#include "db/clients.h"
#include "db/data_module.h"
#include "ui/dialog_layout.h"
#include "ui/result_line.h"

#include <QPushButton>
#include <QTableWidget>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

TFormClientes::TFormClientes(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      grid_(ui::recordGrid(this, clientColumnHeaders(), "grid")),
      remove_(ui::dialogButton(this, lookup("&Apagar"), "remove")),
      edit_(ui::dialogButton(this, lookup("&Editar"), "edit")), result_(new ui::ResultLine(this)) {
    setWindowTitle(lookup("Configuração de clientes"));

    layOutRecordList(*this, *grid_, *remove_, *edit_, *result_,
                     {[this] { startNew(); }, [this] { deleteSelected(); }, [this] { editSelected(); },
                      [this] { search(); }});
}

void TFormClientes::load(int selectCode) {
    const int selected = fillClientRows(*grid_, data_, selectCode);
    // A negative result, as with an empty list, leaves no row selected and both buttons disabled.
    if (selected >= 0) grid_->selectRow(selected);
    remove_->setEnabled(selected >= 0);
    edit_->setEnabled(selected >= 0);
}

int TFormClientes::selectedCode() const {
    const int row = ui::selectedGridRow(*grid_);
    return row < 0 ? 0 : clientCodeAt(*grid_, row);
}

void TFormClientes::startNew() {
    TFormEdCliente editor(data_, boxes_, this);
    editor.startNew();
    if (editor.exec() != QDialog::Accepted) return;
    // The hook is optional and runs before the list is reloaded.
    if (onClientCreated) onClientCreated(editor.savedCode(), editor.model());
    load(editor.savedCode());
}

void TFormClientes::editSelected() {
    const int row = ui::selectedGridRow(*grid_);
    // The enabled state is checked too, so calls that do not come from the button itself obey it.
    if (row < 0 || !edit_->isEnabled()) return;
    TFormEdCliente editor(data_, boxes_, this);
    // Nothing changes if the client is gone or the editor is cancelled; otherwise only the two
    // text cells of that row are updated, without reloading the grid.
    if (!editor.load(selectedCode()) || editor.exec() != QDialog::Accepted) return;
    grid_->item(row, ClientDescriptionColumn)->setText(editor.description());
    grid_->item(row, ClientCustomerColumn)->setText(editor.customer());
}

void TFormClientes::deleteSelected() {
    const int row = ui::selectedGridRow(*grid_);
    if (row < 0 || !remove_->isEnabled()) return;
    const int code = selectedCode();
    // The client open in the data module cannot be deleted.
    if (code == data_.openClient()) {
        boxes_.tell(this, lookup("Informação"),
                    lookup("Informações de cliente em edição não podem ser removidas"),
                    ui::MessageIcon::Warning);
        return;
    }
    const QString description = grid_->item(row, ClientDescriptionColumn)->text();
    const QString question = lookup("Confirma exclusão de") + u' ' + description + QStringLiteral(" ?");
    if (!boxes_.ask(this, lookup("Confirmação"), question)) return;
    const db::RemoveOutcome outcome = db::removeClient(data_, code);
    if (!outcome.removed) {
        boxes_.tell(this, lookup("Erro"), outcome.message, ui::MessageIcon::Critical);
        return;
    }
    // After the deletion the list is reloaded with code 0, so the selection falls back to the
    // first row.
    load(0);
    result_->report(ui::removedText(catalog::programText("Cliente excluído"), description));
}

void TFormClientes::search() {
    showFindDialog(find_, *grid_, boxes_, this);
}

} // namespace vxp::app
