/*
 * Shows a password grid as a Qt table model over the layout's column list, with model row r as
 * grid row r + 1. Loading reads the whole grid from the working copy and resets the model; edits
 * change only the held grid, and save passes that grid to the page saver, which may return a
 * problem. Text colour compares the working copy with the reference, so unsaved edits in the held
 * grid do not change it; the changed signal fires when an edited cell differs from the working
 * copy.
 */
#include "editor/password_table_model.h"

#include "editor/change_marking.h"

#include <QColor>

namespace vxp::editor {
namespace {

// Background for cells that do not apply to a row.
const QColor kNotApplicableCell(0xC0, 0xC0, 0xC0);

// The grid's rows are 1-based below the header: model row r is grid row r + 1.
int gridRow(const QModelIndex& index) { return index.row() + 1; }

} // namespace

PasswordTableModel::PasswordTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent)
    : QAbstractTableModel(parent), copy_(copy), reference_(reference) {}

void PasswordTableModel::load(bool sixDigits) {
    beginResetModel();
    page_ = loadPasswordPage(copy_, sixDigits);
    endResetModel();
}

std::optional<PasswordProblem> PasswordTableModel::save() const { return savePasswordPage(page_, copy_); }

void PasswordTableModel::setSixDigits(bool sixDigits) {
    applySixDigitOption(page_, sixDigits);
    // The option can pad or cut passwords in nearly every row, so the whole table is reported
    // changed.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PasswordTableModel::setMarking(bool on) {
    marking_ = on;
    // Only the foreground role is reported, since marking changes colour alone.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

int PasswordTableModel::rowCount(const QModelIndex& parent) const {
    // A model with no password layout shows no rows.
    return parent.isValid() || page_.layout == PasswordLayout::None ? 0 : passwordRowCount(page_.layout);
}

int PasswordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(passwordColumns(page_.layout).size());
}

const PasswordColumn& PasswordTableModel::column(int index) const {
    return passwordColumns(page_.layout)[static_cast<std::size_t>(index)];
}

QString PasswordTableModel::cellText(const PasswordRow& row, int grid, int columnIndex) const {
    if (isPasswordCellNotApplicable(page_.layout, grid, columnIndex)) return QStringLiteral("N/A");
    const PasswordColumn& c = column(columnIndex);
    switch (c.kind) {
    case PasswordColumnKind::Title: return passwordRowTitle(page_.layout, grid);
    case PasswordColumnKind::Password: return row.password;
    case PasswordColumnKind::TemporaryPassword: return row.temporaryPassword;
    case PasswordColumnKind::Expiry: return row.expiry;
    case PasswordColumnKind::Permission:
        // Picks the set or clear text function by the row's permission bit and calls it, so the
        // text follows the current language.
        return (row.permissions[static_cast<std::size_t>(c.permission)] ? c.setText : c.clearText)();
    }
    return {};
}

QVariant PasswordTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int grid = gridRow(index);
    const PasswordColumn& c = column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cellText(page_.row(grid), grid, index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole: {
        const bool sixDigits = page_.sixDigits;
        // The title column always counts as equal; other cells compare the rows stored in the copy
        // and in the reference, not the held grid.
        const bool equal = c.kind == PasswordColumnKind::Title
            || samePasswordCell(readPasswordRow(copy_, grid, sixDigits), readPasswordRow(reference_, grid, sixDigits), c);
        const FontColour colour = getFontColor(marking_, equal);
        return QColor(colour.red, colour.green, colour.blue);
    }
    case Qt::BackgroundRole:
        if (isPasswordCellNotApplicable(page_.layout, grid, index.column())) return kNotApplicableCell;
        return {};
    case kChoicesRole:
        if (c.kind != PasswordColumnKind::Permission) return {};
        // The clear text comes first, then the set text.
        return QStringList{c.clearText(), c.setText()};
    default: return {};
    }
}

QVariant PasswordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
    return column(section).caption();
}

bool PasswordTableModel::editable(const QModelIndex& index) const {
    // Titles and not-applicable cells are never editable, and a read-only model edits nothing.
    return !readOnly_ && index.isValid() && isPasswordCellEditable(page_.layout, gridRow(index), index.column());
}

Qt::ItemFlags PasswordTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index)) f |= Qt::ItemIsEditable;
    return f;
}

bool PasswordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !editable(index)) return false;
    const int grid = gridRow(index);
    const PasswordColumn& c = column(index.column());
    PasswordRow row = page_.row(grid);
    const QString text = value.toString().trimmed();
    // The entry mask: digits only, as many as the cell takes.
    const int digits = passwordEntryMask(page_.layout, grid, index.column(), page_.sixDigits).size();
    switch (c.kind) {
    case PasswordColumnKind::Title: return false;
    case PasswordColumnKind::Password:
    case PasswordColumnKind::TemporaryPassword:
    case PasswordColumnKind::Expiry: {
        // One non-digit refuses the whole edit and the cell keeps its text.
        for (QChar ch : text)
            if (!ch.isDigit()) return false;
        // Extra digits are cut: in a four-digit cell "123456" becomes "1234".
        const QString typed = digits > 0 ? text.left(digits) : text;
        if (c.kind == PasswordColumnKind::Password) row.password = typed;
        else if (c.kind == PasswordColumnKind::TemporaryPassword) row.temporaryPassword = typed;
        else row.expiry = validatedExpiryText(page_.layout, typed);
        break;
    }
    case PasswordColumnKind::Permission:
        row.permissions[static_cast<std::size_t>(c.permission)] =
            value.typeId() == QMetaType::Bool ? value.toBool() : readsAsSet(c, text);
        break;
    }
    page_.row(grid) = row;
    emit dataChanged(index, index);
    // Compared with the working copy, not the cell's previous text, so typing back the stored
    // value raises no changed signal.
    if (!samePasswordCell(row, readPasswordRow(copy_, grid, page_.sixDigits), c)) emit changed();
    return true;
}

} // namespace vxp::editor
