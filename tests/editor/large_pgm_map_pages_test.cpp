/*
 * Checks the large panel's two PGM map pages. UserPgmPage builds a wired grid of 17 PGMs and a
 * wireless grid of 15, with one row per user the passwords page lists. PgmBlockPage builds a grid
 * of 250 zones by 8 blocks. Each cell is one bit of a per-PGM or per-block map in the working
 * copy. load() fills the grids from the copy, edits go into the grid model, and save() writes them
 * back. The second copy given to a page is the reference that setMarking compares against, drawing
 * differing cells red.
 */
#include "control_colour.h"
#include "editor/pgm_map/pgm_map_page.h"
#include "large_panel.h"
#include "shown_text.h"

#include <QColor>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// Wired PGM n's users from 232088 + 512 (n - 1), wireless PGM n's from
// 245144 + 512 (n - 1): slot u at bit u mod 8 of byte u div 8. Block b's
// zones from 240792 + 32 (b - 1): zone z at bit (z - 1) mod 8 of byte (z - 1) div 8.
constexpr int kWired = 232088;
constexpr int kWireless = 245144;
// 17 wired maps of 512 bytes end exactly here: 232088 + 17 × 512 = 240792. The 8 block maps of 32
// bytes then end at 241047, the last address of the range the image test keeps.
constexpr int kBlocks = 240792;

// The large panel's user rows: Master, Coação, Instalador, Cfg Remota, then
// one per numbered user with a password.
WorkingCopy withUsers(std::initializer_list<int> users) {
    // Giving a user a password is what adds that user's row; the password's value plays no part
    // here.
    WorkingCopy copy(kLargePanel, 0);
    for (int user : users)
        copy.setUserPassword(user, {0x11, 0x11, 0xAA});
    return copy;
}

// A cell with no check state gives an invalid QVariant, which converts to Qt::Unchecked.
Qt::CheckState cellCheck(const QAbstractItemModel& grid, int row, int column) {
    return grid.index(row, column).data(Qt::CheckStateRole).value<Qt::CheckState>();
}

QStringList column0(const QAbstractItemModel& grid) {
    QStringList titles;
    for (int row = 0; row < grid.rowCount(); ++row)
        titles << grid.index(row, 0).data().toString();
    return titles;
}

QStringList fixedTitles() {
    return {shownText("[Master]"), shownText("[Coação]"), shownText("[Instalador]"),
            shownText("[Cfg Remota]")};
}

// Master maps to slot 0 and an all-digit title maps to its number. The other fixed rows, an empty
// title and a title with a non-digit all give -1, meaning no slot.
TEST(LargeUserPgmPage, pegaUsuarioPGM_givesTheSlotOfARowTitle) {
    const struct {
        QString title;
        int slot;
    } cases[]{
        {shownText("[Master]"), 0},  {QStringLiteral("12"), 12},      {QStringLiteral("3996"), 3996},
        {shownText("[Coação]"), -1}, {shownText("[Cfg Remota]"), -1}, {QString(), -1},
        {QStringLiteral("1a"), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pegaUsuarioPGM(c.title), c.slot) << c.title.toStdString();
}

// The rows are the four fixed titles, then users 12 and 3996. Column 0 holds the user titles, so a
// grid of n PGMs has n + 1 columns and the header of its last column is n. Rows 1 to 3 have no
// slot, so their cells have no check state and cannot be ticked.
TEST(LargeUserPgmPage, gridsHaveAColumnPerPgmAndARowPerUserOfTheSenhasPage) {
    WorkingCopy copy = withUsers({12, 3996});
    UserPgmPage page(copy, copy);
    page.load();
    ASSERT_EQ(page.gridCount(), 2);
    const QStringList titles = fixedTitles() + QStringList{"12", "3996"};
    for (const auto& [grid, columns] : {std::pair{0, 17}, std::pair{1, 15}}) {
        const PgmMapTableModel& model = page.grid(grid);
        EXPECT_EQ(model.columnCount(), 1 + columns) << grid;
        EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), shownText("[Usuário]"));
        EXPECT_EQ(model.headerData(columns, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::number(columns));
        EXPECT_EQ(column0(model), titles) << grid;
        for (int row : {1, 2, 3}) {
            EXPECT_FALSE(model.index(row, 1).data(Qt::CheckStateRole).isValid()) << "no slot: no cell";
            EXPECT_FALSE(model.flags(model.index(row, 1)).testFlag(Qt::ItemIsUserCheckable));
        }
    }
}

