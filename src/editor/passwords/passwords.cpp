/*
 * Describes the panel's password grid for each layout: its rows (four fixed holders, 60 users and,
 * in Model65, 19 PGM outputs), the columns each layout shows, and where each cell lives in the
 * working copy. A grid is read row by row from the copy, edited as text and permission bits, then
 * checked: master, installer and remote configuration passwords must be set and no password may
 * repeat. Only a grid that passes is written back, row by row. The layout follows the copy's
 * model, and the six-digit option sets the length of every password except the remote
 * configuration one, which always takes six digits.
 */
#include "editor/passwords/passwords.h"
#include "catalog/model_codes.h"

#include "catalog/language.h"

#include <algorithm>
#include <limits>
#include <map>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using Kind = PasswordColumnKind;

constexpr int kSlotRows = 64; // rows 1..64: four fixed slots, then 60 users
constexpr int kPgmRows = 19;  // model 65: rows 65..83
constexpr int kFixedRows = 4;
constexpr int kRemoteRow = 4;
constexpr int kMinimumDigits = 4;
constexpr int kSixDigits = 6;
constexpr int kModel65ExpiryLimit = 1000;

// The grid's texts, each through the language file when shown.
QString userCaption() {
    return catalog::lookup("Usuário");
}
QString passwordCaption() {
    return catalog::lookup("Senha");
}
QString expiryCaption() {
    return catalog::lookup("Expira (horas)");
}
QString partitionACaption() {
    return catalog::lookup("Partição A");
}
QString partitionBCaption() {
    return catalog::lookup("Partição B");
}
QString armOnlyText() {
    return catalog::lookup("Somente Ativa");
}
QString armAndDisarmText() {
    return catalog::lookup("Ativa e Desativa");
}
QString bypassCaption() {
    return catalog::lookup("Bypass");
}
QString permittedText() {
    return catalog::lookup("Permitido");
}
QString deniedText() {
    return catalog::lookup("Negado");
}
QString blockedText() {
    return catalog::lookup("Bloqueado");
}
QString permittedInPartitionText() {
    return catalog::lookup("Permitida na partição");
}
QString blockedInPartitionText() {
    return catalog::lookup("Bloqueada na partição");
}
// Model 52 shows check boxes, which read "Y" and "N" in every language.
QString checked() {
    return QStringLiteral("Y");
}
QString unchecked() {
    return QStringLiteral("N");
}

// Permission entries give the caption, the map base in the working copy, the index into the row's
// permission bits, then the texts for a set and a clear bit.
const PasswordColumn kStandardColumns[] = {
    {Kind::Title, userCaption},
    {Kind::Password, passwordCaption},
    {Kind::Permission, partitionACaption, 192, 0, permittedInPartitionText, blockedInPartitionText},
    {Kind::Permission, partitionBCaption, 200, 1, permittedInPartitionText, blockedInPartitionText},
    {Kind::Permission, armOnlyText, 224, 2, armOnlyText, armAndDisarmText},
    {Kind::Permission, bypassCaption, 232, 3, permittedText, deniedText},
};

// Model 52 keeps "Permite Dtv" and "Permanente" at 240 and 248.
const PasswordColumn kModel52Columns[] = {
    {Kind::Title, userCaption},
    {Kind::Password, passwordCaption},
    {Kind::Expiry, expiryCaption},
    {Kind::Permission, partitionACaption, 192, 0, checked, unchecked},
    {Kind::Permission, partitionBCaption, 200, 1, checked, unchecked},
    {Kind::Permission, [] { return catalog::lookup("Permite Atv"); }, 224, 2, checked, unchecked},
    {Kind::Permission, [] { return catalog::lookup("Permite Dtv"); }, 240, 3, checked, unchecked},
    {Kind::Permission, bypassCaption, 232, 4, checked, unchecked},
    {Kind::Permission, [] { return catalog::lookup("Permanente"); }, 248, 5, checked, unchecked},
};

// The permission index need not follow the map base: each row keeps its bits by index, and
// writeRow puts each bit at its column's base.
const PasswordColumn kModel65Columns[] = {
    {Kind::Title, userCaption},
    {Kind::Password, passwordCaption},
    {Kind::TemporaryPassword, [] { return catalog::lookup("Senha temp."); }},
    {Kind::Expiry, expiryCaption},
    {Kind::Permission, partitionACaption, 192, 0, permittedText, blockedText},
    {Kind::Permission, partitionBCaption, 200, 1, permittedText, blockedText},
    {Kind::Permission, [] { return catalog::lookup("Partição C"); }, 208, 2, permittedText, blockedText},
    {Kind::Permission, [] { return catalog::lookup("Partição D"); }, 216, 3, permittedText, blockedText},
    {Kind::Permission, armOnlyText, 224, 4, armOnlyText, armAndDisarmText},
    {Kind::Permission, bypassCaption, 232, 5, permittedText, deniedText},
};

