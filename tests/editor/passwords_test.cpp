/*
 * Tests the password grid: its layout for each model, row titles, loading and saving through a
 * WorkingCopy, the page check and its messages, the six-digit option, limits on expiry, and how
 * each cell is edited and compared. Rows are 1-based: rows 1 to 4 hold the fixed passwords, user n
 * is row n + 4, and Model65 adds PGM rows 65 to 83. validPage builds a grid that passes the check,
 * and columnNamed finds a column by its translated caption. A save returns an empty optional on
 * success and a problem otherwise.
 */
#include "editor/passwords/passwords.h"
#include "image_pattern.h"
#include "shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vxp::editor {
namespace {

using catalog::ModelCode;

// A page that passes the check: the fixed passwords set, users empty.
PasswordGrid validPage(ModelCode model, bool sixDigits = false) {
    // Loaded from a fresh copy of the model. Row 4, the remote configuration password, gets six
    // digits even under the four-digit option, because its mask is always 999999.
    PasswordGrid page = loadPasswordGrid(WorkingCopy(model, 0x50), sixDigits);
    page.row(1).password = QStringLiteral("1111");
    page.row(3).password = QStringLiteral("3333");
    page.row(4).password = QStringLiteral("444444");
    return page;
}

// Captions are matched after bracketing and translating them through shownText, so the argument is
// the untranslated text. After recording a failure it returns column 0 so the caller can still
// run.
int columnNamed(PasswordLayout layout, const char* caption) {
    const auto columns = passwordColumns(layout);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].caption() == shownText((std::string("[") + caption + "]").c_str()))
            return static_cast<int>(i);
    ADD_FAILURE() << caption;
    return 0;
}

