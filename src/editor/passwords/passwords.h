#pragma once
// The data side of the "Senhas" page (every main-family model but 52 and 65)
// and of the "Senhas 4P" page (52 and 65): the grid's rows and columns, what
// each cell holds, loading from and saving into the working copy, the
// 6-digit reformatting, and the password check that guards every save and
// send. Captions, row titles and messages come translated.
//
// Rows are numbered as in the grid: 1 "Master", 2 "Coação", 3 "Instalador",
// 4 the remote configuration password, 5..64 users 01..60, and on model 65
// rows 65..83 for PGM 1..19. Column 0 holds the row title.
#include "editor/core/password_code.h"
#include "editor/core/setting_descriptor.h"
#include "editor/core/working_copy.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace vxp::editor {

enum class PasswordLayout {
    None,     // no password page: the communicator, whose memory at 0..239 means other things
    Standard, // "Senhas"
    Model52,  // "Senhas 4P" of model 52
    Model65,  // "Senhas 4P" of model 65
};
PasswordLayout passwordLayout(catalog::ModelCode model);

enum class PasswordColumnKind { Title, Password, TemporaryPassword, Expiry, Permission };

// A text of the grid as shown.
using ShownText = QString (*)();

struct PasswordColumn {
    PasswordColumnKind kind;
    ShownText caption;
    int mapBase = 0;             // Permission: the 8-byte user map
    int permission = -1;         // Permission: index into PasswordRow::permissions
    ShownText setText = nullptr; // Permission: the text of a set bit ("Y" for a check box)
    ShownText clearText = nullptr;
};
std::span<const PasswordColumn> passwordColumns(PasswordLayout layout);
int passwordRowCount(PasswordLayout layout); // grid rows below the header

enum class PasswordHolder { Master, Duress, Installer, RemoteConfiguration, User, PgmOutput };
struct PasswordRowRole {
    PasswordHolder holder = PasswordHolder::User;
    int number = 0; // user 1..60 or PGM 1..19
};
PasswordRowRole passwordRowRole(PasswordLayout layout, int row);
QString passwordRowTitle(PasswordLayout layout, int row);

// 6 for the remote configuration password (row 4), else 6 or 4 by the
// "Senha com 6 dígitos" option as ticked on the page.
int passwordLength(int row, bool sixDigits);
// "999999" or "9999" for the cells typed as digits, empty for the others.
QString passwordEntryMask(PasswordLayout layout, int row, int column, bool sixDigits);
bool isPasswordCellEditable(PasswordLayout layout, int row, int column);
// Cells that show "N/A" on a grey background: everything but the title and
// the password of rows 1..4 and of the PGM rows.
bool isPasswordCellNotApplicable(PasswordLayout layout, int row, int column);
// A permission cell reads as set from its set text or "Y", as cleared from
// its clear text or "N"; any other text is no permission at all.
std::optional<bool> permissionFromText(const PasswordColumn& column, const QString& text);
// Model 52's permissions are check boxes rather than lists of two texts.
bool isCheckBoxColumn(const PasswordColumn& column);

inline constexpr int kMaxPermissionColumns = 6;

struct PasswordRow {
    QString password;
    QString temporaryPassword; // model 65
    QString expiry;            // models 52 and 65, decimal hours
    std::array<bool, kMaxPermissionColumns> permissions{};
    friend bool operator==(const PasswordRow&, const PasswordRow&) = default;
};

struct PasswordGrid {
    PasswordLayout layout = PasswordLayout::None;
    bool sixDigits = false;
    std::vector<PasswordRow> rows; // rows[0] is grid row 1

    PasswordRow& row(int gridRow) { return rows.at(static_cast<std::size_t>(gridRow - 1)); }
    const PasswordRow& row(int gridRow) const { return rows.at(static_cast<std::size_t>(gridRow - 1)); }
};

// The panel bytes a cell holds: a password's three bytes, an expiry's two,
// a permission's bit of its user map; none for titles and "N/A" cells.
std::vector<PanelBits> passwordCellPlaces(PasswordLayout layout, int row, int column);

PasswordRow readPasswordRow(const WorkingCopy& copy, int row, bool sixDigits);
PasswordGrid loadPasswordGrid(const WorkingCopy& copy, bool sixDigits);
// Whether one cell of two rows holds the same: change detection (the page
// against the working copy) and marking (the working copy against the reference).
bool samePasswordCell(const PasswordRow& a, const PasswordRow& b, const PasswordColumn& column);

// Clicking "Senha com 6 dígitos" rewrites every password and temporary
// password but the remote configuration password (row 4), on every layout:
// on pads a non-empty one with "0" to 6 digits, off cuts it to 4. A grid left
// at the other length would store passwords that the panel reads otherwise.
void applySixDigitOption(PasswordGrid& page, bool sixDigits);

// The most hours an expiry cell takes: 1000 on model 65; 16 bits on model 52,
// whose cell shares the password mask and so could take six digits.
int expiryCellLimit(PasswordLayout layout);
// The cell as its validation leaves it: a number above the limit becomes the limit.
QString validatedExpiryText(PasswordLayout layout, const QString& text);
// What a typed password, temporary password or expiry cell keeps, or nothing
// when the text is refused. Passwords: empty, or exactly the row's length in
// digits (a shorter one would read back padded with zeros). Expiry: at most
// the mask's digits, empty meaning 0, validated as above.
std::optional<QString> acceptedDigitCell(const PasswordGrid& page, int row, int column, const QString& typed);

struct PasswordProblem {
    enum class Kind { MissingMaster, MissingInstaller, MissingRemoteConfiguration, Repeated };
    Kind kind;
    QString password{}; // Repeated: the repeated password
    int row = 0;        // Repeated: the row that repeats it
    int firstRow = 0;   // Repeated: the row that holds it first, where the grid moves to
    // Repeated: the titles of firstRow and row as the grid shows them, so the
    // installer learns which users share the password.
    QString firstRowTitle{};
    QString rowTitle{};
};
// The password check, stopping at the first failure: master, installer and
// remote configuration passwords of at least 4 digits, then no non-empty
// password twice (PGM rows included).
std::optional<PasswordProblem> verificaPaginaSenhas(const PasswordGrid& page);
QString passwordProblemMessage(const PasswordProblem& problem);

// Checks the page and, only when it passes, writes every row into the working
// copy; on a problem the working copy is left as it was.
std::optional<PasswordProblem> savePasswordGrid(const PasswordGrid& page, WorkingCopy& copy);

} // namespace vxp::editor
