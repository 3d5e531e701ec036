/*
 * Gives grid cells a one-line editor limited to the given length and to text the pattern accepts,
 * and hands its text to commitCellValue when the grid takes the value.
 */
#include "editor/page_kit/text_cell_page_support.h"

#include "editor/page_kit/grid_page_support.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vxp::editor {

QWidget* PatternDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength_);
    // The validator is parented to the editor and goes with it.
    edit->setValidator(new QRegularExpressionValidator(pattern_, edit));
    return edit;
}

void PatternDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    commitCellValue(*editor, *model, index, qobject_cast<QLineEdit*>(editor)->text());
}

} // namespace vxp::editor
