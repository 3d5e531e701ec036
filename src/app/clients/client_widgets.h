#pragma once
// The pieces the client dialogs share: grids with whole rows selected and
// nothing edited in place, the client rows of the list and the selection,
// keys that stand for buttons, boxes of limited length, the find dialog and
// the report of a refused save.
#include "ui/message_boxes.h"
#include "ui/record_grid.h"

#include <QKeySequence>
#include <QStringList>

#include <functional>

class QLineEdit;
class QDialog;
class QPushButton;
class QTableWidget;
class QWidget;

namespace vxp::db {
class DataModule;
struct SaveOutcome;
} // namespace vxp::db

namespace vxp::ui {
class GridFindDialog;
class ResultLine;
} // namespace vxp::ui

namespace vxp::app {

// The first columns of the client list and the client selection.
enum ClientColumn { ClientCodeColumn, ClientDescriptionColumn, ClientCustomerColumn, ClientColumnCount };
QStringList clientColumnHeaders();
// One row per client, ordered by description, in the first three columns.
// Returns the row of the client with selectCode, else the first row, else -1.
int fillClientRows(QTableWidget& grid, db::DataModule& data, int selectCode);
int clientCodeAt(const QTableWidget& grid, int row);

// The key runs the action while the focus is anywhere inside the parent.
void addKeyAction(QWidget* parent, QKeySequence key, std::function<void()> action);

// What the record lists (clients, operators) do to their records.
struct RecordActions {
    std::function<void()> add, remove, edit, find;
};
// The list's buttons ("&Fechar" closes it with OK) with their keys: Insert
// adds, Delete removes, Enter and a double click edit. The grid above, the
// result line of the last deletion under it, the buttons below; each action
// starts by clearing the result of the one before.
void layOutRecordList(QDialog& dialog, QTableWidget& grid, QPushButton& remove, QPushButton& edit,
                      ui::ResultLine& result, const RecordActions& actions);

// A text box of at most maximumLength characters.
QLineEdit* limitedBox(QWidget* parent, const char* objectName, int maximumLength);

// Shows the find dialog over the grid, made at the first search.
void showFindDialog(ui::GridFindDialog*& dialog, QTableWidget& grid, const ui::MessageBoxes& boxes,
                    QWidget* parent);

// Tells the operator why a save was refused; true when it was saved.
bool reportSave(QWidget* dialog, const ui::MessageBoxes& boxes, const db::SaveOutcome& outcome);

} // namespace vxp::app
