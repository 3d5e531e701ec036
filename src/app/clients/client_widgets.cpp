/*
 * Builds the pieces that the client and record-list dialogs share: the three client columns, grid
 * rows filled from the database, shortcut keys bound to actions, text boxes of limited length, a
 * find dialog made once, and the error box for a refused save. Only fillClientRows reads data; the
 * other functions only wire widgets together. layOutRecordList wraps each action so the result
 * line is cleared before it runs. It then connects the buttons, the double click and the keys to
 * the same wrapped actions.
 */
#include "app/clients/client_widgets.h"

#include "catalog/language.h"
#include "db/clients.h"
#include "db/operation_result.h"
#include "ui/dialog_layout.h"
#include "ui/find_dialog.h"
#include "ui/result_line.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

namespace vxp::app {

using catalog::displayText;

QStringList clientColumnHeaders() {
    return {displayText("Cod"), displayText("Descrição"), displayText("Cliente")};
}

int fillClientRows(QTableWidget& grid, db::DataModule& data, int selectCode) {
    // A failed read gives an empty list, so the grid is emptied and -1 is returned without any
    // error box.
    const QList<db::ClientSummary> clients = db::listClients(data).value_or(QList<db::ClientSummary>());
    grid.setRowCount(int(clients.size()));
    // The default is the first row, or -1 when there are no clients. For example, with 3 clients
    // and none matching selectCode the result is 0. If several rows carried selectCode, the last
    // of them would win.
    int selected = clients.isEmpty() ? -1 : 0;
    for (int row = 0; row < clients.size(); ++row) {
        const db::ClientSummary& client = clients.at(row);
        auto* code = new QTableWidgetItem(QString::number(client.code));
        // The code is also stored as an int in UserRole, so clientCodeAt reads it back without
        // parsing the cell text.
        code->setData(Qt::UserRole, client.code);
        grid.setItem(row, ClientCodeColumn, code);
        grid.setItem(row, ClientDescriptionColumn, new QTableWidgetItem(client.description.trimmed()));
        grid.setItem(row, ClientCustomerColumn, new QTableWidgetItem(client.customer.trimmed()));
        if (client.code == selectCode) selected = row;
    }
    ui::fitColumns(grid);
    return selected;
}

int clientCodeAt(const QTableWidget& grid, int row) {
    // The row must hold an item in the code column, because item() is dereferenced directly.
    return grid.item(row, ClientCodeColumn)->data(Qt::UserRole).toInt();
}

void addKeyAction(QWidget* parent, QKeySequence key, std::function<void()> action) {
    auto* shortcut = new QShortcut(key, parent);
    // WidgetWithChildrenShortcut limits the key to focus inside the parent, so two open dialogs
    // can bind the same key without clashing.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // The parent is the context object, so the connection ends when the parent is destroyed.
    QObject::connect(shortcut, &QShortcut::activated, parent, std::move(action));
}

void layOutRecordList(QDialog& dialog, QTableWidget& grid, QPushButton& remove, QPushButton& edit,
                      ui::ResultLine& result, const RecordActions& actions) {
    // The wrapper holds the result line by reference, so the result line must live as long as the
    // connections made with these wrappers.
    const auto fresh = [&result](const std::function<void()>& action) {
        return [&result, action] {
            result.clearResult();
            action();
        };
    };
    // Each action is wrapped once, and that wrapped copy is shared by its button, its key and, for
    // edit, the double click.
    const RecordActions run{fresh(actions.add), fresh(actions.remove), fresh(actions.edit),
                            fresh(actions.find)};
    // No default button: Enter belongs to the grid, where it edits.
    auto* close = ui::dialogButton(&dialog, catalog::lookup("&Fechar"), "close");
    auto* add = ui::dialogButton(&dialog, catalog::lookup("&Novo"), "add");
    auto* find = ui::dialogButton(&dialog, catalog::lookup("&Buscar"), "find");
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(add, &QPushButton::clicked, &dialog, run.add);
    QObject::connect(&remove, &QPushButton::clicked, &dialog, run.remove);
    QObject::connect(&edit, &QPushButton::clicked, &dialog, run.edit);
    QObject::connect(find, &QPushButton::clicked, &dialog, run.find);
    // The double click passes row and column, which the wrapped edit ignores because it takes no
    // arguments.
    QObject::connect(&grid, &QTableWidget::cellDoubleClicked, &dialog, run.edit);
    addKeyAction(&dialog, QKeySequence(Qt::Key_Insert), run.add);
    addKeyAction(&dialog, QKeySequence(Qt::Key_Delete), run.remove);
    // Return and keypad Enter are different keys, so both are bound to edit.
    addKeyAction(&dialog, QKeySequence(Qt::Key_Return), run.edit);
    addKeyAction(&dialog, QKeySequence(Qt::Key_Enter), run.edit);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(&grid);
    layout->addWidget(&result);
    layout->addLayout(ui::buttonRow({close}, {add, &remove, &edit, find}));
}

QLineEdit* limitedBox(QWidget* parent, const char* objectName, int maximumLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setMaxLength(maximumLength);
    return box;
}

void showFindDialog(ui::GridFindDialog*& dialog, QTableWidget& grid, const ui::MessageBoxes& boxes,
                    QWidget* parent) {
    // The dialog is made on the first call and kept through the caller's pointer. Later calls only
    // show it again and bring it to the front, keeping its state.
    if (!dialog) dialog = new ui::GridFindDialog(grid, boxes, parent);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

bool reportSave(QWidget* dialog, const ui::MessageBoxes& boxes, const db::SaveOutcome& outcome) {
    // The error box shows the outcome's own message.
    if (!outcome.saved)
        boxes.tell(dialog, catalog::lookup("Erro"), outcome.message, ui::MessageIcon::Critical);
    return outcome.saved;
}

} // namespace vxp::app
