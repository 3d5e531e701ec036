#pragma once
// What the grid pages share: a cell editor that offers the model's choices as
// a drop-down list, closing an open cell editor so its value reaches the
// grid, and drawing a control in its marking colour.
#include "editor/change_marking.h"

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace vxp::editor {

// Cells whose model answers a list under choicesRole get a drop-down list of
// it; every other cell the default editor.
class ChoiceDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    ChoiceDelegate(int choicesRole, QObject* parent) : QStyledItemDelegate(parent), choicesRole_(choicesRole) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  private:
    int choicesRole_;
};

void commitOpenEditor(QAbstractItemView& view);
void setFontColour(QWidget& control, FontColour colour);

} // namespace vxp::editor
