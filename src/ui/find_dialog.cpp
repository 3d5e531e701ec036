/*
 * Builds the find dialog for a record grid and passes each Find next press to a GridSearch that
 * lives as long as the dialog. Repeated presses with the same text and options therefore step
 * forward one match at a time. Each press takes a fresh snapshot of the visible cell texts, then
 * either moves the grid's current cell to the match or tells the operator that none was found.
 */
#include "ui/find_dialog.h"

#include "catalog/language.h"
#include "ui/dialog_layout.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vxp::ui {

using catalog::displayText;
using catalog::lookup;

namespace {

// Only what the grid shows is searched: a hidden row or column (filtered
// out, or a key the operator never sees) reads as empty.
QList<QStringList> cellTexts(const QTableWidget& grid) {
    QList<QStringList> rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QTableWidgetItem* item = grid.item(row, column);
            const bool shown = !grid.isRowHidden(row) && !grid.isColumnHidden(column);
            // Hidden cells stay in the snapshot as empty strings instead of being dropped. Row and
            // column indexes then equal the grid's, so a found position goes straight to
            // setCurrentCell.
            cells << (item && shown ? item->text() : QString());
        }
        rows << cells;
    }
    return rows;
}

} // namespace

GridFindDialog::GridFindDialog(QTableWidget& grid, MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), grid_(grid), boxes_(std::move(boxes)), text_(new QLineEdit(this)),
      wholeWord_(new QCheckBox(displayText("Palavra inteira"), this)),
      matchCase_(new QCheckBox(displayText("Diferenciar maiúsculas de minúsculas"), this)) {
    setWindowTitle(lookup("Localizar"));
    text_->setObjectName(QStringLiteral("text"));
    wholeWord_->setObjectName(QStringLiteral("wholeWord"));
    matchCase_->setObjectName(QStringLiteral("matchCase"));
    auto* find = dialogButton(this, lookup("&Localizar próxima"), "find");
    auto* cancel = dialogButton(this, lookup("&Cancelar"), "cancel");
    // Made default so that Enter in the text box searches again.
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &GridFindDialog::findNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layOutForm(this, {{displayText("Localizar"), text_}, {QString(), wholeWord_}, {QString(), matchCase_}},
               buttonRow({}, {find, cancel}));
}

void GridFindDialog::findNext() {
    const std::optional<CellPosition> found =
        search_.next(cellTexts(grid_), text_->text(), {matchCase_->isChecked(), wholeWord_->isChecked()});
    // When nothing is found the search also forgets its last position, so the next press starts
    // from the top.
    if (!found) {
        boxes_.tell(this, lookup("Informação"), lookup("Nenhuma ocorrência encontrada"),
                    MessageIcon::Warning);
        return;
    }
    // The grid selects whole rows: the current cell marks the column.
    grid_.setCurrentCell(found->row, found->column);
}

} // namespace vxp::ui
