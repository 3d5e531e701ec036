/*
 * Implements the shared grid helpers. ChoiceDelegate picks each cell's editor from the model's
 * role data, and every commit goes through commitCellValue, which beeps and shows a tip when the
 * model refuses. wrapColumnTitles installs WrappingHeader. fitColumnsToTexts attaches a
 * ColumnFitter that defers fitting until the grid is visible. The model must already be set on the
 * view before fitColumnsToTexts, because ColumnFitter connects to it in its constructor.
 */
#include "editor/page_kit/grid_page_support.h"

#include "catalog/language.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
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
    // Keeps Qt's margins but swaps the one-line text box for the wrapped one. For example, with
    // oneLine 120×24, single 100×16 and wrapped 50×32, the section becomes 70×40.
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const QSize oneLine = QHeaderView::sectionSizeFromContents(logicalIndex);
        // Without a model there is no title to measure, so Qt's size stands.
        if (model() == nullptr) return oneLine; // the grid is going away
        const QString title = model()->headerData(logicalIndex, orientation()).toString();
        const QFontMetrics metrics = fontMetrics();
        int widestWord = 0;
        // SkipEmptyParts keeps double spaces from making empty words. An empty title leaves
        // widestWord at 0.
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

// Fits the columns of a grid to its texts when the grid is shown, and again
// when its rows are replaced or a text changes while it is shown: the pages
// hidden behind others cost nothing when a configuration loads.
class ColumnFitter final : public QObject {
  public:
    // Parented to the view, so it is deleted with the grid and the bare new in fitColumnsToTexts
    // keeps no pointer.
    explicit ColumnFitter(QTableView& view) : QObject(&view), view_(view) {
        // The rows of each grid are alike (users, outputs, zones): the first
        // ones tell the widths.
        constexpr int kRowsMeasured = 100;
        // Column fitting measures only this many rows.
        view.horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
        view.installEventFilter(this);
        QAbstractItemModel& model = *view.model();
        // A reset refits every column, or marks them stale while the grid is hidden.
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { fitAll(); });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                    // A colour change leaves the texts, and so the widths, as they are.
                    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole)) return;
                    // While hidden, only a flag is set and the next show refits every column, not
                    // just these.
                    if (!view_.isVisible()) {
                        stale_ = true;
                        return;
                    }
                    for (int column = first.column(); column <= last.column(); ++column)
                        view_.resizeColumnToContents(column);
                });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Fits only when something changed while hidden. Returning false lets the show event reach
        // the view.
        if (watched == &view_ && event->type() == QEvent::Show && stale_) fitAll();
        return false;
    }

  private:
    void fitAll() {
        // A call while hidden leaves stale_ set, so the next show fits.
        stale_ = !view_.isVisible();
        if (!stale_) view_.resizeColumnsToContents();
    }

    QTableView& view_;
    // True at the start so the first show fits.
    bool stale_ = true;
};

} // namespace

// Choices win over a mask. An input-mask role of -1 means none was set, so the mask is never
// looked up.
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
    // When the cell's text is not among the choices, the list stays on its first entry.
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
    // The tip is placed at the editor's lower left corner.
    QToolTip::showText(editor.mapToGlobal(QPoint(0, editor.height())), refusedCellText(),
                       editor.parentWidget());
    return false;
}

void commitOpenEditor(QAbstractItemView& view) {
    // Moving the current cell away commits and closes an open editor.
    const QModelIndex current = view.currentIndex();
    // Setting the same index again alone would not change the current cell, so the editor would
    // stay open.
    view.setCurrentIndex(QModelIndex());
    view.setCurrentIndex(current);
}

void wrapColumnTitles(QTableView& view) {
    // The view takes ownership of the header and replaces its default one.
    view.setHorizontalHeader(new WrappingHeader(&view));
}

void fitColumnsToTexts(QTableView& view) {
    new ColumnFitter(view);
}

void setFontColour(QWidget& control, FontColour colour) {
    // WindowText, Text and ButtonText cover labels, typed text and button captions alike.
    QPalette palette = control.palette();
    const QColor font(colour.red, colour.green, colour.blue);
    palette.setColor(QPalette::WindowText, font);
    palette.setColor(QPalette::Text, font);
    palette.setColor(QPalette::ButtonText, font);
    control.setPalette(palette);
}

} // namespace vxp::editor
