// What an operator types into the cells of the editor's grids ("Zonas",
// "Senhas", "PGM de usuário", "Bloco PGM", " Telefones para SMS ") is either
// stored as the cell shows it or refused, the cell keeping its value.
#include "editor/communicator/sms_phones_table_model.h"
#include "editor/gprs/gprs_page.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/passwords/passwords_page.h"
#include "editor/passwords/passwords_table_model.h"
#include "editor/pgm_map/pgm_map_table_model.h"
#include "editor/zones/zones_table_model.h"
#include "shown_text.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vxp::editor {
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// Zone, user or output n of a bit map is bit (n-1) mod 8 of base + (n-1) div 8.
struct Bit {
    // Base address of the bit map; zone 20 of the map at 320 is byte 322, bit 3.
    int base; // the map
    // 1-based zone, user or output number.
    int number;
};

// Builds an image from a fresh copy with the given bits set. Bits are ORed in, so a duplicate or
// already-set bit changes nothing. Tests compare whole images, so a stray write anywhere else
// fails them.
QByteArray imageWithBits(ModelCode model, FirmwareByte firmware, const std::vector<Bit>& bits) {
    WorkingCopy copy(model, firmware);
    for (const Bit& b : bits)
        copy.setByte(
            b.base + (b.number - 1) / 8,
            static_cast<std::uint8_t>(copy.byte(b.base + (b.number - 1) / 8) | 1 << (b.number - 1) % 8));
    return copy.rebuildImage();
}

// Finds a column by its translated header caption, so the cases name columns instead of numbering
// them per model.
int columnCaptioned(const QAbstractItemModel& grid, const char* caption) {
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == shownText(caption)) return c;
    // A missing caption fails the test, but column 0 is returned so the case still runs its other
    // checks.
    ADD_FAILURE() << caption;
    return 0;
}