// The password slot of rows 1..64: master 1, duress 62, installer 63, remote
// configuration 64, users 2..61.
int slotOfRow(int row) {
    // Row 1 gives slot 1, rows 2..4 give 62..64, and rows 5..64 give 2..61 (row 5 is slot 2, row
    // 64 slot 61).
    if (row >= 2 && row <= kFixedRows) return 60 + row;
    return row == 1 ? 1 : row - 3;
}

// Null for a column outside the layout, so callers can refuse it instead of indexing past the
// list.
const PasswordColumn* columnAt(PasswordLayout layout, int column) {
    const auto columns = passwordColumns(layout);
    return column >= 0 && column < static_cast<int>(columns.size())
               ? &columns[static_cast<std::size_t>(column)]
               : nullptr;
}

bool isValidRow(PasswordLayout layout, int row) {
    return row >= 1 && row <= passwordRowCount(layout);
}

// The PGM outputs' passwords and the users that also enable an output.
QString pgmTitle(int pgm) {
    return catalog::lookup("PGM") + u' ' + QString::number(pgm);
}

QString digitsMask(int digits) {
    // Only the mask's length is used, as the number of digits a cell takes.
    return QString(digits, u'9');
}

void writeRow(WorkingCopy& copy, PasswordLayout layout, int gridRow, const PasswordRow& row) {
    const PasswordRowRole role = passwordRowRole(layout, gridRow);
    // A PGM row holds only a password at its own address.
    if (role.holder == PasswordHolder::PgmOutput) {
        writePassword(copy, pgmPasswordAddress(role.number), row.password);
        return;
    }
    writePassword(copy, passwordSlotAddress(slotOfRow(gridRow)), row.password);
    // Master, duress, installer and remote configuration rows keep only the slot password; users
    // also write every other column their layout shows.
    if (role.holder != PasswordHolder::User) return;
    for (const PasswordColumn& column : passwordColumns(layout)) {
        switch (column.kind) {
        case Kind::TemporaryPassword:
            writePassword(copy, temporaryPasswordAddress(role.number), row.temporaryPassword);
            break;
        case Kind::Expiry:
            writeExpiry(copy, expiryAddress(role.number), row.expiry);
            break;
        case Kind::Permission:
            // User n uses bit n - 1 under each column's base: user 1 bit 0, user 60 bit 59.
            copy.setMapBit(column.mapBase, role.number - 1,
                           row.permissions[static_cast<std::size_t>(column.permission)]);
            break;
        case Kind::Title:
        case Kind::Password:
            break;
        }
    }
}

} // namespace

PasswordLayout passwordLayout(catalog::ModelCode model) {
    // Models outside the main family have no grid; two model codes have their own layouts and
    // every other one takes the standard layout.
    if (!catalog::isMainFamily(model)) return PasswordLayout::None;
    if (model == models::kOrx330Net) return PasswordLayout::Model52;
    if (model == models::kVx480Rf) return PasswordLayout::Model65;
    return PasswordLayout::Standard;
}

std::span<const PasswordColumn> passwordColumns(PasswordLayout layout) {
    switch (layout) {
    case PasswordLayout::Standard:
        return kStandardColumns;
    case PasswordLayout::Model52:
        return kModel52Columns;
    case PasswordLayout::Model65:
        return kModel65Columns;
    case PasswordLayout::None:
        break;
    }
    return {};
}

// Rows 1..64 in every layout with a grid, and Model65 adds rows 65..83 for the PGM outputs.
int passwordRowCount(PasswordLayout layout) {
    switch (layout) {
    case PasswordLayout::Standard:
    case PasswordLayout::Model52:
        return kSlotRows;
    case PasswordLayout::Model65:
        return kSlotRows + kPgmRows;
    case PasswordLayout::None:
        break;
    }
    return 0;
}

