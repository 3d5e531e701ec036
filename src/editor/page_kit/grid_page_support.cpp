#include "editor/page_kit/grid_page_support.h"

#include "catalog/language.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaProperty>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace vxp::editor {
namespace {

class WrappingHeader final : public QHeaderView {
  public:
    explicit WrappingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        // An elided title would not wrap.
        setTextElideMode(Qt::ElideNone);
        setSectionsClickable(true); // as the header a grid makes itself
        setHighlightSections(true);
    }

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const QSize oneLine = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (model() == nullptr) return oneLine; // the grid is going away
        const QString title = model()->headerData(logicalIndex, orientation()).toString();
        const QFontMetrics metrics = fontMetrics();
        int widestWord = 0;
        for (const QString& word : title.split(u' ', Qt::SkipEmptyParts))
            widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, widestWord, QWIDGETSIZE_MAX),
                                                   Qt::AlignCenter | Qt::TextWordWrap, title);
        const QRect single =
            metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::AlignCenter, title);
        return {oneLine.width() - single.width() + wrapped.width(),
                oneLine.height() - single.height() + wrapped.height()};
    }
};

} // namespace

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const QStringList choices = index.data(choicesRole_).toStringList();
    if (!choices.isEmpty()) {
        auto* list = new QComboBox(parent);
        list->addItems(choices);
        return list;
    }
    if (const QString mask = inputMaskRole_ < 0 ? QString() : index.data(inputMaskRole_).toString();
        !mask.isEmpty()) {
        auto* edit = new QLineEdit(parent);
        edit->setInputMask(mask);
        return edit;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        commitCellValue(*editor, *model, index, list->currentText());
        return;
    }
    // The editor's user property, as the default delegate reads it.
    const QMetaProperty value = editor->metaObject()->userProperty();
    commitCellValue(*editor, *model, index, value.isValid() ? value.read(editor) : QVariant());
}

QString refusedCellText() {
    return catalog::lookup("Valor não aceito: a célula mantém o valor anterior");
}

bool commitCellValue(QWidget& editor, QAbstractItemModel& model, const QModelIndex& index,
                     const QVariant& value) {
    if (model.setData(index, value, Qt::EditRole)) return true;
    QApplication::beep();
    QToolTip::showText(editor.mapToGlobal(QPoint(0, editor.height())), refusedCellText(),
                       editor.parentWidget());
    return false;
}

void commitOpenEditor(QAbstractItemView& view) {
    // Moving the current cell away commits and closes an open editor.
    const QModelIndex current = view.currentIndex();
    view.setCurrentIndex(QModelIndex());
    view.setCurrentIndex(current);
}

void wrapColumnTitles(QTableView& view) {
    view.setHorizontalHeader(new WrappingHeader(&view));
}

void fitColumnsToTexts(QTableView& view) {
    view.resizeColumnsToContents();
    QAbstractItemModel& model = *view.model();
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view,
                     [&view] { view.resizeColumnsToContents(); });
    // A colour change leaves the texts, and so the widths, as they are.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &view,
                     [&view](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                         if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole)) return;
                         for (int column = first.column(); column <= last.column(); ++column)
                             view.resizeColumnToContents(column);
                     });
}

void setFontColour(QWidget& control, FontColour colour) {
    QPalette palette = control.palette();
    const QColor font(colour.red, colour.green, colour.blue);
    palette.setColor(QPalette::WindowText, font);
    palette.setColor(QPalette::Text, font);
    palette.setColor(QPalette::ButtonText, font);
    control.setPalette(palette);
}

} // namespace vxp::editor
