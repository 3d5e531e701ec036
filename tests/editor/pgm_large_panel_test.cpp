/*
 * Checks how the large panel's PGM outputs turn into a function and a mode and back, and how the
 * grid page shows, edits, saves and marks them. Output 1 keeps its function in the low nibble and
 * its mode in the high nibble of byte 564, with its partition ticks in byte 8944. Outputs 2 to 33
 * keep each value in a byte of its own, and outputs 2 to 17 also write their mode to a second
 * place. readLargePanelPgm and writeLargePanelPgm are checked directly first. Then PgmGridPage,
 * built from largePanelPgmGrid, is driven through its table model and partition boxes.
 */
#include "control_colour.h"
#include "editor/pgm/pgm_large_panel.h"
#include "editor/pgm_grid/pgm_grid_page.h"
#include "image_pattern.h"
#include "large_panel.h"
#include "pgm_copies.h"
#include "shown_text.h"

#include <QCheckBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// Reads give back raw values even when they have no text: 0xF6 is function 6, mode 15. Function
// bytes are 8680 + pgm for outputs 2 to 17 and 8682 + pgm for 18 to 33. Mode bytes are 563 + pgm
// for 2 to 17 and 8613 + pgm for 18 to 33.
TEST(PgmLargePanel, storedBytes_readAsFunctionAndMode) {
    const struct {
        int pgm;
        Bytes bytes;
        OutputSetting shown;
    } cases[]{
        {1, {{564, 0x93}}, {3, 9}},
        {1, {{564, 0xF6}}, {6, 15}},
        {2, {{8682, 25}, {565, 4}}, {25, 4}},
        {17, {{8697, 9}, {580, 8}}, {9, 8}},
        {18, {{8700, 17}, {8631, 1}}, {17, 1}},
        {33, {{8715, 200}, {8646, 12}}, {200, 12}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readLargePanelPgm(withBytes(kLargePanel, c.bytes), c.pgm), c.shown) << c.pgm;
}

// A function or mode with no text is stored as 0. Function 6 or 13 on output 1 clears the low
// nibble, output 18's function 26 and mode 10 both become 0, and -1, -1 clears the byte. Outputs 2
// to 17 write the mode twice, at 563 + pgm and at 8611 + pgm.
TEST(PgmLargePanel, writtenPgms_storeTheirBytesAndValuesWithoutTextAsZero) {
    const struct {
        int pgm;
        OutputSetting written;
        Bytes stored;
    } cases[]{
        {1, {3, 9}, {{564, 0x93}}},
        {1, {12, 0}, {{564, 0x0C}}},
        {1, {6, 2}, {{564, 0x20}}},  // "Corte da linha telefônica" is no choice
        {1, {13, 1}, {{564, 0x10}}}, // nor is 13
        {1, {-1, -1}, {{564, 0x00}}},
        {2, {25, 4}, {{8682, 25}, {565, 4}, {8613, 4}}},
        {17, {0, 9}, {{8697, 0}, {580, 9}, {8628, 9}}},
        {18, {26, 10}, {{8700, 0}, {8631, 0}}},
        {33, {16, 7}, {{8715, 16}, {8646, 7}}},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(kLargePanel, 0);
        writeLargePanelPgm(copy, c.pgm, c.written);
        const QByteArray image = copy.rebuildImage(0);
        for (const auto& [address, value] : c.stored)
            EXPECT_EQ(at(image, address), value) << c.pgm << " at " << address;
        // Comparing with a copy that holds only the expected bytes shows that the write touched no
        // other byte.
        WorkingCopy expected(kLargePanel, 0);
        for (const auto& [address, value] : c.stored)
            expected.setByte(address, static_cast<std::uint8_t>(value));
        EXPECT_TRUE(copy == expected) << c.pgm;
    }
}

// The two places disagree here (565 holds 1, 8613 holds 7), and the opened copy shows 7, so the
// second place is the one read when an image is opened.
TEST(PgmLargePanel, openedImage_takesTheModesOfPgms2To17FromTheirCopy) {
    QByteArray image(kLargeImageSize, '\0');
    image[565] = 1;
    image[8613] = 7;
    image[580] = 2;
    image[8628] = 9;
    const WorkingCopy copy = openedLargePanel(image);
    EXPECT_EQ(readLargePanelPgm(copy, 2).mode, 7);
    EXPECT_EQ(readLargePanelPgm(copy, 17).mode, 9);
}

// Output 1 has no text for 0, 6 or 13. Outputs 2 to 33 run 0 for password or RF, 1 to 8 for arming
// partitions A to H, 9 to 16 for their triggering, 17 to 24 for blocks 1 to 8 and 25 for the
// programmed schedule, with nothing from 26 up.
TEST(PgmLargePanel, functionTexts_followThePgmAndValue) {
    const struct {
        int pgm;
        int function;
        const char* text;
    } cases[]{
        {1, 0, ""},
        {1, 1, "[Acionamento de senha]"},
        {1, 2, "[Ativação do sistema]"},
        {1, 3, "[Desativação do sistema]"},
        {1, 5, "[Falha na reportagem de eventos]"},
        {1, 6, ""},
        {1, 7, "[Corte ou curto-circuito na sirene]"},
        {1, 11, "[Abertura da zona 01]"},
        {1, 12, "[Dispositivo sem fio]"},
        {1, 13, ""},
        {2, 0, "[Acionamento por senha ou disp. RF]"},
        {2, 1, "[Acionamento na ativação da partição] A"},
        {17, 8, "[Acionamento na ativação da partição] H"},
        {18, 9, "[Acionamento no disparo da partição] A"},
        {33, 16, "[Acionamento no disparo da partição] H"},
        {33, 17, "[Acionamento no disparo do bloco] 1"},
        {2, 24, "[Acionamento no disparo do bloco] 8"},
        {2, 25, "[Acionamento por data e hora programada]"},
        {2, 26, ""},
        {33, 255, ""},
    };
    for (const auto& c : cases) {
        const QString expected = shownText(c.text);
        EXPECT_EQ(largePanelFunctionText(c.pgm, c.function), expected) << c.pgm << " " << c.function;
    }
    // The choices are the values that have a text: 11 for output 1, which skips 6, and 26 (0 to
    // 25) for the others.
    EXPECT_EQ(largePanelFunctionValues(1), (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(largePanelFunctionValues(33).size(), 26U);
}

// Through the page ------------------------------------------------------------

QString cellText(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

QColor cellColour(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::ForegroundRole).value<QColor>();
}

// The grid's event column holds the large panel's function value.
constexpr int kFunction = PgmGridTableModel::EventColumn;
constexpr int kMode = PgmGridTableModel::ModeColumn;

TEST(PgmLargePanelPage, load_showsRowsAndPartitionsAsStored) {
    // Built before the page looks its texts up.
    const QString pgm1 = shownText("[PGM]1");
    const QString pgm33 = shownText("[PGM]33");
    const QString arming = shownText("[Ativação do sistema]");
    const QString sirenTime = shownText("[Pelo tempo de sirene]");
    const QString scheduled = shownText("[Acionamento por data e hora programada]");
    const QString pulse3 = shownText("[Pulso 3 segundos]");
    const QString partitionH = shownText("[Partição H]");
    const WorkingCopy copy =
        withBytes(kLargePanel, {{564, 0x92}, {8944, 0x81}, {8715, 25}, {8646, 3}, {8682, 200}, {565, 11}});
    WorkingCopy shown = copy;
    PgmGridPage page(largePanelPgmGrid(), shown, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    EXPECT_EQ(changed.count(), 0);
    const PgmGridTableModel& grid = page.grid();
    ASSERT_EQ(grid.rowCount(), 33);
    EXPECT_EQ(cellText(grid, 0, 0), pgm1);
    EXPECT_EQ(cellText(grid, 32, 0), pgm33);
    EXPECT_EQ(cellText(grid, 0, kFunction), arming);
    EXPECT_EQ(cellText(grid, 0, kMode), sirenTime);
    EXPECT_EQ(cellText(grid, 32, kFunction), scheduled);
    EXPECT_EQ(cellText(grid, 32, kMode), pulse3);
    EXPECT_EQ(cellText(grid, 1, kFunction), QString());
    EXPECT_EQ(cellText(grid, 1, kMode), QString());
    // Row 0 offers output 1's 11 function choices, and row 1's mode column offers 10 modes.
    EXPECT_EQ(grid.data(grid.index(0, kFunction), PgmGridTableModel::kChoicesRole).toStringList().size(), 11);
    EXPECT_EQ(grid.data(grid.index(1, kMode), PgmGridTableModel::kChoicesRole).toStringList().size(), 10);
    for (int partition = 0; partition < kLargePanelPgmPartitions; ++partition) {
        EXPECT_EQ(page.partitionBox(1, partition).isChecked(), partition == 0 || partition == 7) << partition;
        EXPECT_TRUE(page.partitionBox(1, partition).isEnabled()) << partition;
    }
    EXPECT_EQ(page.partitionBox(1, 7).text(), partitionH);
}

// Function 4 on output 1 leaves its partition boxes disabled and unticked even though 8944 holds
// 0xFF.
TEST(PgmLargePanelPage, firstPgmWithFunction4_disablesAndUnticksTheEightPartitions) {
    WorkingCopy loaded = withBytes(kLargePanel, {{564, 0x04}, {8944, 0xFF}});
    PgmGridPage loadedPage(largePanelPgmGrid(), loaded, loaded);
    loadedPage.load();
    for (int partition = 0; partition < kLargePanelPgmPartitions; ++partition) {
        EXPECT_FALSE(loadedPage.partitionBox(1, partition).isEnabled()) << partition;
        EXPECT_FALSE(loadedPage.partitionBox(1, partition).isChecked()) << partition;
    }

    WorkingCopy edited = withBytes(kLargePanel, {{564, 0x03}, {8944, 0xFF}});
    PgmGridPage page(largePanelPgmGrid(), edited, edited);
    page.load();
    ASSERT_TRUE(page.partitionBox(1, 4).isEnabled());
    ASSERT_TRUE(page.partitionBox(1, 4).isChecked());
    PgmGridTableModel& grid = page.grid();
    // Choosing the event-reporting text in the cell has the same effect as loading function 4.
    ASSERT_TRUE(grid.setData(grid.index(0, kFunction), shownText("[Reportagem de eventos]"), Qt::EditRole));
    for (int partition = 0; partition < kLargePanelPgmPartitions; ++partition) {
        EXPECT_FALSE(page.partitionBox(1, partition).isEnabled()) << partition;
        EXPECT_FALSE(page.partitionBox(1, partition).isChecked()) << partition;
    }
    ASSERT_TRUE(grid.setData(grid.index(0, kFunction), shownText("[Ativação do sistema]"), Qt::EditRole));
    EXPECT_TRUE(page.partitionBox(1, 0).isEnabled());
    // Moving away from it enables the boxes again, but the ticks that were dropped do not come
    // back.
    EXPECT_FALSE(page.partitionBox(1, 0).isChecked());
}

TEST(PgmLargePanelPage, editedCellsAndPartitions_saveTheirBytesAndAreMarked) {
    const WorkingCopy reference = withBytes(kLargePanel, {{564, 0x12}, {8944, 0x01}, {8682, 3}, {565, 2}});
    WorkingCopy copy = reference;
    PgmGridPage page(largePanelPgmGrid(), copy, reference);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    PgmGridTableModel& grid = page.grid();

    // setData takes either the shown text or the position in the choice list; 9 picks output 18's
    // function 9.
    ASSERT_TRUE(grid.setData(grid.index(1, kMode), shownText("[Pulso 5 segundos]"), Qt::EditRole));
    ASSERT_TRUE(grid.setData(grid.index(17, kFunction), 9, Qt::EditRole)); // the tenth choice
    // Telephone line cut is no choice for output 1, so the edit is refused and sends no change.
    // The three changes counted are the two accepted cells and the click.
    EXPECT_FALSE(
        grid.setData(grid.index(0, kFunction), shownText("[Corte da linha telefônica]"), Qt::EditRole));
    page.partitionBox(1, 7).click();
    EXPECT_EQ(changed.count(), 3);
    page.save();

    const QByteArray image = copy.rebuildImage(0);
    EXPECT_EQ(at(image, 564), 0x12);
    // Output 2's mode goes to both 565 and 8613, output 1's byte 564 stays 0x12, and ticking H
    // makes 8944 0x81.
    EXPECT_EQ(at(image, 565), 5);
    EXPECT_EQ(at(image, 8613), 5);
    EXPECT_EQ(at(image, 8682), 3);
    EXPECT_EQ(at(image, 8700), 9);
    EXPECT_EQ(at(image, 8631), 0);
    EXPECT_EQ(at(image, 8944), 0x81);

    // Only the two edited cells and partition H differ from the reference, so only they are drawn
    // red.
    page.setMarking(true);
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column) {
            const bool differs = (row == 1 && column == kMode) || (row == 17 && column == kFunction);
            EXPECT_EQ(cellColour(grid, row, column), differs ? kMarkedRed : kUnmarkedBlue)
                << row << " " << column;
        }
    EXPECT_EQ(controlColour(page.partitionBox(1, 7)), kMarkedRed);
    EXPECT_EQ(controlColour(page.partitionBox(1, 0)), kUnmarkedBlue);
}

TEST(PgmLargePanelPage, readOnly_refusesEdits) {
    WorkingCopy copy = withBytes(kLargePanel, {{564, 0x02}});
    PgmGridPage page(largePanelPgmGrid(), copy, copy);
    page.load();
    // isEnabledTo looks only at the chain of parents up to the page, so the check holds even
    // though the page was never shown.
    page.setReadOnly();
    PgmGridTableModel& grid = page.grid();
    EXPECT_FALSE(grid.setData(grid.index(0, kFunction), 0, Qt::EditRole));
    EXPECT_FALSE(grid.flags(grid.index(0, kMode)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(page.partitionBox(1, 0).isEnabledTo(&page));
}

} // namespace
} // namespace vxp::editor