PasswordRowRole passwordRowRole(PasswordLayout layout, int row) {
    // A row outside the layout gets a default role.
    if (!isValidRow(layout, row)) return {};
    switch (row) {
    case 1:
        return {PasswordHolder::Master, 0};
    case 2:
        return {PasswordHolder::Duress, 0};
    case 3:
        return {PasswordHolder::Installer, 0};
    case kRemoteRow:
        return {PasswordHolder::RemoteConfiguration, 0};
    default:
        break;
    }
    // Row 65 is PGM 1 and row 83 PGM 19; below that, row 5 is user 1 and row 64 user 60.
    if (row > kSlotRows) return {PasswordHolder::PgmOutput, row - kSlotRows};
    return {PasswordHolder::User, row - kFixedRows};
}

QString passwordRowTitle(PasswordLayout layout, int row) {
    const PasswordRowRole role = passwordRowRole(layout, row);
    if (!isValidRow(layout, row)) return {};
    switch (role.holder) {
    case PasswordHolder::Master:
        return catalog::lookup("Master");
    case PasswordHolder::Duress:
        return catalog::lookup("Coação");
    case PasswordHolder::Installer:
        return catalog::lookup("Instalador");
    case PasswordHolder::RemoteConfiguration:
        return layout == PasswordLayout::Standard ? catalog::lookup("Config. Remota")
                                                  : catalog::lookup("Cfg Remota");
    case PasswordHolder::PgmOutput:
        return pgmTitle(role.number);
    case PasswordHolder::User:
        break;
    }
    // Users are numbered with two digits: user 7 reads "07".
    QString title = QStringLiteral("%1").arg(role.number, 2, 10, QLatin1Char('0'));
    // The last two users of the older panels also enable the two PGM outputs.
    if (layout == PasswordLayout::Standard && role.number >= 59)
        title += QStringLiteral(" / ") + pgmTitle(role.number - 58);
    return title;
}

int passwordLength(int row, bool sixDigits) {
    // Row 4, remote configuration, takes six digits even without the six-digit option.
    return row == kRemoteRow || sixDigits ? kSixDigits : kMinimumDigits;
}

QString passwordEntryMask(PasswordLayout layout, int row, int column, bool sixDigits) {
    const PasswordColumn* found = columnAt(layout, column);
    if (found == nullptr || !isValidRow(layout, row)) return {};
    switch (found->kind) {
    case Kind::Password:
    case Kind::TemporaryPassword:
        return digitsMask(passwordLength(row, sixDigits));
    case Kind::Expiry:
        // Model52 sizes the expiry like a password; other layouts take four digits.
        return layout == PasswordLayout::Model52 ? digitsMask(passwordLength(row, sixDigits))
                                                 : digitsMask(kMinimumDigits);
    case Kind::Title:
    case Kind::Permission:
        break;
    }
    return {};
}

bool isPasswordCellNotApplicable(PasswordLayout layout, int row, int column) {
    const PasswordColumn* found = columnAt(layout, column);
    if (found == nullptr || !isValidRow(layout, row)) return false;
    const bool userRow = passwordRowRole(layout, row).holder == PasswordHolder::User;
    // Fixed and PGM rows show only the title and password; every other column of those rows does
    // not apply.
    return !userRow && found->kind != Kind::Title && found->kind != Kind::Password;
}

bool isPasswordCellEditable(PasswordLayout layout, int row, int column) {
    const PasswordColumn* found = columnAt(layout, column);
    if (found == nullptr || !isValidRow(layout, row)) return false;
    // Titles are never editable, nor are cells that do not apply.
    return found->kind != Kind::Title && !isPasswordCellNotApplicable(layout, row, column);
}

std::optional<bool> permissionFromText(const PasswordColumn& column, const QString& text) {
    if (column.kind != Kind::Permission) return std::nullopt;
    // "Y" and "N" are taken in every permission column, whatever texts the column shows.
    if (text == u"Y" || text == column.setText()) return true;
    if (text == u"N" || text == column.clearText()) return false;
    return std::nullopt;
}

bool isCheckBoxColumn(const PasswordColumn& column) {
    // Compares function pointers: only the columns built with the Y text function count as check
    // boxes.
    return column.kind == Kind::Permission && column.setText == checked;
}