// Each case sets one bit and expects exactly one ticked cell. User 3996 is 8 × 499 + 4, so it sits
// at byte 499, bit 4, of its PGM's map; user 12 sits at byte 1, bit 4. Wired PGM n adds 512 × (n −
// 1) to kWired.
TEST(LargeUserPgmPage, cellOfPgmAndSlot_isBitSlotModEightOfByteSlotDivEight) {
    const struct {
        const char* name;
        int grid;
        int row;
        int pgm;
        int address;
        int bit;
    } cases[]{
        {"master, wired PGM 1", 0, 0, 1, kWired, 0},
        {"user 12, wired PGM 17", 0, 4, 17, kWired + 512 * 16 + 1, 4},
        {"user 3996, wired PGM 2", 0, 5, 2, kWired + 512 + 499, 4},
        {"master, wireless PGM 1", 1, 0, 1, kWireless, 0},
        {"user 12, wireless PGM 15", 1, 4, 15, kWireless + 512 * 14 + 1, 4},
        {"user 3996, wireless PGM 9", 1, 5, 9, kWireless + 512 * 8 + 499, 4},
    };
    for (const auto& c : cases) {
        WorkingCopy stored = withUsers({12, 3996});
        stored.setByte(c.address, static_cast<std::uint8_t>(1 << c.bit));
        UserPgmPage shown(stored, stored);
        shown.load();
        for (int row : {0, 4, 5}) // Coação, Instalador and Cfg Remota have no cells
            for (int pgm = 1; pgm < shown.grid(c.grid).columnCount(); ++pgm) {
                EXPECT_EQ(cellCheck(shown.grid(c.grid), row, pgm),
                          row == c.row && pgm == c.pgm ? Qt::Checked : Qt::Unchecked)
                    << c.name << " row " << row << " PGM " << pgm;
            }

        WorkingCopy edited = withUsers({12, 3996});
        // All bits except the target are set, so a final byte of 0xFF proves that ticking the cell
        // set its own bit and left the other seven alone.
        edited.setByte(c.address, static_cast<std::uint8_t>(0xFF & ~(1 << c.bit)));
        UserPgmPage page(edited, edited);
        page.load();
        // The spy starts after load(), so only the edit below is counted, and it must signal
        // exactly once.
        QSignalSpy changed(&page, &ConfigurationPage::changed);
        PgmMapTableModel& grid = page.grid(c.grid);
        EXPECT_TRUE(grid.setData(grid.index(c.row, c.pgm), Qt::Checked, Qt::CheckStateRole)) << c.name;
        EXPECT_EQ(changed.count(), 1) << c.name;
        page.save();
        EXPECT_EQ(edited.byte(c.address), 0xFF) << c.name;
    }
}

// atualizaPGMUsuarios swaps the row list. Ticks follow the user rather than the row index, and the
// copy is rewritten at once without save(). Before the update, rows 4, 5 and 6 are users 5, 12 and
// 20; after it they are 5, 20 and 30.
TEST(LargeUserPgmPage, atualizaPGMUsuarios_keepsTheTicksOfUsersThatStay) {
    WorkingCopy copy = withUsers({5, 12, 20});
    // Wired PGM 2: users 5, 12 and 20, and slot 4, which has no row.
    copy.setByte(kWired + 512, 0x20 | 0x10);
    copy.setByte(kWired + 512 + 1, 0x10);
    copy.setByte(kWired + 512 + 2, 0x10);
    copy.setByte(kWireless + 512 * 14 + 12, 0x01); // wireless PGM 15: slot 96, no row
    UserPgmPage page(copy, copy);
    page.load();
    // User 20 may now switch wireless PGM 1, not yet saved.
    ASSERT_TRUE(page.grid(1).setData(page.grid(1).index(6, 1), Qt::Checked, Qt::CheckStateRole));

    // User 12 removed, 30 added on the "Senhas" page.
    page.atualizaPGMUsuarios(fixedTitles() + QStringList{"5", "20", "30"});

    EXPECT_EQ(column0(page.grid(0)), fixedTitles() + QStringList({"5", "20", "30"}));
    EXPECT_EQ(cellCheck(page.grid(0), 4, 2), Qt::Checked) << "user 5, PGM 2";
    EXPECT_EQ(cellCheck(page.grid(0), 5, 2), Qt::Checked) << "user 20, PGM 2";
    EXPECT_EQ(cellCheck(page.grid(1), 5, 1), Qt::Checked) << "user 20, wireless PGM 1";
    EXPECT_EQ(cellCheck(page.grid(0), 6, 2), Qt::Unchecked) << "user 30";
    // Slot 4's bit 0x10 is cleared because no row holds slot 4, while user 5's bit stays.
    EXPECT_EQ(copy.byte(kWired + 512), 0x20);
    EXPECT_EQ(copy.byte(kWired + 512 + 1), 0) << "user 12 cleared";
    EXPECT_EQ(copy.byte(kWired + 512 + 2), 0x10);
    // User 20 is byte 2, bit 4, of wireless PGM 1. The unsaved tick made before the update was
    // written into the copy.
    EXPECT_EQ(copy.byte(kWireless + 2), 0x10) << "user 20 stored";
    EXPECT_EQ(copy.byte(kWireless + 512 * 14 + 12), 0) << "a slot without a row is cleared";
}

