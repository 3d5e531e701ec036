#pragma once
// What the grid pages share: a cell editor that offers the model's choices as
// a drop-down list or types into the model's input mask, showing a refused
// value at its cell, closing an open cell editor so its value reaches the
// grid, and drawing a control in its marking colour.
#include "editor/core/change_marking.h"

#include <QStyledItemDelegate>

class QAbstractItemView;
class QTableView;

namespace vxp::editor {

// Cells whose model answers a list under choicesRole get a drop-down list of
// it; cells that answer an input mask under the input-mask role a line editor
// with that mask; every other cell the default editor. A value the model
// refuses is shown as refused.
class ChoiceDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    ChoiceDelegate(int choicesRole, QObject* parent)
        : QStyledItemDelegate(parent), choicesRole_(choicesRole) {}

    void setInputMaskRole(int role) { inputMaskRole_ = role; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  private:
    int choicesRole_;
    int inputMaskRole_ = -1;
};

// Hands an editor's value to the cell. When the model refuses it, the cell
// keeps its value and a tip at the editor says so; false then.
bool commitCellValue(QWidget& editor, QAbstractItemModel& model, const QModelIndex& index,
                     const QVariant& value);
// The text of that tip.
QString refusedCellText();

void commitOpenEditor(QAbstractItemView& view);
// Column titles that wrap at their spaces: a column is as narrow as the
// widest word of its title, the header as tall as its tallest title. Before
// fitColumnsToTexts().
void wrapColumnTitles(QTableView& view);
// Every column as wide as its title and the texts of its cells once the grid
// is shown, and again whenever its rows are replaced or a text changes: no
// text is cut on any screen and narrow columns leave room for the others.
void fitColumnsToTexts(QTableView& view);
void setFontColour(QWidget& control, FontColour colour);

} // namespace vxp::editor