std::optional<QString> acceptedDigitCell(const PasswordGrid& page, int row, int column,
                                         const QString& typed) {
    const PasswordColumn* found = columnAt(page.layout, column);
    if (found == nullptr || !isValidRow(page.layout, row)) return std::nullopt;
    const QString text = typed.trimmed();
    // Only ASCII digits pass; an empty text passes here.
    if (!std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; })) return std::nullopt;
    const qsizetype places = passwordEntryMask(page.layout, row, column, page.sixDigits).size();
    switch (found->kind) {
    case Kind::Password:
    case Kind::TemporaryPassword:
        // Anything shorter would read back padded with zeros.
        if (!text.isEmpty() && text.size() != places) return std::nullopt;
        return text;
    case Kind::Expiry:
        if (text.size() > places) return std::nullopt;
        // An expiry longer than its digits is refused, and a number above the layout's limit
        // becomes the limit: in Model65 "1500" becomes "1000".
        return validatedExpiryText(page.layout, QString::number(expiryFromText(text)));
    case Kind::Title:
    case Kind::Permission:
        break;
    }
    return std::nullopt;
}

std::vector<PanelBits> passwordCellPlaces(PasswordLayout layout, int row, int column) {
    const PasswordColumn* shown = columnAt(layout, column);
    // A cell that does not apply has no places in the copy.
    if (shown == nullptr || !isValidRow(layout, row) || isPasswordCellNotApplicable(layout, row, column))
        return {};
    const PasswordRowRole role = passwordRowRole(layout, row);
    switch (shown->kind) {
    case Kind::Title:
        return {};
    case Kind::Password:
        return wholeBytes(role.holder == PasswordHolder::PgmOutput ? pgmPasswordAddress(role.number)
                                                                   : passwordSlotAddress(slotOfRow(row)),
                          kPasswordBytes);
    case Kind::TemporaryPassword:
        return wholeBytes(temporaryPasswordAddress(role.number), kPasswordBytes);
    case Kind::Expiry:
        // An expiry takes two bytes; a permission takes one map bit, user n at bit n - 1.
        return wholeBytes(expiryAddress(role.number), 2);
    case Kind::Permission:
        return {mapBitPlace(shown->mapBase, role.number - 1)};
    }
    return {};
}

PasswordRow readPasswordRow(const WorkingCopy& copy, int row, bool sixDigits) {
    // The layout comes from the copy's model, so the copy and the grid being compared must share a
    // model for rows to line up.
    const PasswordLayout layout = passwordLayout(copy.model());
    PasswordRow values;
    if (!isValidRow(layout, row)) return values;
    const int length = passwordLength(row, sixDigits);
    const PasswordRowRole role = passwordRowRole(layout, row);
    if (role.holder == PasswordHolder::PgmOutput) {
        // PGM rows read only a password, with the length the six-digit option gives.
        values.password = pegaSenhaPGM(copy, role.number, length);
        return values;
    }
    values.password = pegaSenhaUsuario(copy, slotOfRow(row), length);
    // Fixed rows read only their slot password; user rows read each further column of the layout.
    if (role.holder != PasswordHolder::User) return values;
    for (const PasswordColumn& column : passwordColumns(layout)) {
        switch (column.kind) {
        case Kind::TemporaryPassword:
            values.temporaryPassword = pegaSenhaTMPUsuario(copy, role.number, length);
            break;
        case Kind::Expiry:
            values.expiry = pegaTMPExpiraUsuario(copy, role.number);
            break;
        case Kind::Permission:
            values.permissions[static_cast<std::size_t>(column.permission)] =
                copy.mapBit(column.mapBase, role.number - 1);
            break;
        case Kind::Title:
        case Kind::Password:
            break;
        }
    }
    return values;
}

PasswordGrid loadPasswordGrid(const WorkingCopy& copy, bool sixDigits) {
    PasswordGrid page{passwordLayout(copy.model()), sixDigits, {}};
    // Rows are appended from row 1, so the list holds the layout's rows in grid order.
    for (int row = 1; row <= passwordRowCount(page.layout); ++row)
        page.rows.push_back(readPasswordRow(copy, row, sixDigits));
    return page;
}

bool samePasswordCell(const PasswordRow& a, const PasswordRow& b, const PasswordColumn& column) {
    switch (column.kind) {
    case Kind::Password:
        return a.password == b.password;
    case Kind::TemporaryPassword:
        return a.temporaryPassword == b.temporaryPassword;
    case Kind::Expiry:
        return a.expiry == b.expiry;
    case Kind::Permission: {
        const auto bit = static_cast<std::size_t>(column.permission);
        return a.permissions[bit] == b.permissions[bit];
    }
    case Kind::Title:
        break;
    }
    // The title, which holds nothing of its own, always counts as the same.
    return true;
}

