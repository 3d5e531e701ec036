/*
 * Shows the operators in a read-only grid where one row can be selected, and sends adding,
 * editing, deleting and searching to the operator editor, the removal checks and a grid find
 * dialog. carrega fills the grid from db::listOperators and enables the delete and edit buttons
 * only when there are rows. editar and apagar act on the row that selectedRow returns, and they
 * read the operator code from the code cell's Qt::UserRole data. An insert or a deletion reloads
 * the whole list, while an edit rewrites only its own row. abreUsuarios runs the rights check
 * before it loads the dialog and shows it modally.
 */
#include "app/operator_list_dialog.h"

#include "app/dialog_layout.h"
#include "app/find_dialog.h"
#include "app/operator_edit_dialog.h"
#include "app/rights_check.h"
#include "catalog/language.h"
#include "catalog/text_tables.h"
#include "db/access_rights.h"
#include "db/data_module.h"
#include "db/operator_removal.h"
#include "db/operators.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

#include <functional>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// Grid column order; ColumnCount is the number of columns the grid is created with, so it must
// stay last.
enum Column { CodeColumn, NameColumn, LoginColumn, ProfileColumn, ColumnCount };

// Binds a key to an action on parent. WidgetWithChildrenShortcut lets the key fire while focus is
// anywhere inside the dialog, the grid included. Using parent as the connection context drops the
// action when parent is destroyed.
void addShortcut(QWidget* parent, QKeySequence key, std::function<void()> action) {
    auto* shortcut = new QShortcut(key, parent);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, parent, std::move(action));
}

} // namespace