// Model 65 from firmware 5.00 shows every column, model 24 restricts zones
// above 24.
TEST(GridCellInput, zoneCells_storeTheirBitOrRefuse) {
    const QVariant checked = Qt::Checked;
    const QVariant unchecked = Qt::Unchecked;
    // Accepted: Qt::Checked or Qt::Unchecked under CheckStateRole, and true/false or "Y"/"N" under
    // EditRole. Refused: other letters or cases, "1", empty text, the partial state 1, a bool
    // under CheckStateRole, zones a model restricts, and names outside a list. Partition maps are
    // eight bytes apart (A 256, B 264, C 272). Chime lives at 527 on model 65 but at 529 on 24.
    const struct {
        const char* name;
        ModelCode model;
        int zone;
        const char* column;
        int role;
        QVariant value;
        std::vector<Bit> before;
        std::optional<std::vector<Bit>> after; // nothing: refused
        // clang-format off
    } cases[]{
        {"enable", 65, 20, "[Ativa]", Qt::CheckStateRole, checked, {}, {{{320, 20}}}},
        {"disable", 65, 20, "[Ativa]", Qt::CheckStateRole, unchecked, {{320, 20}}, {{}}},
        {"fast by bool", 65, 20, "[Rápida]", Qt::EditRole, true, {}, {{{288, 20}}}},
        {"smart by Y", 65, 20, "[Inteligente]", Qt::EditRole, QStringLiteral("Y"), {}, {{{296, 20}}}},
        {"silent off by N", 65, 20, "[Silenciosa]", Qt::EditRole, QStringLiteral("N"), {{304, 20}}, {{}}},
        {"stay", 65, 20, "[Stay]", Qt::CheckStateRole, checked, {}, {{{376, 20}}}},
        {"tamper SC", 65, 20, "[Tamper SC]", Qt::CheckStateRole, checked, {}, {{{8948, 20}}}},
        {"normally open", 65, 20, "[NA]", Qt::CheckStateRole, checked, {}, {{{312, 20}}}},
        {"chime of 65", 65, 20, "[Chime]", Qt::CheckStateRole, checked, {}, {{{527, 20}}}},
        {"chime of 24", 24, 3, "[Chime]", Qt::CheckStateRole, checked, {}, {{{529, 3}}}},
        {"lower-case y", 65, 20, "[Ativa]", Qt::EditRole, QStringLiteral("y"), {{320, 20}}, std::nullopt},
        {"S", 65, 20, "[Ativa]", Qt::EditRole, QStringLiteral("S"), {{320, 20}}, std::nullopt},
        {"1 as text", 65, 20, "[Ativa]", Qt::EditRole, QStringLiteral("1"), {{320, 20}}, std::nullopt},
        {"empty text", 65, 20, "[Chime]", Qt::EditRole, QString(), {{527, 20}}, std::nullopt},
        {"partly checked", 65, 20, "[Ativa]", Qt::CheckStateRole, QVariant(1), {{320, 20}}, std::nullopt},
        {"bool as check state", 65, 20, "[Ativa]", Qt::CheckStateRole, false, {{320, 20}}, std::nullopt},
        {"restricted zone fast", 24, 30, "[Rápida]", Qt::CheckStateRole, checked, {}, std::nullopt},
        {"tamper SC below 17", 65, 5, "[Tamper SC]", Qt::CheckStateRole, checked, {}, std::nullopt},
        {"partition by name", 65, 20, "[Partição]", Qt::EditRole, shownText("[Partição C]"), {}, {{{272, 20}}}},
        {"partition by index", 65, 20, "[Partição]", Qt::EditRole, 1, {{256, 20}}, {{{264, 20}}}},
        {"unknown partition", 65, 20, "[Partição]", Qt::EditRole, QStringLiteral("Partição E"), {{256, 20}},
         std::nullopt},
        {"partition index out of the list", 24, 3, "[Partição]", Qt::EditRole, 3, {{256, 3}}, std::nullopt},
        {"partition as check state", 65, 20, "[Partição]", Qt::CheckStateRole, checked, {}, std::nullopt},
        {"type by name", 65, 20, "[Tipo]", Qt::EditRole, shownText("[Toque de porteiro]"), {}, {{{8936, 20}}}},
        {"unknown type", 65, 20, "[Tipo]", Qt::EditRole, QStringLiteral("Alarme"), {{368, 20}}, std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Every zone case uses firmware 0x50, where model 65 shows every column.
        const FirmwareByte firmware = 0x50;
        WorkingCopy copy(c.model, firmware);
        // The before bits reach the copy through extractFrom of a rebuilt image.
        copy.extractFrom(imageWithBits(c.model, firmware, c.before));
        ZoneTableModel grid(copy, copy);
        grid.load();
        // Row zone - 1; the column is found by caption.
        const QModelIndex cell = grid.index(c.zone - 1, columnCaptioned(grid, c.column));
        // Kept so that a refused edit can be shown to leave the cell as it was.
        const QVariant shownBefore = grid.data(cell, c.role);

        // setData answers true only for accepted input.
        EXPECT_EQ(grid.setData(cell, c.value, c.role), c.after.has_value()) << c.name;
        grid.save();
        // The saved image must equal a fresh one with exactly the after bits, or the before bits
        // when refused. For "partition by index", index 1 is B at 264, and zone 20's bit in A's
        // map at 256 is cleared.
        EXPECT_EQ(copy.rebuildImage(), imageWithBits(c.model, firmware, c.after.value_or(c.before)))
            << c.name;
        if (!c.after) {
            EXPECT_EQ(grid.data(cell, c.role), shownBefore) << c.name;
        }
    }
}

TEST(GridCellInput, zoneFlagCells_areCheckBoxes) {
    WorkingCopy copy(65, 0x50);
    // setMapBit takes a 0-based index: 19 is zone 20 in the map at 320.
    copy.setMapBit(320, 19, true);
    ZoneTableModel grid(copy, copy);
    grid.load();
    const QModelIndex enabled = grid.index(19, columnCaptioned(grid, "[Ativa]"));
    EXPECT_EQ(grid.data(enabled, Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_TRUE(grid.flags(enabled).testFlag(Qt::ItemIsUserCheckable));
    // Flag cells change only through their check state, never by typing.
    EXPECT_FALSE(grid.flags(enabled).testFlag(Qt::ItemIsEditable));
    const QModelIndex tamper = grid.index(4, columnCaptioned(grid, "[Tamper SC]"));
    EXPECT_EQ(grid.data(tamper, Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_FALSE(grid.flags(tamper).testFlag(Qt::ItemIsUserCheckable)) << "zones 1 to 16 have no tamper SC";
    // The type column is a list: it has no check state and opens for editing.
    const QModelIndex type = grid.index(19, columnCaptioned(grid, "[Tipo]"));
    EXPECT_FALSE(grid.data(type, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(grid.flags(type).testFlag(Qt::ItemIsEditable));
}

// Model 65: output n's users at 8776 + 8 (n-1), block b's zones at
// 8699 + 8 (b-1). "PGM de usuário" has the locked "Master" row over users
// 01..60 (user u in row u), "Bloco PGM" zones 1..64 in rows 0..63; column 0
// holds the row titles, output or block n is column n.
TEST(GridCellInput, pgmMapCells_storeTheirBitOrRefuse) {
    const QVariant checked = Qt::Checked;
    const QVariant unchecked = Qt::Unchecked;
    const int users = 8776;
    const int blocks = 8699;
    // user 60 may switch PGM 19: output 19's map is 8776 + 8 * 18 = 8920, and user 60 is byte
    // 8927, bit 3. Zone 64 in block 8 is byte 8699 + 56 + 7 = 8762, bit 7. The master row and the
    // title column refuse everything.
    const struct {
        const char* name;
        bool userGrid;
        int row;
        int column;
        int role;
        QVariant value;
        std::vector<Bit> before;
        std::optional<std::vector<Bit>> after; // nothing: refused
        // clang-format off
    } cases[]{
        {"user 60 may switch PGM 19", true, 60, 19, Qt::CheckStateRole, checked, {}, {{{users + 8 * 18, 60}}}},
        {"user 01 barred from PGM 1", true, 1, 1, Qt::CheckStateRole, unchecked, {{users, 1}}, {{}}},
        {"user 09 by Y", true, 9, 2, Qt::EditRole, QStringLiteral("Y"), {}, {{{users + 8, 9}}}},
        {"user 09 off by N", true, 9, 2, Qt::EditRole, QStringLiteral("N"), {{users + 8, 9}}, {{}}},
        {"zone 64 in block 8", false, 63, 8, Qt::CheckStateRole, checked, {}, {{{blocks + 8 * 7, 64}}}},
        {"zone 1 in block 1 by bool", false, 0, 1, Qt::EditRole, true, {}, {{{blocks, 1}}}},
        {"zone 17 out of block 3 by bool", false, 16, 3, Qt::EditRole, false, {{blocks + 16, 17}}, {{}}},
        {"lower-case y", true, 9, 2, Qt::EditRole, QStringLiteral("y"), {{users + 8, 9}}, std::nullopt},
        {"S", false, 16, 3, Qt::EditRole, QStringLiteral("S"), {{blocks + 16, 17}}, std::nullopt},
        {"1 as text", false, 16, 3, Qt::EditRole, QStringLiteral("1"), {{blocks + 16, 17}}, std::nullopt},
        {"empty text", true, 9, 2, Qt::EditRole, QString(), {{users + 8, 9}}, std::nullopt},
        {"partly checked", true, 9, 2, Qt::CheckStateRole, QVariant(1), {{users + 8, 9}}, std::nullopt},
        {"bool as check state", true, 9, 2, Qt::CheckStateRole, false, {{users + 8, 9}}, std::nullopt},
        {"master row", true, 0, 1, Qt::CheckStateRole, unchecked, {}, std::nullopt},
        {"title column", false, 0, 0, Qt::EditRole, QStringLiteral("Y"), {}, std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        const FirmwareByte firmware = 0x50;
        WorkingCopy copy(65, firmware);
        copy.extractFrom(imageWithBits(65, firmware, c.before));
        // Both grids share PgmMapTableModel; the layout chooses users per output or zones per
        // block.
        PgmMapTableModel grid(mapGridLayout(c.userGrid ? userOutputGrid() : zoneBlockGrid()), copy, copy);
        grid.load();
        const QModelIndex cell = grid.index(c.row, c.column);
        const QVariant shownBefore = grid.data(cell, c.role);

        EXPECT_EQ(grid.setData(cell, c.value, c.role), c.after.has_value()) << c.name;
        // Every cell is a check box except those in column 0 and, in the user grid, the master
        // row. No cell is editable by typing, yet setData still takes a bool or "Y"/"N" under
        // EditRole.
        const bool checkBox = c.column > 0 && (!c.userGrid || c.row > 0);
        EXPECT_EQ(grid.flags(cell).testFlag(Qt::ItemIsUserCheckable), checkBox) << c.name;
        EXPECT_FALSE(grid.flags(cell).testFlag(Qt::ItemIsEditable)) << c.name;
        grid.save();
        // The saved image must equal a fresh one with the after bits, or the before bits when
        // refused.
        EXPECT_EQ(copy.rebuildImage(), imageWithBits(65, firmware, c.after.value_or(c.before))) << c.name;
        if (!c.after) {
            EXPECT_EQ(grid.data(cell, c.role), shownBefore) << c.name;
        }
    }
}

// One byte to store at an address.
struct Byte {
    int address;
    std::uint8_t value;
};

// Like imageWithBits but sets whole bytes in order, so a later entry for the same address wins.
QByteArray imageWithBytes(ModelCode model, FirmwareByte firmware, const std::vector<Byte>& bytes) {
    WorkingCopy copy(model, firmware);
    for (const Byte& b : bytes)
        copy.setByte(b.address, b.value);
    return copy.rebuildImage();
}

// SMS slot s (1..5) is the 10 bytes at 1494 + 10 s: 20 nibbles, high nibble
// first; 1..9 the digits, 0xA "0", 0xD ",", 0xE "*", 0xF "#".
TEST(GridCellInput, smsPhoneCells_storeTheirNibblesOrRefuse) {
    // Slot 1 (1504) starts as nibbles 5, 5 and shows "55".
    const std::vector<Byte> stored{{1504, 0x55}}; // slot 1 "55"
    // A digit 1..9 is its own nibble and 0 is 0xA, so "0123" packs to 0xA1 0x23 and twenty
    // characters fill all ten bytes, "90" giving 0x9A. Clearing leaves the slot as a fresh image
    // has it. Letters, blanks, '+' and a 21st character are refused.
    const struct {
        const char* name;
        QString value;
        std::optional<std::vector<Byte>> after; // nothing: refused
    } cases[]{
        {"digits", QStringLiteral("0123"), {{{1504, 0xA1}, {1505, 0x23}}}},
        {"pause, star, hash", QStringLiteral(",*#9"), {{{1504, 0xDE}, {1505, 0xF9}}}},
        {"twenty characters",
         QStringLiteral("12345678901234567890"),
         {{{1504, 0x12},
           {1505, 0x34},
           {1506, 0x56},
           {1507, 0x78},
           {1508, 0x9A},
           {1509, 0x12},
           {1510, 0x34},
           {1511, 0x56},
           {1512, 0x78},
           {1513, 0x9A}}}},
        {"cleared", QString(), {{}}},
        {"letter", QStringLiteral("12a4"), std::nullopt},
        {"blank inside", QStringLiteral("12 34"), std::nullopt},
        {"plus", QStringLiteral("+5511"), std::nullopt},
        {"twenty-one characters", QStringLiteral("123456789012345678901"), std::nullopt},
    };
    for (const auto& c : cases) {
        // Model 50 at firmware 0x10, as in the GPRS tests.
        WorkingCopy copy(50, 0x10);
        copy.extractFrom(imageWithBytes(50, 0x10, stored));
        SmsPhoneTableModel grid(copy, copy);
        grid.load();
        const QModelIndex row1 = grid.index(0, 0);

        EXPECT_EQ(grid.setData(row1, c.value, Qt::EditRole), c.after.has_value()) << c.name;
        // An accepted value shows as typed; a refused one leaves "55".
        EXPECT_EQ(grid.data(row1, Qt::DisplayRole).toString(), c.after ? c.value : QStringLiteral("55"))
            << c.name;
        grid.save();
        // The saved image must match the case's bytes, or the stored "55" when refused.
        EXPECT_EQ(copy.rebuildImage(), imageWithBytes(50, 0x10, c.after.value_or(stored))) << c.name;
    }
}

// A copy that passes the password check: master 1111 (slot 1, 0..2),
// installer 3333 (slot 63, 186..188), remote configuration 444444 (slot 64,
// 189..191); a 4-digit password keeps 0xAA in its third byte.
QByteArray passwordImage(ModelCode model, const std::vector<Byte>& bytes) {
    // The case's bytes come after these base ones, so a case may overwrite them.
    std::vector<Byte> all{{0, 0x11},   {1, 0x11},   {2, 0xAA},   {186, 0x33}, {187, 0x33},
                          {188, 0xAA}, {189, 0x44}, {190, 0x44}, {191, 0x44}};
    all.insert(all.end(), bytes.begin(), bytes.end());
    return imageWithBytes(model, 0x50, all);
}

// Rows as in the grid: 1 master, 4 remote configuration, 5.. users 01..,
// 65.. PGM 1.. (model 65). Columns: "Senhas" 1 password, 2 "Partição A";
// model 52: 2 expiry, 6 "Permite Dtv"; model 65: 2 temporary password,
// 3 expiry, 9 "Bypass".
TEST(GridCellInput, passwordCells_storeTheirBytesOrRefuse) {
    const QVariant checked = Qt::Checked;
    const struct {
        const char* name;
        ModelCode model;
        // Password length passed to load(); the remote configuration password takes six digits in
        // either mode.
        bool sixDigits;
        // 1-based grid row. User 01 (row 5) is password slot 2 at bytes 3..5, so "5678" stores
        // 0x56 0x78 and keeps the 0xAA filler. A 0 digit is the nibble 0xA, so "567890" ends in
        // 0x9A.
        int row;
        // Column 2 "Partição A" is the map at 192: user 01 is bit 0 and user 02 bit 1. Model 65's
        // "Bypass" puts user 60 at 239, bit 3.
        int column;
        int role;
        // An expiry is a 16-bit count, high byte first. Model 52's "9999" is 0x270F, and in
        // six-digit mode 999999 is stored as 0xFFFF. Model 65's 300 is 0x012C, its 5000 is stored
        // as 1000 (0x03E8), and an empty expiry as 0.
        QVariant value;
        std::vector<Byte> before;
        // Refused: a length wrong for the mode, letters, another column's list text, "1", a check
        // state on a list column, any permission on the duress row, "S" in a check box, and
        // expiries longer than the mask or not numeric.
        std::optional<std::vector<Byte>> after; // nothing: refused
        // clang-format off
    } cases[]{
        {"user 01", 24, false, 5, 1, Qt::EditRole, QStringLiteral("5678"), {}, {{{3, 0x56}, {4, 0x78}, {5, 0xAA}}}},
        {"six digits on", 24, true, 5, 1, Qt::EditRole, QStringLiteral("567890"), {},
         {{{3, 0x56}, {4, 0x78}, {5, 0x9A}}}},
        {"cleared", 24, false, 5, 1, Qt::EditRole, QString(), {{3, 0x56}, {4, 0x78}, {5, 0xAA}}, {{}}},
        {"remote configuration", 24, false, 4, 1, Qt::EditRole, QStringLiteral("654321"), {},
         {{{189, 0x65}, {190, 0x43}, {191, 0x21}}}},
        {"six digits while four", 24, false, 5, 1, Qt::EditRole, QStringLiteral("567890"), {}, std::nullopt},
        {"three digits", 24, false, 5, 1, Qt::EditRole, QStringLiteral("567"), {}, std::nullopt},
        {"four digits while six", 24, true, 5, 1, Qt::EditRole, QStringLiteral("5678"), {}, std::nullopt},
        {"remote of four digits", 24, false, 4, 1, Qt::EditRole, QStringLiteral("6543"), {}, std::nullopt},
        {"letter", 24, false, 5, 1, Qt::EditRole, QStringLiteral("12a4"), {}, std::nullopt},
        {"permitted", 24, false, 5, 2, Qt::EditRole, shownText("[Permitida na partição]"), {}, {{{192, 0x01}}}},
        {"Y", 24, false, 6, 2, Qt::EditRole, QStringLiteral("Y"), {}, {{{192, 0x02}}}},
        {"bool", 24, false, 5, 2, Qt::EditRole, true, {}, {{{192, 0x01}}}},
        {"blocked", 24, false, 5, 2, Qt::EditRole, shownText("[Bloqueada na partição]"), {{192, 0x01}}, {{}}},
        {"another column's text", 24, false, 5, 2, Qt::EditRole, shownText("[Permitido]"), {{192, 0x01}},
         std::nullopt},
        {"1 as text", 24, false, 5, 2, Qt::EditRole, QStringLiteral("1"), {{192, 0x01}}, std::nullopt},
        {"list as check box", 24, false, 5, 2, Qt::CheckStateRole, checked, {}, std::nullopt},
        {"duress has no permissions", 24, false, 2, 2, Qt::EditRole, QStringLiteral("Y"), {}, std::nullopt},
        {"check box of 52", 52, false, 5, 6, Qt::CheckStateRole, checked, {}, {{{240, 0x01}}}},
        {"S in a check box", 52, false, 5, 6, Qt::EditRole, QStringLiteral("S"), {{240, 0x01}}, std::nullopt},
        {"expiry of 52", 52, false, 5, 2, Qt::EditRole, QStringLiteral("9999"), {}, {{{8372, 0x27}, {8373, 0x0F}}}},
        {"expiry past the mask", 52, false, 5, 2, Qt::EditRole, QStringLiteral("99999"), {}, std::nullopt},
        {"expiry of 52, six digits", 52, true, 5, 2, Qt::EditRole, QStringLiteral("999999"), {},
         {{{8372, 0xFF}, {8373, 0xFF}}}},
        {"temporary password", 65, false, 7, 2, Qt::EditRole, QStringLiteral("2468"), {},
         {{{8198, 0x24}, {8199, 0x68}, {8200, 0xAA}}}},
        {"short temporary password", 65, false, 7, 2, Qt::EditRole, QStringLiteral("24"), {}, std::nullopt},
        {"expiry of 65", 65, false, 6, 3, Qt::EditRole, QStringLiteral("300"), {}, {{{8374, 0x01}, {8375, 0x2C}}}},
        {"expiry above 1000", 65, false, 6, 3, Qt::EditRole, QStringLiteral("5000"), {},
         {{{8374, 0x03}, {8375, 0xE8}}}},
        {"empty expiry", 65, false, 6, 3, Qt::EditRole, QString(), {{8374, 0x00}, {8375, 0x10}}, {{}}},
        {"expiry of five digits", 65, false, 6, 3, Qt::EditRole, QStringLiteral("12345"), {}, std::nullopt},
        {"expiry not a number", 65, false, 6, 3, Qt::EditRole, QStringLiteral("1h"), {}, std::nullopt},
        {"PGM 1", 65, false, 65, 1, Qt::EditRole, QStringLiteral("8642"), {},
         {{{8556, 0x86}, {8557, 0x42}, {8558, 0xAA}}}},
        {"bypass of user 60", 65, false, 64, 9, Qt::EditRole, shownText("[Permitido]"), {}, {{{239, 0x08}}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case starts from a copy that passes the password check, at firmware 0x50.
        WorkingCopy copy(c.model, 0x50);
        copy.extractFrom(passwordImage(c.model, c.before));
        PasswordTableModel grid(copy, copy);
        // load takes the four- or six-digit mode the case asks for.
        grid.load(c.sixDigits);
        // The cases give rows 1-based.
        const QModelIndex cell = grid.index(c.row - 1, c.column);
        const QVariant shownBefore = grid.data(cell, c.role);

        EXPECT_EQ(grid.setData(cell, c.value, c.role), c.after.has_value()) << c.name;
        // save must return no value in every case, accepted or refused, before the image is
        // compared.
        ASSERT_FALSE(grid.save().has_value()) << c.name;
        EXPECT_EQ(copy.rebuildImage(), passwordImage(c.model, c.after.value_or(c.before))) << c.name;
        if (!c.after) {
            EXPECT_EQ(grid.data(cell, c.role), shownBefore) << c.name;
        }
    }
}

TEST(GridCellInput, passwordCells_showTheDigitsTheyTake) {
    WorkingCopy copy(65, 0x50);
    copy.setByte(8374, 0xFF); // user 2's expiry 65535, five digits
    copy.setByte(8375, 0xFF);
    PasswordTableModel grid(copy, copy);
    const struct {
        bool sixDigits;
        int row;
        int column;
        // Expected input mask, or nullptr where the cell has none. Passwords and the temporary
        // password follow the mode, while the remote row is always six digits. The expiry mask
        // widens to five digits for user 02's stored 65535, and columns 0 and 4 have no mask.
        const char* mask;
    } cases[]{{false, 5, 1, "0000;_"},  {true, 5, 1, "000000;_"}, {false, 4, 1, "000000;_"},
              {true, 5, 2, "000000;_"}, {false, 5, 3, "0000;_"},  {false, 6, 3, "00000;_"},
              {false, 5, 4, nullptr},   {false, 5, 0, nullptr}};
    for (const auto& c : cases) {
        // The same grid is reloaded for each case in that case's digit mode.
        grid.load(c.sixDigits);
        const QVariant mask = grid.data(grid.index(c.row - 1, c.column), PasswordTableModel::kInputMaskRole);
        // No mask shows as an invalid QVariant, not as an empty string.
        if (c.mask == nullptr)
            EXPECT_FALSE(mask.isValid()) << c.row << "," << c.column;
        else
            EXPECT_EQ(mask.toString(), QLatin1String(c.mask)) << c.row << "," << c.column;
    }
}

// Through the page's own cell editor: a refused password leaves the cell as it
// was and says so beside it; an accepted one is taken as typed.
TEST(GridCellInput, refusedTyping_isShownAtTheCell) {
    WorkingCopy copy(24, 0x50);
    // User 01 already holds 5678.
    copy.extractFrom(passwordImage(24, {{3, 0x56}, {4, 0x78}, {5, 0xAA}}));
    PasswordsPage page(copy, copy);
    page.load();
    page.show();
    auto* view = page.findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // Row 4 is user 01 in 0-based rows, and column 1 its password.
    const QModelIndex user01 = page.grid().index(4, 1);
    // Any tooltip left from an earlier test is cleared, so isVisible below reflects only this one.
    QToolTip::hideText();

    // Opens the cell's editor, checks that it carries the four-digit mask, replaces its text with
    // the keys and presses Return.
    const auto type = [&](const char* keys) {
        view->setCurrentIndex(user01);
        view->edit(user01);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(user01));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->inputMask(), QStringLiteral("0000;_"));
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(keys));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(); // the view commits after the key
    };

    type("2468");
    // Four digits pass: the cell takes them and no tooltip appears.
    EXPECT_EQ(page.grid().data(user01, Qt::DisplayRole).toString(), QStringLiteral("2468"));
    EXPECT_FALSE(QToolTip::isVisible());

    // The mask's optional digits let "12" through the editor; the grid refuses it, so the cell
    // keeps 2468 and the refusal text appears beside it.
    type("12");
    EXPECT_EQ(page.grid().data(user01, Qt::DisplayRole).toString(), QStringLiteral("2468"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), refusedCellText());
}

// The SMS grid's own cell editor: keys a phone does not hold never reach the
// cell, and text the grid still refuses leaves the cell as it was and says so
// beside it.
TEST(GridCellInput, smsPhoneTyping_isFilteredAndRefusalShownAtTheCell) {
    WorkingCopy copy(50, 0x10);
    // Slot 1 holds 0x55, shown as "55".
    copy.extractFrom(imageWithBytes(50, 0x10, {{1504, 0x55}}));
    GprsPage page(copy, copy);
    page.load();
    page.show();
    QTableView& view = page.phoneView();
    const QModelIndex row1 = page.phones().index(0, 0);
    QToolTip::hideText();
    // Opens the phone cell's editor and returns it as a QLineEdit, or null if it is not one.
    const auto openEditor = [&] {
        view.setCurrentIndex(row1);
        view.edit(row1);
        return qobject_cast<QLineEdit*>(view.indexWidget(row1));
    };

    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // The editor drops 'a' and the blank as they are typed, leaving "12#".
    QTest::keyClicks(editor, QStringLiteral("12a #"));
    EXPECT_EQ(editor->text(), QStringLiteral("12#"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(); // the view commits after the key
    EXPECT_EQ(page.phones().data(row1, Qt::DisplayRole).toString(), QStringLiteral("12#"));
    EXPECT_FALSE(QToolTip::isVisible());

    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("12a#")); // set past the key filter
    // Committing through the delegate skips the key filter, so the grid's own check refuses
    // "12a#"; the cell keeps "12#" and the refusal tooltip shows.
    view.itemDelegateForIndex(row1)->setModelData(editor, &page.phones(), row1);
    EXPECT_EQ(page.phones().data(row1, Qt::DisplayRole).toString(), QStringLiteral("12#"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), refusedCellText());
}

} // namespace
} // namespace vxp::editor
