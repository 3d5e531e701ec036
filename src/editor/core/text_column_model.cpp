/*
 * Exposes one editable text column per row of working-copy data to Qt views, with the other
 * columns supplied by describingData. load reads every row's stored text into texts_. Edits
 * through setData change only texts_, and save writes all of texts_ back to the copy, so nothing
 * reaches the copy before save. Foreground colours compare the copy with the reference through
 * storedText. Unsaved edits therefore do not recolour a row until they are saved.
 */
#include "editor/core/text_column_model.h"

#include "editor/core/change_marking.h"

#include <QColor>

namespace vxp::editor {

TextColumnModel::TextColumnModel(WorkingCopy& copy, const WorkingCopy& reference, int rows, int columns,
                                 int textColumn, QObject* parent)
    : QAbstractTableModel(parent), copy_(copy), reference_(reference), rows_(rows), columns_(columns),
      textColumn_(textColumn) {}

void TextColumnModel::load() {
    // The reset brackets the rebuild so that views drop every index into the old texts_.
    beginResetModel();
    texts_.clear();
    for (int row = 0; row < rows_; ++row)
        texts_ << storedText(copy_, row);
    endResetModel();
}

void TextColumnModel::save() const {
    // Before any load texts_ is empty, and save writes nothing.
    for (int row = 0; row < texts_.size(); ++row)
        writeText(copy_, row, texts_[row]);
}

void TextColumnModel::setMarking(bool on) {
    marking_ = on;
    // Only the foreground role is refreshed, across every cell. With no rows there is no valid
    // index to name.
    if (!texts_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1), {Qt::ForegroundRole});
}

int TextColumnModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: no index has children.
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

int TextColumnModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant TextColumnModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const bool text = index.column() == textColumn_;
    // The text column shows the pending text from texts_, not the copy's.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && text) return texts_[row];
    if (role == Qt::ForegroundRole) {
        // Only columns that isMarked accepts get a colour; the rest keep the view's default.
        if (!isMarked(index.column())) return {};
        const FontColour colour =
            getFontColor(marking_, storedText(copy_, row) == storedText(reference_, row));
        return QColor(colour.red, colour.green, colour.blue);
    }
    // Other columns answer edit requests with their display data.
    return describingData(row, index.column(), role == Qt::EditRole ? Qt::DisplayRole : role);
}

QVariant TextColumnModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_)
        return {};
    return header(section);
}

bool TextColumnModel::editable(const QModelIndex& index) const {
    return !readOnly_ && index.isValid() && index.column() == textColumn_ && isRowEditable(index.row());
}

Qt::ItemFlags TextColumnModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (isSelectable(index.column())) f |= Qt::ItemIsSelectable;
    if (editable(index)) f |= Qt::ItemIsEditable;
    return f;
}

bool TextColumnModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Editing is refused when the model is read-only, for other columns, and for rows
    // isRowEditable rejects.
    if (role != Qt::EditRole || !editable(index)) return false;
    const std::optional<QString> text = accepted(value.toString());
    // accepted returns no value when the text is refused, and the edit is then dropped.
    if (!text) return false;
    texts_[index.row()] = *text;
    emit dataChanged(index, index);
    // changed is emitted only when storesSame reports that the new text differs from what the row
    // stores.
    if (!storesSame(index.row(), *text)) emit changed();
    return true;
}

} // namespace vxp::editor
