/*
 * Presents a PasswordGrid as a Qt table. data() turns each cell into text, a check state, a choice
 * list or an input mask, and setData() edits a copy of the row under the password rules before
 * storing it in page_. load() replaces page_ from the working copy inside a model reset, and
 * save() hands page_ to savePasswordGrid. setSixDigits() and setMarking() repaint the whole grid.
 * Font colours compare the working copy with the reference, not page_ with either, so they show
 * only what is already in the copy.
 */
#include "editor/passwords/passwords_table_model.h"

#include "editor/core/change_marking.h"
#include "editor/core/check_cell.h"

#include <QColor>

#include <algorithm>

namespace vxp::editor {
namespace {

// Light grey, returned through BackgroundRole for "N/A" cells only.
const QColor kNotApplicableCell(0xC0, 0xC0, 0xC0);

// The grid's rows are 1-based below the header: model row r is grid row r + 1.
int gridRow(const QModelIndex& index) {
    return index.row() + 1;
}

// A permission as set through the grid: a bool or the cell's texts; a check
// box also by its check state. Nothing for anything else.
std::optional<bool> permissionValue(const PasswordColumn& column, bool checkBox, const QVariant& value,
                                    int role) {
    if (role == Qt::CheckStateRole) {
        // Only check-box columns take a check state; a list column refuses one.
        if (!checkBox) return std::nullopt;
        return checkStateValue(value);
    }
    if (role != Qt::EditRole) return std::nullopt;
    // A bool is taken as is; any other variant is read as text, so "Y", "N" or the column's own
    // texts work, and anything else yields nothing and setData refuses it.
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    return permissionFromText(column, value.toString());
}

} // namespace

PasswordTableModel::PasswordTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent)
    : QAbstractTableModel(parent), copy_(copy), reference_(reference) {}

void PasswordTableModel::load(bool sixDigits) {
    // The reset tells views that the row count and every cell may have changed, since the copy's
    // layout can differ from the previous load.
    beginResetModel();
    page_ = loadPasswordGrid(copy_, sixDigits);
    endResetModel();
}

std::optional<PasswordProblem> PasswordTableModel::save() const {
    return savePasswordGrid(page_, copy_);
}

void PasswordTableModel::setSixDigits(bool sixDigits) {
    applySixDigitOption(page_, sixDigits);
    // Any password cell may have been padded or cut, so the whole grid is repainted; the guard
    // avoids building index(0, 0) on an empty grid.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PasswordTableModel::setMarking(bool on) {
    marking_ = on;
    // Marking affects only the font colour, so only ForegroundRole is announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

int PasswordTableModel::rowCount(const QModelIndex& parent) const {
    // There are no rows for PasswordLayout::None, and none under a valid parent, since the table
    // is flat.
    return parent.isValid() || page_.layout == PasswordLayout::None ? 0 : passwordRowCount(page_.layout);
}

int PasswordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(passwordColumns(page_.layout).size());
}

const PasswordColumn& PasswordTableModel::column(int index) const {
    // Indexes the layout's column table without a check; callers pass only columns below
    // columnCount().
    return passwordColumns(page_.layout)[static_cast<std::size_t>(index)];
}

QString PasswordTableModel::cellText(const PasswordRow& row, int grid, int columnIndex) const {
    // The "N/A" test comes before the column kind, so an N/A cell in a check-box column shows text
    // rather than a box.
    if (isPasswordCellNotApplicable(page_.layout, grid, columnIndex)) return QStringLiteral("N/A");
    const PasswordColumn& c = column(columnIndex);
    switch (c.kind) {
    case PasswordColumnKind::Title:
        return passwordRowTitle(page_.layout, grid);
    case PasswordColumnKind::Password:
        return row.password;
    case PasswordColumnKind::TemporaryPassword:
        return row.temporaryPassword;
    case PasswordColumnKind::Expiry:
        return row.expiry;
    case PasswordColumnKind::Permission:
        // Picks setText or clearText by the row's bit and calls it, so the cell shows the
        // translated text.
        return (row.permissions[static_cast<std::size_t>(c.permission)] ? c.setText : c.clearText)();
    }
    return {};
}