// Standard has 64 rows, the 4 fixed rows plus 60 users, and Model65 adds 19 PGM rows for 83.
// Models 81 and 37 have no grid at all.
TEST(PasswordGrid, layoutsPerModel) {
    const struct {
        ModelCode model;
        PasswordLayout layout;
        std::size_t columns;
        int rows;
    } cases[]{{24, PasswordLayout::Standard, 6, 64}, {97, PasswordLayout::Standard, 6, 64},
              {52, PasswordLayout::Model52, 9, 64},  {65, PasswordLayout::Model65, 10, 83},
              {81, PasswordLayout::None, 0, 0},      {37, PasswordLayout::None, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(passwordLayout(c.model), c.layout) << int(c.model);
        EXPECT_EQ(passwordColumns(c.layout).size(), c.columns) << int(c.model);
        EXPECT_EQ(passwordRowCount(c.layout), c.rows) << int(c.model);
    }
}

// User rows are titled row − 4 with two digits, so row 5 is "01". In Standard, rows 63 and 64
// double as PGM 1 and 2, while Model65 gives the PGM slots rows of their own. Rows outside the
// layout give an empty title.
TEST(PasswordGrid, rowTitles_followTheSlotsAndLayouts) {
    const struct {
        PasswordLayout layout;
        int row;
        const char* title;
    } cases[]{
        {PasswordLayout::Standard, 1, "[Master]"},
        {PasswordLayout::Standard, 2, "[Coação]"},
        {PasswordLayout::Standard, 3, "[Instalador]"},
        {PasswordLayout::Standard, 4, "[Config. Remota]"},
        {PasswordLayout::Model52, 4, "[Cfg Remota]"},
        {PasswordLayout::Standard, 5, "01"},
        {PasswordLayout::Standard, 62, "58"},
        {PasswordLayout::Standard, 63, "59 / [PGM] 1"},
        {PasswordLayout::Standard, 64, "60 / [PGM] 2"},
        {PasswordLayout::Model65, 64, "60"},
        {PasswordLayout::Model65, 65, "[PGM] 1"},
        {PasswordLayout::Model65, 83, "[PGM] 19"},
        {PasswordLayout::Model52, 65, ""},
        {PasswordLayout::Standard, 0, ""},
    };
    for (const auto& c : cases) {
        const QString expected = shownText(c.title);
        EXPECT_EQ(passwordRowTitle(c.layout, c.row), expected) << c.row;
    }
}

// For model 24, rows 1 to 4 read slots 1, 62, 63 and 64, and user row n reads slot n − 3, so row 5
// reads slot 2 and row 64 reads slot 61. Row 4 reads six digits even when sixDigits is false, and
// unwritten slot 3 reads empty on row 6.
TEST(PasswordGrid, loading_readsSlotsWithTheRowsLength) {
    WorkingCopy copy(24, 0);
    const struct {
        int slot;
        PasswordBytes bytes;
    } stored[]{{1, {0x12, 0x34, 0xAA}},  {62, {0x56, 0x78, 0xAA}}, {63, {0x99, 0x99, 0x99}},
               {64, {0x12, 0x34, 0xAA}}, {2, {0x45, 0x6A, 0xAA}},  {61, {0x12, 0x3A, 0xAA}}};
    for (const auto& s : stored)
        for (int i = 0; i < 3; ++i)
            copy.setByte(passwordSlotAddress(s.slot) + i, s.bytes[static_cast<std::size_t>(i)]);
    const struct {
        bool sixDigits;
        int row;
        const char* password;
    } cases[]{{false, 1, "1234"},   {true, 1, "123400"}, {false, 2, "5678"},  {false, 3, "9999"},
              {false, 4, "123400"}, {false, 5, "4560"},  {false, 64, "1230"}, {false, 6, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(loadPasswordGrid(copy, c.sixDigits).row(c.row).password, QString::fromLatin1(c.password))
            << c.row << " / " << c.sixDigits;
}

// User u sits on row u + 4, and each permission saves as one bit at the address given. For
// example, model 24 user 60 "Bypass" lands in address 239, bit 3. Reloading must give an equal
// row, and for model 52 bytes 208 to 223 of the rebuilt image must stay zero.
TEST(PasswordGrid, savedPermissions_landInTheLayoutsMaps) {
    const struct {
        ModelCode model;
        const char* caption;
        int user;
        int address;
        int bit;
    } cases[]{
        {24, "Partição A", 1, 192, 0},  {24, "Bypass", 60, 239, 3},     {97, "Somente Ativa", 9, 225, 0},
        {52, "Permite Dtv", 1, 240, 0}, {52, "Permanente", 16, 249, 7}, {52, "Permite Atv", 8, 224, 7},
        {65, "Partição C", 2, 208, 1},  {65, "Partição D", 60, 223, 3},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, 0x50);
        PasswordGrid page = validPage(c.model);
        const PasswordColumn& column =
            passwordColumns(page.layout)[static_cast<std::size_t>(columnNamed(page.layout, c.caption))];
        page.row(c.user + 4).permissions[static_cast<std::size_t>(column.permission)] = true;
        ASSERT_FALSE(savePasswordGrid(page, copy)) << c.caption;
        EXPECT_TRUE(copy.bit(c.address, c.bit)) << int(c.model) << " " << c.caption;
        EXPECT_TRUE(loadPasswordGrid(copy, false).row(c.user + 4) == page.row(c.user + 4)) << c.caption;
        if (c.model == 52) {
            EXPECT_EQ(copy.rebuildImage().mid(208, 16), QByteArray(16, '\0'));
        }
    }
}

// Row 7 is user 3, whose temporary password starts at 8192 + 2 × 3 = 8198. Row 6 is user 2, whose
// expiry of 300 is 0x012C at 8374. Row 65 is PGM 1 at 8556. Model 52 stores the too-large expiry
// as 65535.
TEST(PasswordGrid, extendedData_savesTemporaryPasswordsExpiriesAndPgmPasswords) {
    WorkingCopy copy(65, 0x50);
    PasswordGrid page = validPage(65);
    page.row(7).temporaryPassword = QStringLiteral("2468");
    page.row(6).expiry = QStringLiteral("300");
    page.row(65).password = QStringLiteral("8642");
    ASSERT_FALSE(savePasswordGrid(page, copy));
    EXPECT_EQ(copy.byte(8198), 0x24);
    EXPECT_EQ(copy.byte(8374), 0x01);
    EXPECT_EQ(copy.byte(8375), 0x2C);
    EXPECT_EQ(copy.byte(8556), 0x86);
    EXPECT_TRUE(loadPasswordGrid(copy, false).rows == page.rows);

    WorkingCopy model52(52, 0);
    PasswordGrid page52 = validPage(52);
    page52.row(5).expiry = QStringLiteral("999999");
    ASSERT_FALSE(savePasswordGrid(page52, model52));
    EXPECT_EQ(pegaTMPExpiraUsuario(model52, 1), QStringLiteral("65535"));
}

// The check reports one problem. A missing master wins over a missing installer, and a password
// too short for its length counts as missing. For a repeat, firstRow is the earlier row and row is
// the later one, passwords are compared after trimming blanks, and empty user rows are never
// repeats.
TEST(PasswordCheck, firstFailure_namesTheProblem) {
    using Kind = PasswordProblem::Kind;
    const struct {
        const char* name;
        ModelCode model;
        std::vector<std::pair<int, const char*>> passwords;
        std::optional<Kind> kind;
        const char* repeated;
        int row;
        int firstRow;
        const char* message; // [bracketed] parts pass through the language lookup
        // clang-format off
    } cases[]{
        {"all well", 24, {}, std::nullopt, "", 0, 0, ""},
        {"no master", 24, {{1, ""}}, Kind::MissingMaster, "", 0, 0, "[Senha Master deve ser definida]"},
        {"short master", 24, {{1, " 123 "}}, Kind::MissingMaster, "", 0, 0, "[Senha Master deve ser definida]"},
        {"master before installer", 24, {{1, ""}, {3, ""}}, Kind::MissingMaster, "", 0, 0,
         "[Senha Master deve ser definida]"},
        {"no installer", 52, {{3, "12"}}, Kind::MissingInstaller, "", 0, 0, "[Senha Instalador deve ser definida]"},
        {"no remote configuration", 65, {{4, ""}}, Kind::MissingRemoteConfiguration, "", 0, 0,
         "[Senha Configuração Remota deve ser definida]"},
        {"two users", 24, {{5, "5555"}, {9, "5555"}}, Kind::Repeated, "5555", 9, 5,
         "[Senha] 5555 [não deve ser repetida] (01 [e] 05)"},
        {"user repeats the master", 24, {{20, "1111"}}, Kind::Repeated, "1111", 20, 1,
         "[Senha] 1111 [não deve ser repetida] ([Master] [e] 16)"},
        {"blanks around", 24, {{5, " 5555"}, {6, "5555 "}}, Kind::Repeated, "5555", 6, 5,
         "[Senha] 5555 [não deve ser repetida] (01 [e] 02)"},
        {"empty users", 24, {{5, ""}, {6, " "}}, std::nullopt, "", 0, 0, ""},
        {"PGM row of 65", 65, {{10, "7777"}, {70, "7777"}}, Kind::Repeated, "7777", 70, 10,
         "[Senha] 7777 [não deve ser repetida] (06 [e] [PGM] 6)"},
        {"duress equals installer", 52, {{2, "3333"}}, Kind::Repeated, "3333", 3, 2,
         "[Senha] 3333 [não deve ser repetida] ([Coação] [e] [Instalador])"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // validPage already fills rows 1, 3 and 4, so each case overrides only the rows it lists.
        PasswordGrid page = validPage(c.model);
        for (const auto& [row, password] : c.passwords)
            page.row(row).password = QString::fromLatin1(password);
        const std::optional<PasswordProblem> problem = verificaPaginaSenhas(page);
        // A passing case must produce no problem, and then its remaining fields are not checked.
        ASSERT_EQ(problem.has_value(), c.kind.has_value()) << c.name;
        if (!problem) continue;
        EXPECT_EQ(problem->kind, *c.kind) << c.name;
        EXPECT_EQ(problem->password, QString::fromLatin1(c.repeated)) << c.name;
        EXPECT_EQ(problem->row, c.row) << c.name;
        EXPECT_EQ(problem->firstRow, c.firstRow) << c.name;
        EXPECT_EQ(passwordProblemMessage(*problem), shownText(c.message)) << c.name;
    }
}

// The titles in the repeated message come from firstRowTitle and rowTitle as given here. A problem
// with only a missing kind yields the fixed sentence.
TEST(PasswordCheck, messages_composeTheTranslatedTexts) {
    using Kind = PasswordProblem::Kind;
    const QString repeated = shownText("[Senha] 5555 [não deve ser repetida] (01 [e] 05)");
    const QString missing = shownText("[Senha Configuração Remota deve ser definida]");
    EXPECT_EQ(passwordProblemMessage({.kind = Kind::Repeated,
                                      .password = QStringLiteral("5555"),
                                      .row = 9,
                                      .firstRow = 5,
                                      .firstRowTitle = QStringLiteral("01"),
                                      .rowTitle = QStringLiteral("05")}),
              repeated);
    EXPECT_EQ(passwordProblemMessage({.kind = Kind::MissingRemoteConfiguration}), missing);
}

// The repeated master password makes the save fail. The copy is first filled from patternImage, so
// any partial write of row 6's permissions or expiry would make it differ from before.
TEST(PasswordCheck, failedSave_leavesTheWorkingCopyUntouched) {
    for (ModelCode model : {ModelCode{24}, ModelCode{52}, ModelCode{65}}) {
        WorkingCopy copy(model, 0x50);
        copy.extractFrom(patternImage(9215));
        const WorkingCopy before = copy;
        PasswordGrid page = validPage(model);
        page.row(5).password = QStringLiteral("1111");
        page.row(6).permissions.fill(true);
        page.row(6).expiry = QStringLiteral("12");
        ASSERT_TRUE(savePasswordGrid(page, copy).has_value()) << int(model);
        EXPECT_TRUE(copy == before) << int(model);
    }
}

// The communicator loads no rows, and saving that empty grid succeeds without changing a byte.
TEST(PasswordGrid, communicator_hasNoPageAndKeepsItsMemory) {
    WorkingCopy copy(81, 0);
    copy.extractFrom(patternImage(9215));
    const WorkingCopy before = copy;
    const PasswordGrid page = loadPasswordGrid(copy, true);
    EXPECT_TRUE(page.rows.empty());
    EXPECT_FALSE(savePasswordGrid(page, copy));
    EXPECT_TRUE(copy == before);
}

// Every grid takes the new length, so that no password is stored at a length
// the panel reads otherwise (a 4-digit password under the 6-digit option
// reads back with "00" appended).
TEST(PasswordGrid, sixDigitOption_reformatsEveryGridButTheRemotePassword) {
    const struct {
        PasswordLayout layout;
        bool sixDigits;
        int row;
        const char* before;
        const char* after;
    } cases[]{
        {PasswordLayout::Standard, true, 1, "1234", "123400"},
        {PasswordLayout::Standard, true, 5, "", ""},
        {PasswordLayout::Standard, true, 64, "12", "120000"},
        {PasswordLayout::Standard, false, 3, "123456", "1234"},
        {PasswordLayout::Standard, false, 4, "123456", "123456"},
        {PasswordLayout::Standard, true, 4, "1234", "1234"},
        {PasswordLayout::Model65, true, 5, "1234", "123400"},
        {PasswordLayout::Model65, false, 83, "987654", "9876"},
        {PasswordLayout::Model65, false, 4, "987654", "987654"},
        {PasswordLayout::Model52, false, 5, "123456", "1234"},
        {PasswordLayout::Model52, true, 2, "5678", "567800"},
    };
    for (const auto& c : cases) {
        // The grid starts with the opposite option, so every case is a real change of length.
        PasswordGrid page{c.layout, !c.sixDigits,
                          std::vector<PasswordRow>(static_cast<std::size_t>(passwordRowCount(c.layout)))};
        page.row(c.row).password = QString::fromLatin1(c.before);
        page.row(c.row).temporaryPassword = QString::fromLatin1(c.before);
        page.row(c.row).expiry = QStringLiteral("1234");
        // Shortening cuts ("123456" becomes "1234") and lengthening pads zeros ("12" becomes
        // "120000"). Row 4 of Standard and Model65 keeps its value either way, and the hours in
        // expiry stay as they are.
        applySixDigitOption(page, c.sixDigits);
        EXPECT_EQ(page.row(c.row).password, QString::fromLatin1(c.after)) << c.before << " row " << c.row;
        EXPECT_EQ(page.row(c.row).temporaryPassword, QString::fromLatin1(c.after))
            << c.before << " row " << c.row;
        EXPECT_EQ(page.row(c.row).expiry, QStringLiteral("1234")) << "hours are no password";
        EXPECT_EQ(page.sixDigits, c.sixDigits);
    }
}

// Model65 caps expiry at 1000 and Model52 at 65535. An empty cell stays empty.
TEST(PasswordGrid, expiryCells_areLimitedWhenValidated) {
    const struct {
        PasswordLayout layout;
        const char* typed;
        const char* validated;
    } cases[]{{PasswordLayout::Model65, "5000", "1000"},    {PasswordLayout::Model65, "1000", "1000"},
              {PasswordLayout::Model65, "999", "999"},      {PasswordLayout::Model65, "", ""},
              {PasswordLayout::Model52, "999999", "65535"}, {PasswordLayout::Model52, "5000", "5000"}};
    for (const auto& c : cases)
        EXPECT_EQ(validatedExpiryText(c.layout, QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.validated))
            << c.typed;
}

// Column 0 is never editable. The password mask follows sixDigits except on row 4, which is always
// six digits. The fixed rows are not applicable in permission columns. Model65's column 3 keeps
// 9999 under six digits, and cells past the last row or column are neither editable nor not
// applicable.
TEST(PasswordGrid, cellsOfTheGrid_editabilityMasksAndNotApplicable) {
    const struct {
        PasswordLayout layout;
        int row;
        int column;
        bool sixDigits;
        bool editable;
        bool notApplicable;
        const char* mask;
    } cases[]{
        {PasswordLayout::Standard, 1, 0, false, false, false, ""},
        {PasswordLayout::Standard, 1, 1, false, true, false, "9999"},
        {PasswordLayout::Standard, 1, 1, true, true, false, "999999"},
        {PasswordLayout::Standard, 4, 1, false, true, false, "999999"},
        {PasswordLayout::Standard, 2, 3, false, false, true, ""},
        {PasswordLayout::Standard, 5, 3, false, true, false, ""},
        {PasswordLayout::Model52, 5, 2, true, true, false, "999999"},
        {PasswordLayout::Model52, 5, 2, false, true, false, "9999"},
        {PasswordLayout::Model52, 4, 8, false, false, true, ""},
        {PasswordLayout::Model65, 5, 2, true, true, false, "999999"},
        {PasswordLayout::Model65, 5, 3, true, true, false, "9999"},
        {PasswordLayout::Model65, 65, 1, false, true, false, "9999"},
        {PasswordLayout::Model65, 83, 4, false, false, true, ""},
        {PasswordLayout::Model65, 84, 1, false, false, false, ""},
        {PasswordLayout::Model65, 5, 10, false, false, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPasswordCellEditable(c.layout, c.row, c.column), c.editable) << c.row << "," << c.column;
        EXPECT_EQ(isPasswordCellNotApplicable(c.layout, c.row, c.column), c.notApplicable)
            << c.row << "," << c.column;
        EXPECT_EQ(passwordEntryMask(c.layout, c.row, c.column, c.sixDigits), QString::fromLatin1(c.mask))
            << c.row << "," << c.column;
    }
}

// Two rows that differ only in permissions[1] compare equal in column 2 but not in column 3.
// permissionFromText accepts the translated texts and exactly "Y" or "N", gives nullopt for any
// other text, and gives nullopt for every text in the password column.
TEST(PasswordGrid, cellComparison_andTheTextsThatReadAsSet) {
    const auto columns = passwordColumns(PasswordLayout::Standard);
    PasswordRow a;
    PasswordRow b;
    b.permissions[1] = true;
    EXPECT_TRUE(samePasswordCell(a, b, columns[2]));
    EXPECT_FALSE(samePasswordCell(a, b, columns[3]));
    b.password = QStringLiteral("1");
    EXPECT_FALSE(samePasswordCell(a, b, columns[1]));
    EXPECT_EQ(permissionFromText(columns[2], shownText("[Permitida na partição]")), true);
    EXPECT_EQ(permissionFromText(columns[2], QStringLiteral("Y")), true);
    EXPECT_EQ(permissionFromText(columns[2], shownText("[Bloqueada na partição]")), false);
    EXPECT_EQ(permissionFromText(columns[2], QStringLiteral("N")), false);
    for (const char* other : {"y", "S", "1", "", "Permitido"})
        EXPECT_EQ(permissionFromText(columns[2], QString::fromLatin1(other)), std::nullopt) << other;
    EXPECT_EQ(permissionFromText(columns[1], QStringLiteral("Y")), std::nullopt) << "the password column";
}

} // namespace
} // namespace vxp::editor
