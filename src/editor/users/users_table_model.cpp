/*
 * Shows a UsersSettings page as a Qt table model. The first kFirstUserRow rows are the fixed users
 * and the rest are the list's numbered users, with columns for title, password, expiry and then
 * one per permission. Edits change only page_, and save() writes page_ into the working copy.
 * Foreground colour compares copy_ with reference_ through the users_settings helpers, so marking
 * reflects what the copy holds rather than unsaved edits. Two extra roles hand an editor the
 * permission choices and the password input mask.
 */
#include "editor/users/users_table_model.h"

#include "catalog/language.h"
#include "editor/core/change_marking.h"

#include <QColor>
#include <QRegularExpression>

namespace vxp::editor {
namespace {

using catalog::programText;

constexpr int kTitle = UsersTableModel::TitleColumn;
constexpr int kPassword = UsersTableModel::PasswordColumn;
constexpr int kExpiry = UsersTableModel::ExpiryColumn;
constexpr int kFirstPermission = UsersTableModel::FirstPermissionColumn;
// Three leading columns plus one per permission: 3 + 14 = 17, the length of kCaptions.
constexpr int kColumns = kFirstPermission + kUserPermissions;

// Captions from "Usuário" on, the permissions in the order of UserPermission.
constexpr const char* kCaptions[kColumns] = {
    programText("Usuário"),
    programText("Senha"),
    programText("Expira horas"),
    programText("Permite Ativar"),
    programText("Permite Desativar"),
    programText("Bypass"),
    programText("Stay"),
    programText("Ronda"),
    programText("Partição A"),
    programText("Partição B"),
    programText("Partição C"),
    programText("Partição D"),
    programText("Partição E"),
    programText("Partição F"),
    programText("Partição G"),
    programText("Partição H"),
    programText("Permanente"),
};

// The largest value the two expiry bytes can hold.
constexpr int kMaxExpiry = 65535;

// "^\d*$" also matches an empty text, so "" passes with any limit; the length is checked before
// the pattern.
bool isDigits(const QString& text, int most) {
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    return text.size() <= most && digits.match(text).hasMatch();
}

} // namespace

UsersTableModel::UsersTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent)
    : QAbstractTableModel(parent), copy_(copy), reference_(reference) {}

// A full reset, because the row count can change completely.
void UsersTableModel::load(UsersSettings page) {
    beginResetModel();
    page_ = std::move(page);
    endResetModel();
}

void UsersTableModel::setMarking(bool on) {
    marking_ = on;
    // Only the colour role changes; rowCount() is never below the fixed rows, so the bottom-right
    // index is valid.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

void UsersTableModel::setSixDigits(bool sixDigits) {
    applySixDigitOption(page_, sixDigits);
    // Only the password column changes. changed() is not emitted because this follows an option
    // edited elsewhere.
    emit dataChanged(index(0, kPassword), index(rowCount() - 1, kPassword));
}

int UsersTableModel::passwordLength(int row) const {
    // Row 3 is "Cfg Remota" and always gets 6. Numbered rows start at 4 and so follow the
    // six-digit option.
    return page_.passwordLength(row == static_cast<int>(FixedUser::RemoteConfiguration));
}

int UsersTableModel::add(const UserRange& range, const UserSettings& settings) {
    // A reset rather than an insert, since the list may add or overwrite rows anywhere in number
    // order.
    beginResetModel();
    const int written = page_.users.add(range, settings);
    endResetModel();
    if (written >= 0) emit changed();
    // Shifts the list's index past the fixed rows: list index 0 becomes grid row 4.
    return written < 0 ? -1 : kFirstUserRow + written;
}

int UsersTableModel::remove(const UserRange& range) {
    beginResetModel();
    const int removed = page_.users.remove(range);
    endResetModel();
    if (removed > 0) emit changed();
    return removed;
}

int UsersTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFirstUserRow + page_.users.count();
}

int UsersTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString UsersTableModel::cellText(int row, int column) const {
    if (row < kFirstUserRow) {
        if (column == kTitle) return fixedUserTitle(static_cast<FixedUser>(row));
        if (column == kPassword) return page_.fixedPasswords[static_cast<std::size_t>(row)];
        // Fixed users have no expiry and show every permission as "Y"; flags() keeps those cells
        // read-only.
        return column == kExpiry ? QString() : QStringLiteral("Y");
    }
    const UserRow& user = page_.users.rows()[static_cast<std::size_t>(row - kFirstUserRow)];
    if (column == kTitle) return QString::number(user.number);
    if (column == kPassword) return user.settings.password;
    if (column == kExpiry) return user.settings.expiry;
    return user.settings.permissions[static_cast<std::size_t>(column - kFirstPermission)]
               ? QStringLiteral("Y")
               : QStringLiteral("N");
}

// The title never marks. A fixed row compares only its password slot, and a numbered row compares
// the slot, expiry bytes or map bit behind the cell.
bool UsersTableModel::sameInReference(int row, int column) const {
    if (column == kTitle) return true;
    if (row < kFirstUserRow) {
        const int slot = fixedUserSlot(static_cast<FixedUser>(row));
        return column != kPassword || sameUserPassword(copy_, reference_, slot);
    }
    const int user = page_.users.rows()[static_cast<std::size_t>(row - kFirstUserRow)].number;
    if (column == kPassword) return sameUserPassword(copy_, reference_, user);
    if (column == kExpiry) return sameUserExpiry(copy_, reference_, user);
    return sameUserPermission(copy_, reference_, user,
                              static_cast<UserPermission>(column - kFirstPermission));
}

QVariant UsersTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(row, column);
    case Qt::ForegroundRole: {
        const FontColour colour = getFontColor(marking_, sameInReference(row, column));
        return QColor(colour.red, colour.green, colour.blue);
    }
    case kChoicesRole:
        // Only permission cells of numbered rows offer the "N"/"Y" list.
        if (row < kFirstUserRow || column < kFirstPermission) return {};
        return QStringList{QStringLiteral("N"), QStringLiteral("Y")};
    case kInputMaskRole:
        if (column != kPassword) return {};
        // With length 4 this gives "0000;_": four digit positions and "_" as the blank.
        return QString(passwordLength(row), u'0') + QStringLiteral(";_");
    default:
        return {};
    }
}

QVariant UsersTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return {};
    return catalog::lookup(kCaptions[section]);
}

Qt::ItemFlags UsersTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Read-only mode and the title column never allow editing.
    if (!index.isValid() || readOnly_ || index.column() == kTitle) return shown;
    // In fixed rows only the password can be edited.
    if (index.row() < kFirstUserRow && index.column() != kPassword) return shown;
    return shown | Qt::ItemIsEditable;
}

bool UsersTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Refuses through flags(), so read-only, title and fixed non-password cells never reach the
    // checks below.
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable)) return false;
    const QString text = value.toString().trimmed();
    const int row = index.row();
    // Anything shorter would read back padded with zeros.
    const bool password =
        text.isEmpty() || (text.size() == passwordLength(row) && isDigits(text, passwordLength(row)));
    if (row < kFirstUserRow) {
        if (!password) return false;
        page_.fixedPasswords[static_cast<std::size_t>(row)] = text;
    } else {
        UserSettings& settings = page_.users.row(row - kFirstUserRow).settings;
        if (index.column() == kPassword) {
            if (!password) return false;
            settings.password = text;
        } else if (index.column() == kExpiry) {
            // Up to five digits, no more than 65535: "65535" is accepted and "70000" refused. An
            // empty text passes too and is stored as "".
            if (!isDigits(text, 5) || text.toInt() > kMaxExpiry) return false;
            settings.expiry = text;
        } else {
            if (text != QStringLiteral("Y") && text != QStringLiteral("N")) return false;
            // Only the exact, trimmed texts "Y" and "N" are accepted; "y" is refused.
            settings.permissions[static_cast<std::size_t>(index.column() - kFirstPermission)] = text == u'Y';
        }
    }
    emit dataChanged(index, index);
    // dataChanged repaints the cell, and changed() tells the owner the page differs from what was
    // loaded.
    emit changed();
    return true;
}

} // namespace vxp::editor