TFormUsuarios::TFormUsuarios(db::DataModule& data, MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)), grid_(new QTableWidget(0, ColumnCount, this)),
      remove_(dialogButton(this, lookup("&Apagar"), "remove")),
      edit_(dialogButton(this, lookup("&Editar"), "edit")) {
    setWindowTitle(lookup("Configuração de usuários"));
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels(
        {displayText("Cod"), displayText("Usuário"), displayText("Login"), displayText("Perfil")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; every change goes through the operator editor.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);

    // No default button: Enter belongs to the grid, where it edits.
    auto* close = dialogButton(this, lookup("&Fechar"), "close");
    auto* add = dialogButton(this, lookup("&Novo"), "add");
    auto* find = dialogButton(this, lookup("&Buscar"), "find");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(add, &QPushButton::clicked, this, &TFormUsuarios::novo);
    connect(remove_, &QPushButton::clicked, this, &TFormUsuarios::apagar);
    connect(edit_, &QPushButton::clicked, this, &TFormUsuarios::editar);
    connect(find, &QPushButton::clicked, this, &TFormUsuarios::buscar);
    // editar takes no arguments, so the clicked row and column are dropped and the edit works from
    // the selected row.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &TFormUsuarios::editar);
    addShortcut(this, QKeySequence(Qt::Key_Insert), [this] { novo(); });
    addShortcut(this, QKeySequence(Qt::Key_Delete), [this] { apagar(); });
    addShortcut(this, QKeySequence(Qt::Key_Return), [this] { editar(); });
    // Both the main Return key and the keypad Enter key are bound, so either one edits.
    addShortcut(this, QKeySequence(Qt::Key_Enter), [this] { editar(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttonRow({close}, {add, remove_, edit_, find}));
}

// Writes one grid row. The code is stored both as text and as Qt::UserRole data, and editar and
// apagar read it back from the data as the operator's key.
void TFormUsuarios::fillRow(int row, int code, const QString& name, const QString& login, int profile) {
    auto* codeItem = new QTableWidgetItem(QString::number(code));
    codeItem->setData(Qt::UserRole, code);
    grid_->setItem(row, CodeColumn, codeItem);
    grid_->setItem(row, NameColumn, new QTableWidgetItem(name));
    grid_->setItem(row, LoginColumn, new QTableWidgetItem(login));
    grid_->setItem(row, ProfileColumn, new QTableWidgetItem(catalog::operatorProfileText(profile)));
}

void TFormUsuarios::carrega(int selectedCode) {
    // A failed listing is treated as an empty list, so the grid empties and both buttons are
    // disabled.
    const QList<db::OperatorRow> rows = db::listOperators(data_).value_or(QList<db::OperatorRow>());
    grid_->setRowCount(int(rows.size()));
    // The first row is selected by default; a selectedCode that matches no row leaves it selected.
    int selected = rows.isEmpty() ? -1 : 0;
    for (int row = 0; row < rows.size(); ++row) {
        const db::OperatorRow& person = rows.at(row);
        fillRow(row, person.code, person.name, person.login, person.profile);
        if (person.code == selectedCode) selected = row;
    }
    if (selected >= 0) grid_->selectRow(selected);
    // Disabled buttons also block the Delete and Enter shortcuts, because apagar and editar check
    // isEnabled first.
    remove_->setEnabled(!rows.isEmpty());
    edit_->setEnabled(!rows.isEmpty());
}

// Single selection gives at most one range, and its top row is the selected row.
int TFormUsuarios::selectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = grid_->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void TFormUsuarios::novo() {
    TFormEdUsuario editor(data_, boxes_, this);
    editor.novo();
    // Reloading shows the new operator and selects it by the code the editor returns.
    if (editor.exec() == QDialog::Accepted) carrega(editor.code());
}

void TFormUsuarios::editar() {
    const int row = selectedRow();
    // The isEnabled check makes the shortcuts and double click follow the button's state.
    if (row < 0 || !edit_->isEnabled()) return;
    TFormEdUsuario editor(data_, boxes_, this);
    // If the operator can no longer be loaded, the edit ends without a message.
    if (!editor.carrega(grid_->item(row, CodeColumn)->data(Qt::UserRole).toInt())) return;
    if (editor.exec() == QDialog::Accepted)
        fillRow(row, editor.code(), editor.name(), editor.login(), editor.profile());
}

void TFormUsuarios::apagar() {
    const int row = selectedRow();
    if (row < 0 || !remove_->isEnabled()) return;
    const int code = grid_->item(row, CodeColumn)->data(Qt::UserRole).toInt();
    // A refusal text stops the deletion before any confirmation is asked.
    if (const std::optional<QString> refusal = db::operatorRemovalRefusal(data_, code)) {
        boxes_.tell(this, lookup("Informação"), *refusal, MessageIcon::Warning);
        return;
    }
    const QString question =
        lookup("Confirma exclusão de") + u' ' + grid_->item(row, NameColumn)->text() + QStringLiteral(" ?");
    if (!boxes_.ask(this, lookup("Confirmação"), question)) return;
    const db::RemoveOutcome outcome = db::removeOperator(data_, code);
    if (!outcome.removed) {
        boxes_.tell(this, lookup("Erro"), outcome.message, MessageIcon::Critical);
        return;
    }
    // Reloading with code 0 selects the first row unless some operator has code 0.
    carrega(0);
}

void TFormUsuarios::buscar() {
    // The find dialog is made once, parented to this dialog, and reused; later calls only bring it
    // to the front.
    if (!find_) find_ = new GridFindDialog(*grid_, boxes_, this);
    find_->show();
    find_->raise();
    find_->activateWindow();
}

bool abreUsuarios(db::DataModule& data, const MessageBoxes& boxes, QWidget* parent) {
    // When the rights are refused, it returns false without building the dialog.
    if (!verificaDireitoBotao(data, db::requiredLevel(db::ProgramFunction::Operators), boxes, parent))
        return false;
    TFormUsuarios list(data, boxes, parent);
    // The logged-in operator's row starts selected.
    list.carrega(data.currentOperator().code);
    list.exec();
    return true;
}

} // namespace vxp::app