// All 3996 numbered users give 4 + 3996 rows, so user 3996 is row 3999. Byte 499, bit 4, of wired
// PGM 17 ticks only that row's column 17; row 3998 is user 3995, bit 3, and stays clear.
TEST(LargeUserPgmPage, everyNumberedUser_hasItsRowAndItsCells) {
    WorkingCopy copy(kLargePanel, 0);
    for (int user = 1; user <= 3996; ++user)
        copy.setUserPassword(user, {0x11, 0x11, 0xAA});
    copy.setByte(kWired + 512 * 16 + 499, 0x10); // user 3996, wired PGM 17
    UserPgmPage page(copy, copy);
    page.load();
    const PgmMapTableModel& wired = page.grid(0);
    ASSERT_EQ(wired.rowCount(), 4 + 3996);
    EXPECT_EQ(wired.index(4 + 3995, 0).data().toString(), QStringLiteral("3996"));
    EXPECT_EQ(cellCheck(wired, 4 + 3995, 17), Qt::Checked);
    EXPECT_EQ(cellCheck(wired, 4 + 3994, 17), Qt::Unchecked);
}

// The reference is taken before the change, so the only difference is user 12 on wireless PGM 3.
// That is grid 1, row 4, column 3; every other cell, including the titles, stays blue.
TEST(LargeUserPgmPage, marking_drawsRedOnlyTheDifferingCell) {
    WorkingCopy copy = withUsers({12});
    const WorkingCopy reference = copy;
    copy.setByte(kWireless + 512 * 2 + 1, 0x10); // user 12, wireless PGM 3
    UserPgmPage page(copy, reference);
    page.load();
    page.setMarking(true);
    for (int grid = 0; grid < 2; ++grid)
        for (int row = 0; row < page.grid(grid).rowCount(); ++row)
            for (int column = 0; column < page.grid(grid).columnCount(); ++column)
                EXPECT_EQ(page.grid(grid).index(row, column).data(Qt::ForegroundRole).value<QColor>(),
                          grid == 1 && row == 4 && column == 3 ? kMarkedRed : kUnmarkedBlue)
                    << grid << " " << row << " " << column;
}

// The view's own check box handling: the space key flips the current cell.
TEST(LargeUserPgmPage, spaceKeyInTheWirelessGrid_savesTheUsersBit) {
    // With only user 3996, that user is row 4. Column 15 is wireless PGM 15, so the space key must
    // set byte 14 × 512 + 499, bit 4.
    WorkingCopy copy = withUsers({3996});
    UserPgmPage page(copy, copy);
    page.load();
    page.show();
    QTableView& view = page.gridView(1);
    view.setCurrentIndex(page.grid(1).index(4, 15));
    QTest::keyClick(&view, Qt::Key_Space);
    page.save();
    EXPECT_EQ(copy.byte(kWireless + 512 * 14 + 499), 0x10);
}

// Zone 250 is (250 − 1) = 8 × 31 + 1, so it is byte 31, bit 1 (0x02), and block 8 adds 32 × 7. The
// grid has one row per zone and nine columns: the zone title plus eight blocks.
TEST(LargePgmBlockPage, zonesByBlocks_cellIsTheZonesBitOfTheBlocksMap) {
    WorkingCopy copy(kLargePanel, 0);
    copy.setByte(kBlocks + 32 * 7 + 31, 0x02); // zone 250 in block 8
    PgmBlockPage page(copy, copy);
    page.load();
    PgmMapTableModel& grid = page.grid();
    ASSERT_EQ(grid.rowCount(), 250);
    ASSERT_EQ(grid.columnCount(), 9);
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), shownText("[Zonas]"));
    EXPECT_EQ(grid.headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), shownText("[Bloco] 8"));
    EXPECT_EQ(grid.index(249, 0).data().toString(), shownText("[Zona] 250"));
    EXPECT_EQ(cellCheck(grid, 249, 8), Qt::Checked);
    EXPECT_EQ(cellCheck(grid, 248, 8), Qt::Unchecked);
    EXPECT_EQ(cellCheck(grid, 249, 7), Qt::Unchecked);

    page.show();
    // Zone 9 is (9 − 1) = 8 × 1 + 0, so it is byte 1, bit 0, of block 2's map at kBlocks + 32. The
    // untouched block 8 byte must survive the save.
    page.gridView().setCurrentIndex(grid.index(8, 2)); // zone 9, block 2
    QTest::keyClick(&page.gridView(), Qt::Key_Space);
    page.save();
    EXPECT_EQ(copy.byte(kBlocks + 32 + 1), 0x01);
    EXPECT_EQ(copy.byte(kBlocks + 32 * 7 + 31), 0x02);
}

TEST(LargePgmBlockPage, marking_drawsRedOnlyTheDifferingCell) {
    const WorkingCopy reference(kLargePanel, 0);
    WorkingCopy copy(kLargePanel, 0);
    // Zone 136 is (136 − 1) = 8 × 16 + 7, so it is byte 16, bit 7 (0x80), of block 4. That is row
    // 135 and column 4 of the grid.
    copy.setByte(kBlocks + 32 * 3 + 16, 0x80); // zone 136 in block 4
    PgmBlockPage page(copy, reference);
    page.load();
    page.setMarking(true);
    for (int row = 0; row < 250; ++row)
        for (int column = 0; column < 9; ++column)
            ASSERT_EQ(page.grid().index(row, column).data(Qt::ForegroundRole).value<QColor>(),
                      row == 135 && column == 4 ? kMarkedRed : kUnmarkedBlue)
                << row << " " << column;
}

} // namespace
} // namespace vxp::editor