void applySixDigitOption(PasswordGrid& page, bool sixDigits) {
    page.sixDigits = sixDigits;
    const auto reformat = [sixDigits](QString& password) {
        if (!sixDigits)
            password.truncate(kMinimumDigits);
        else if (!password.isEmpty())
            password = password.leftJustified(kSixDigits, u'0');
    };
    for (int row = 1; row <= static_cast<int>(page.rows.size()); ++row) {
        // The remote configuration row keeps its six digits either way.
        if (row == kRemoteRow) continue;
        reformat(page.row(row).password);
        reformat(page.row(row).temporaryPassword);
    }
}

int expiryCellLimit(PasswordLayout layout) {
    return layout == PasswordLayout::Model65 ? kModel65ExpiryLimit
                                             : std::numeric_limits<std::uint16_t>::max();
}

QString validatedExpiryText(PasswordLayout layout, const QString& text) {
    bool ok = false;
    const qulonglong hours = text.trimmed().toULongLong(&ok);
    const auto limit = static_cast<qulonglong>(expiryCellLimit(layout));
    // Text that is not a number comes back as it was; in the standard layout "70000" becomes
    // "65535".
    return ok && hours > limit ? QString::number(limit) : text;
}

std::optional<PasswordProblem> verificaPaginaSenhas(const PasswordGrid& page) {
    // A grid of fewer than four rows is not checked.
    if (page.rows.size() < static_cast<std::size_t>(kRemoteRow)) return std::nullopt;
    // Fewer than four characters after trimming counts as missing, even in six-digit mode.
    const auto missing = [&](int row) { return page.row(row).password.trimmed().size() < kMinimumDigits; };
    using ProblemKind = PasswordProblem::Kind;
    // Checked in this order and the first missing one is reported; the duress password in row 2
    // may stay empty.
    if (missing(1)) return PasswordProblem{.kind = ProblemKind::MissingMaster};
    if (missing(3)) return PasswordProblem{.kind = ProblemKind::MissingInstaller};
    if (missing(kRemoteRow)) return PasswordProblem{.kind = ProblemKind::MissingRemoteConfiguration};
    // Maps each trimmed password to the first row that holds it; empty passwords are skipped and
    // PGM rows are compared too.
    std::map<QString, int> firstRows;
    for (int row = 1; row <= static_cast<int>(page.rows.size()); ++row) {
        const QString password = page.row(row).password.trimmed();
        if (password.isEmpty()) continue;
        const auto [first, isNew] = firstRows.try_emplace(password, row);
        // The first repeat ends the check: with "1234" in rows 5 and 9 the problem names row 9,
        // whose first row is 5.
        if (!isNew)
            return PasswordProblem{ProblemKind::Repeated,
                                   password,
                                   row,
                                   first->second,
                                   passwordRowTitle(page.layout, first->second),
                                   passwordRowTitle(page.layout, row)};
    }
    return std::nullopt;
}

QString passwordProblemMessage(const PasswordProblem& problem) {
    switch (problem.kind) {
    case PasswordProblem::Kind::MissingMaster:
        return catalog::lookup("Senha Master deve ser definida");
    case PasswordProblem::Kind::MissingInstaller:
        return catalog::lookup("Senha Instalador deve ser definida");
    case PasswordProblem::Kind::MissingRemoteConfiguration:
        return catalog::lookup("Senha Configuração Remota deve ser definida");
    case PasswordProblem::Kind::Repeated:
        break;
    }
    // Builds the repeat message from the password and the titles of its first and repeating rows.
    return catalog::lookup("Senha") + u' ' + problem.password + u' ' +
           catalog::lookup("não deve ser repetida") +
           QStringLiteral(" (%1 %2 %3)").arg(problem.firstRowTitle, catalog::lookup("e"), problem.rowTitle);
}

std::optional<PasswordProblem> savePasswordGrid(const PasswordGrid& page, WorkingCopy& copy) {
    // Nothing is written when the check finds a problem.
    if (auto problem = verificaPaginaSenhas(page)) return problem;
    // Writes no more rows than the layout has, even if the grid holds more.
    const int rows = std::min(static_cast<int>(page.rows.size()), passwordRowCount(page.layout));
    for (int row = 1; row <= rows; ++row)
        writeRow(copy, page.layout, row, page.row(row));
    return std::nullopt;
}

} // namespace vxp::editor