bool PasswordTableModel::isCheckBox(const QModelIndex& index) const {
    return isCheckBoxColumn(column(index.column())) &&
           !isPasswordCellNotApplicable(page_.layout, gridRow(index), index.column());
}

QString PasswordTableModel::inputMask(const QModelIndex& index) const {
    const int grid = gridRow(index);
    auto places = passwordEntryMask(page_.layout, grid, index.column(), page_.sixDigits).size();
    // Only the mask's length matters: "999999" gives 6 places, and an empty mask means the cell is
    // not typed as digits.
    if (places == 0) return {};
    // The editor never cuts what the cell already shows (an expiry of five
    // digits read from the panel); typing more than the cell takes is refused.
    places = std::max(places, cellText(page_.row(grid), grid, index.column()).size());
    // Each place becomes '0' (a digit, not required), and ";_" shows unfilled places as
    // underscores; for example, 4 places give "0000;_".
    return QString(places, u'0') + QStringLiteral(";_");
}

QVariant PasswordTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int grid = gridRow(index);
    const PasswordColumn& c = column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A check box shows only its check state, so its display and edit text stay empty.
        if (isCheckBox(index)) return {};
        return cellText(page_.row(grid), grid, index.column());
    case Qt::CheckStateRole:
        if (!isCheckBox(index)) return {};
        return page_.row(grid).permissions[static_cast<std::size_t>(c.permission)] ? Qt::Checked
                                                                                   : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole: {
        const bool sixDigits = page_.sixDigits;
        // Both rows are read afresh from the two copies on every paint; titles never count as
        // differing.
        const bool equal = c.kind == PasswordColumnKind::Title ||
                           samePasswordCell(readPasswordRow(copy_, grid, sixDigits),
                                            readPasswordRow(reference_, grid, sixDigits), c);
        const FontColour colour = getFontColor(marking_, equal);
        return QColor(colour.red, colour.green, colour.blue);
    }
    case Qt::BackgroundRole:
        if (isPasswordCellNotApplicable(page_.layout, grid, index.column())) return kNotApplicableCell;
        return {};
    case kChoicesRole:
        // List permissions offer the clear text first, then the set text; other columns get no
        // list.
        if (c.kind != PasswordColumnKind::Permission || isCheckBoxColumn(c)) return {};
        return QStringList{c.clearText(), c.setText()};
    case kInputMaskRole: {
        const QString mask = inputMask(index);
        // An empty mask becomes a null QVariant, so "no mask" reads as no value in this role.
        return mask.isEmpty() ? QVariant() : mask;
    }
    default:
        return {};
    }
}

QVariant PasswordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return column(section).caption();
}

bool PasswordTableModel::editable(const QModelIndex& index) const {
    return !readOnly_ && index.isValid() &&
           isPasswordCellEditable(page_.layout, gridRow(index), index.column());
}

Qt::ItemFlags PasswordTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editable check-box cells are toggled through their check state rather than through a text
    // editor.
    if (editable(index)) f |= isCheckBox(index) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool PasswordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable(index)) return false;
    const int grid = gridRow(index);
    const PasswordColumn& c = column(index.column());
    // The row is edited as a copy and stored only once the value is accepted, so a refused value
    // leaves page_ untouched.
    PasswordRow row = page_.row(grid);
    if (c.kind == PasswordColumnKind::Permission) {
        const std::optional<bool> on = permissionValue(c, isCheckBox(index), value, role);
        if (!on) return false;
        row.permissions[static_cast<std::size_t>(c.permission)] = *on;
    } else {
        // Digit cells take text only through EditRole.
        if (role != Qt::EditRole) return false;
        const std::optional<QString> kept = acceptedDigitCell(page_, grid, index.column(), value.toString());
        if (!kept) return false;
        if (c.kind == PasswordColumnKind::Password)
            row.password = *kept;
        else if (c.kind == PasswordColumnKind::TemporaryPassword)
            row.temporaryPassword = *kept;
        else
            row.expiry = *kept;
    }
    page_.row(grid) = row;
    emit dataChanged(index, index);
    // changed() fires only when the cell now differs from the working copy, so typing the stored
    // value back sends no signal.
    if (!samePasswordCell(row, readPasswordRow(copy_, grid, page_.sixDigits), c)) emit changed();
    return true;
}

} // namespace vxp::editor
