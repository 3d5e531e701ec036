/*
 * Shows the client's telephones in a two-column grid that is the only place the list is kept:
 * setTelephones fills it, telephones reads it back, and the add, edit and delete buttons change
 * rows through the telephone editor. Each type cell shows the translated text but keeps the
 * numeric type under Qt::UserRole, so reading back does not depend on the label. Delete and Edit
 * are enabled only while the grid has at least one row.
 */
#include "app/clients/client_phone_group.h"

#include "app/clients/client_widgets.h"
#include "app/clients/phone_edit_dialog.h"
#include "catalog/language.h"
#include "catalog/text_tables.h"
#include "ui/dialog_layout.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTableWidget>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// The column indices, in the same order as the grid's headers.
enum Column { NumberColumn, KindColumn };

} // namespace

ClientPhoneGroup::ClientPhoneGroup(ui::MessageBoxes boxes, QWidget* parent)
    : QGroupBox(lookup(" Telefones "), parent), boxes_(std::move(boxes)),
      grid_(ui::recordGrid(this, {displayText("Número"), displayText("Tipo")}, "phones")),
      remove_(ui::dialogButton(this, lookup("&Apagar"), "phoneRemove")),
      edit_(ui::dialogButton(this, lookup("&Editar"), "phoneEdit")) {
    auto* add = ui::dialogButton(this, lookup("&Novo"), "phoneAdd");
    connect(add, &QPushButton::clicked, this, &ClientPhoneGroup::startNew);
    connect(remove_, &QPushButton::clicked, this, &ClientPhoneGroup::deleteSelected);
    connect(edit_, &QPushButton::clicked, this, &ClientPhoneGroup::editSelected);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove_);
    buttons->addWidget(edit_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    ui::fitColumns(*grid_);
    updateButtons();
}

void ClientPhoneGroup::fillRow(int row, const db::Telephone& telephone) {
    // The number is trimmed when shown, so telephones() returns it trimmed.
    grid_->setItem(row, NumberColumn, new QTableWidgetItem(telephone.number.trimmed()));
    auto* kind = new QTableWidgetItem(catalog::phoneKindText(telephone.kind));
    kind->setData(Qt::UserRole, telephone.kind);
    grid_->setItem(row, KindColumn, kind);
    ui::fitColumns(*grid_);
}

void ClientPhoneGroup::setTelephones(const QList<db::Telephone>& telephones) {
    // Resizing the grid to the list drops any rows left from an earlier client.
    grid_->setRowCount(int(telephones.size()));
    for (int row = 0; row < telephones.size(); ++row)
        fillRow(row, telephones.at(row));
    // The first number is selected, so Edit and Delete work without a click.
    if (!telephones.isEmpty()) grid_->selectRow(0);
    updateButtons();
}

QList<db::Telephone> ClientPhoneGroup::telephones() const {
    QList<db::Telephone> telephones;
    for (int row = 0; row < grid_->rowCount(); ++row)
        telephones.append({grid_->item(row, NumberColumn)->text(),
                           grid_->item(row, KindColumn)->data(Qt::UserRole).toInt()});
    return telephones;
}

void ClientPhoneGroup::updateButtons() {
    const bool hasNumber = grid_->rowCount() > 0;
    remove_->setEnabled(hasNumber);
    edit_->setEnabled(hasNumber);
}

void ClientPhoneGroup::startNew() {
    TFormEdFone editor(boxes_, this);
    editor.startNew();
    if (editor.exec() != QDialog::Accepted) return;
    // A new number always becomes the last row.
    const int row = grid_->rowCount();
    grid_->setRowCount(row + 1);
    fillRow(row, {editor.number(), editor.kind()});
    grid_->selectRow(row);
    updateButtons();
}

void ClientPhoneGroup::editSelected() {
    const int row = ui::selectedGridRow(*grid_);
    if (row < 0) return;
    TFormEdFone editor(boxes_, this);
    editor.load(grid_->item(row, NumberColumn)->text(),
                grid_->item(row, KindColumn)->data(Qt::UserRole).toInt());
    // Cancelling the editor leaves the row untouched.
    if (editor.exec() == QDialog::Accepted) fillRow(row, {editor.number(), editor.kind()});
}

void ClientPhoneGroup::deleteSelected() {
    const int row = ui::selectedGridRow(*grid_);
    if (row < 0) return;
    const QString question =
        lookup("Confirma exclusão de") + u' ' + grid_->item(row, NumberColumn)->text() + QStringLiteral(" ?");
    if (!boxes_.ask(this, lookup("Confirmação"), question)) return;
    grid_->removeRow(row);
    // The selection stays at the same index, or moves to the new last row when the last one was
    // removed: with three rows, deleting row 2 selects row 1.
    if (grid_->rowCount() > 0) grid_->selectRow(qMin(row, grid_->rowCount() - 1));
    updateButtons();
}

} // namespace vxp::app
