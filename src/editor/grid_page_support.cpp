/*
 * Shared helpers for the grid pages. ChoiceDelegate chooses a combo box or the default editor for
 * each cell, depending on whether the model answers a list under its role. commitOpenEditor makes
 * an open editor hand its value to the model. setFontColour paints a control's text.
 */
#include "editor/grid_page_support.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace vxp::editor {

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const QStringList choices = index.data(choicesRole_).toStringList();
    // An empty list falls back to the default editor. setEditorData and setModelData then take
    // their else branches, because the cast to QComboBox fails.
    if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* list = new QComboBox(parent);
    list->addItems(choices);
    return list;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor))
        model->setData(index, list->currentText(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void commitOpenEditor(QAbstractItemView& view) {
    // Moving the current cell away commits and closes an open editor.
    const QModelIndex current = view.currentIndex();
    // Clearing first makes the next call a real change of cell, and restoring current leaves the
    // user on the same cell.
    view.setCurrentIndex(QModelIndex());
    view.setCurrentIndex(current);
}

void setFontColour(QWidget& control, FontColour colour) {
    QPalette palette = control.palette();
    // All three text roles are set, so labels, line edits and buttons alike pick up the colour.
    const QColor font(colour.red, colour.green, colour.blue);
    palette.setColor(QPalette::WindowText, font);
    palette.setColor(QPalette::Text, font);
    palette.setColor(QPalette::ButtonText, font);
    control.setPalette(palette);
}

} // namespace vxp::editor
