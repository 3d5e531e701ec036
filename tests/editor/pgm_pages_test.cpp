/*
 * Tests three kinds of output page, each holding a working copy and a reference copy. PgmPage
 * shows each output's byte as event buttons for the low nibble and mode buttons for the high
 * nibble. PgmGridPage with pgm19Grid shows rows PGM1 to PGM19 as event and mode cells plus
 * partition boxes. UserPgmPage and PgmBlockPage show check grids in which each cell is one bit.
 * For each, the tests check that load shows stored bytes without reporting a change, that edits
 * report changes and save the right bytes, that setMarking draws what differs from the reference
 * in red, and that setReadOnly refuses edits.
 */
#include "control_colour.h"
#include "editor/pgm/pgm_page.h"
#include "editor/pgm_grid/pgm_grid_page.h"
#include "editor/pgm_map/pgm_map_page.h"
#include "pgm_copies.h"
#include "shown_text.h"

#include <QCheckBox>
#include <QColor>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vxp::editor {
namespace {

QColor cellColour(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::ForegroundRole).value<QColor>();
}

QString cellText(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

Qt::CheckState cellCheck(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::CheckStateRole).value<Qt::CheckState>();
}

// Every cell red exactly at (row, column), dark blue elsewhere.
void expectOnlyRed(const QAbstractItemModel& model, int redRow, int redColumn) {
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            EXPECT_EQ(cellColour(model, r, c), r == redRow && c == redColumn ? kMarkedRed : kUnmarkedBlue)
                << "row " << r << " column " << c;
}

// The PGM page ---------------------------------------------------------------

int tickedEvent(PgmPage& page, int output) {
    // Gives -1 when no event button is ticked, as happens for a nibble that has no button.
    for (int event = 0; event < kNibbleEventCount; ++event)
        if (page.eventButton(output, event).isChecked()) return event;
    return -1;
}

int tickedMode(PgmPage& page, int output) {
    for (int mode = 0; mode < kModeCount; ++mode)
        if (page.modeButton(output, mode).isChecked()) return mode;
    return -1;
}

// Bytes 564 and 565 hold the same stored byte, so every output shows the same ticks. 0xAD has
// event 13 but mode 10, which has no button, so save writes 0x0D. 0xFE ticks nothing and saves 0.
TEST(PgmPageWidget, storedBytes_tickTheirNibblesAndSaveBackLimited) {
    const struct {
        int stored;
        int event;
        int mode;
        int saved;
    } cases[]{
        {0x93, 3, 9, 0x93},
        {0x2C, 12, 2, 0x2C},
        {0xAD, 13, -1, 0x0D},
        {0xFE, -1, -1, 0x00},
    };
    for (const auto& c : cases) {
        WorkingCopy copy = withBytes(24, {{564, c.stored}, {565, c.stored}, {566, 0x77}});
        PgmPage page(copy, copy);
        QSignalSpy changed(&page, &ConfigurationPage::changed);
        page.load();
        EXPECT_EQ(changed.count(), 0);
        for (int output = 1; output <= kPgmPageOutputs; ++output) {
            EXPECT_EQ(tickedEvent(page, output), c.event) << c.stored;
            EXPECT_EQ(tickedMode(page, output), c.mode) << c.stored;
        }
        page.save();
        EXPECT_EQ(copy.byte(564), c.saved) << c.stored;
        EXPECT_EQ(copy.byte(565), c.saved) << c.stored;
        // 566 lies past the page's outputs and must keep its 0x77.
        EXPECT_EQ(copy.byte(566), 0x77) << c.stored;
    }
}

// On model 52, event 13 can be chosen. Output 2's byte 0x21 becomes 0x0D (event 13, mode 0), while
// output 1's 0x93 is left alone.
TEST(PgmPageWidget, clickedButtons_changeOnlyTheirOutput) {
    WorkingCopy copy = withBytes(52, {{564, 0x93}, {565, 0x21}});
    PgmPage page(copy, copy);
    page.load();
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    ASSERT_TRUE(page.eventButton(2, 13).isEnabled());
    page.eventButton(2, 13).click();
    page.modeButton(2, 0).click();
    EXPECT_EQ(changed.count(), 2);
    page.save();
    EXPECT_EQ(copy.byte(564), 0x93);
    EXPECT_EQ(copy.byte(565), 0x0D);
}

// The model code given to the copy sets the captions and which events can be picked. Model 48
// cannot pick event 13, and model 97 cannot pick event 0 or output 2's event 6.
TEST(PgmPageWidget, modelOfTheCopy_setsCaptionsAndChoosableEvents) {
    const QString disabledText = shownText("[Desabilitada]");
    const QString sirenTime = shownText("[Pelo tempo de sirene]");
    const QString telephoneOnly = shownText("[Somente por telefone]");
    WorkingCopy disabled(48, 0x50);
    PgmPage first(disabled, disabled);
    first.load();
    EXPECT_EQ(first.eventButton(2, 0).text(), disabledText);
    EXPECT_EQ(first.modeButton(1, 9).text(), sirenTime);
    EXPECT_FALSE(first.eventButton(1, 13).isEnabled());

    WorkingCopy noTelephone(97, 0x50);
    PgmPage second(noTelephone, noTelephone);
    second.load();
    EXPECT_EQ(second.eventButton(1, 0).text(), telephoneOnly);
    EXPECT_FALSE(second.eventButton(1, 0).isEnabled());
    EXPECT_FALSE(second.eventButton(2, 6).isEnabled());
    EXPECT_TRUE(second.eventButton(2, 7).isEnabled());
}

// 0x93 and 0x94 differ only in the event nibble, so output 1's event buttons turn red, including
// button 0, which is not ticked. Its mode buttons and output 2 stay blue.
TEST(PgmPageWidget, differingEventNibble_marksOnlyThatOutputsEvents) {
    const WorkingCopy reference = withBytes(24, {{564, 0x93}, {565, 0x21}});
    WorkingCopy copy = withBytes(24, {{564, 0x94}, {565, 0x21}});
    PgmPage page(copy, reference);
    page.load();
    page.setMarking(true);
    EXPECT_EQ(controlColour(page.eventButton(1, 0)), kMarkedRed);
    EXPECT_EQ(controlColour(page.modeButton(1, 9)), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.eventButton(2, 1)), kUnmarkedBlue);
    page.setMarking(false);
    EXPECT_EQ(controlColour(page.eventButton(1, 0)), kUnmarkedBlue);
}

TEST(PgmPageWidget, readOnly_refusesClicks) {
    WorkingCopy copy = withBytes(24, {{564, 0x93}});
    PgmPage page(copy, copy);
    page.load();
    page.setReadOnly();
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    // The click neither sends a change nor moves the tick off event 3.
    page.eventButton(1, 5).click();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(tickedEvent(page, 1), 3);
}

// The PGM19 page -------------------------------------------------------------

constexpr int kEvent = PgmGridTableModel::EventColumn;
constexpr int kMode = PgmGridTableModel::ModeColumn;

const Bytes kPgm19Bytes{
    {564, 0x12}, {8944, 0x05}, // output 1: arming, pulse 1 s, partitions A and C
    {565, 0x34}, {8945, 0xFF}, // output 2: event reporting, partitions ticked though unused
    {570, 9},    {8685, 70},   // output 7: triggered by partition B, siren time
    {573, 4},    {8688, 200},  // output 10: an event without a text
};

// From output 3 on, an output's event and mode have bytes of their own: row 6 shows event 70 from
// 8685 and mode 9 from 570, and row 9 shows mode 4 from 573 with event 200, which has no text.
TEST(Pgm19PageWidget, load_showsRowsAndPartitionsAsStored) {
    WorkingCopy copy = withBytes(65, kPgm19Bytes);
    PgmGridPage page(pgm19Grid(), copy, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    EXPECT_EQ(changed.count(), 0);
    const PgmGridTableModel& grid = page.grid();
    const struct {
        int row;
        int column;
        const char* text;
    } cells[]{
        {0, 0, "[PGM]1"},
        {18, 0, "[PGM]19"},
        {0, kEvent, "[Ativação do sistema]"},
        {0, kMode, "[Pulso 1 segundo]"},
        {1, kEvent, "[Reportagem de eventos]"},
        {6, kEvent, "[Acionamento no disparo da partição B]"},
        {6, kMode, "[Pelo tempo de sirene]"},
        {9, kEvent, ""},
        {9, kMode, "[Pulso 4 segundos]"},
    };
    const QString sirenTime = shownText("[Pelo tempo de sirene]");
    const QString eventTitle = shownText("[Evento]");
    for (const auto& c : cells) {
        const QString expected = shownText(c.text);
        EXPECT_EQ(cellText(grid, c.row, c.column), expected) << c.row << "/" << c.column;
    }
    // While row 6's event is a partition trigger, its mode list holds siren time only.
    EXPECT_EQ(grid.data(grid.index(6, kMode), PgmGridTableModel::kChoicesRole).toStringList(),
              QStringList{sirenTime});
    EXPECT_EQ(grid.headerData(kEvent, Qt::Horizontal, Qt::DisplayRole).toString(), eventTitle);

    // 8944 = 0x05 ticks A and C. Output 2's boxes show 8945's ticks but stay disabled while its
    // event is event reporting.
    const bool ticked[2][kArmingPartitions]{{true, false, true, false}, {true, true, true, true}};
    for (int output = 1; output <= 2; ++output)
        for (int partition = 0; partition < kArmingPartitions; ++partition) {
            EXPECT_EQ(page.partitionBox(output, partition).isChecked(), ticked[output - 1][partition]);
            EXPECT_EQ(page.partitionBox(output, partition).isEnabled(), output == 1);
        }
}

TEST(Pgm19PageWidget, editedCells_followTheRowRulesAndSave) {
    const QString onOff = shownText("[Liga / Desliga]");
    WorkingCopy copy = withBytes(65, kPgm19Bytes);
    PgmGridPage page(pgm19Grid(), copy, copy);
    page.load();
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    PgmGridTableModel& grid = page.grid();

    ASSERT_TRUE(
        grid.setData(grid.index(6, kEvent), shownText("[Acionamento no disparo da zona] 05"), Qt::EditRole));
    // Changing the event to a zone trigger replaces siren time with on/off, and a later attempt to
    // pick siren time is refused.
    EXPECT_EQ(cellText(grid, 6, kMode), onOff);
    ASSERT_TRUE(grid.setData(grid.index(6, kMode), 3, Qt::EditRole)); // "Pulso 3 segundos"
    EXPECT_FALSE(grid.setData(grid.index(6, kMode), shownText("[Pelo tempo de sirene]"), Qt::EditRole));

    ASSERT_TRUE(grid.setData(grid.index(1, kEvent), 3, Qt::EditRole)); // "Desativação do sistema"
    EXPECT_TRUE(page.partitionBox(2, 3).isEnabled());
    ASSERT_TRUE(grid.setData(grid.index(1, kEvent), shownText("[Reportagem de eventos]"), Qt::EditRole));
    // Going back to event reporting disables and unticks output 2's boxes. Only the four box bits
    // are cleared, so 8945 becomes 0xF0.
    EXPECT_FALSE(page.partitionBox(2, 0).isEnabled());
    EXPECT_FALSE(page.partitionBox(2, 0).isChecked());
    ASSERT_TRUE(
        grid.setData(grid.index(2, kEvent), shownText("[Operar no modo sirene – Partição D]"), Qt::EditRole));
    // The count is at least three, because an event edit may also change the mode cell.
    EXPECT_GE(changed.count(), 3);

    page.save();
    // Output 3's choice writes 0x0D to 566, output 7 saves mode 3 at 570 and event 5 at 8685, and
    // output 10's textless event 200 is saved as 0.
    const Bytes expected{
        {564, 0x12}, {8944, 0x05}, {565, 0x34}, {8945, 0xF0}, {566, 0x0D},
        {570, 3},    {8685, 5},    {573, 4},    {8688, 0},
    };
    for (const auto& [address, value] : expected)
        EXPECT_EQ(copy.byte(address), value) << address;
    const QByteArray image = copy.rebuildImage();
    // The rebuilt image repeats the sixteen bytes from 567 at 8613 onward.
    EXPECT_EQ(image.mid(567, 16), image.mid(8613, 16));
}

// Only 8685 and 8944 differ: row 6's event is the one red cell, and the partition byte (0x05
// against 0x01) differs in bit 2.
TEST(Pgm19PageWidget, differingCellAndPartitionByte_areMarkedRed) {
    const WorkingCopy reference = withBytes(65, kPgm19Bytes);
    Bytes changedBytes = kPgm19Bytes;
    changedBytes.push_back({8685, 71});
    changedBytes.push_back({8944, 0x01});
    WorkingCopy copy = withBytes(65, changedBytes);
    PgmGridPage page(pgm19Grid(), copy, reference);
    page.load();
    page.setMarking(true);
    expectOnlyRed(page.grid(), 6, kEvent);
    EXPECT_EQ(controlColour(page.partitionBox(1, 0)), kMarkedRed);
    EXPECT_EQ(controlColour(page.partitionBox(1, 1)), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.partitionBox(1, 2)), kMarkedRed);
    EXPECT_EQ(controlColour(page.partitionBox(2, 0)), kUnmarkedBlue);
}

TEST(Pgm19PageWidget, readOnly_refusesEdits) {
    WorkingCopy copy = withBytes(65, kPgm19Bytes);
    PgmGridPage page(pgm19Grid(), copy, copy);
    page.load();
    page.setReadOnly();
    PgmGridTableModel& grid = page.grid();
    EXPECT_FALSE(grid.flags(grid.index(0, kEvent)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(grid.setData(grid.index(0, kEvent), 1, Qt::EditRole));
    EXPECT_FALSE(page.partitionBox(1, 0).isEnabled());
}

// The check grids ------------------------------------------------------------

struct MapPageCase {
    const char* name;
    std::function<std::unique_ptr<PgmMapPage>(WorkingCopy&, const WorkingCopy&)> create;
    int rows;
    int columns;
    std::vector<std::pair<int, const char*>> columnTitles;
    std::vector<std::pair<int, const char*>> rowTitles;
    int firstMemberRow; // grid row of member 1
    int map;            // the edited cell's column
    int member;
    int address; // its byte
    int bit;
};

// Each map keeps eight bytes, one bit per member. For users, map m starts at 8776 + 8 * (m - 1),
// so member 60 of map 19 is byte 8776 + 144 + 7, bit 3 ((60 - 1) / 8 = 7, (60 - 1) % 8 = 3).
// Blocks start at 8699, so member 64 of block 8 is byte 8762, bit 7.
const MapPageCase kMapPages[]{
    {"users",
     [](WorkingCopy& copy, const WorkingCopy& reference) {
         return std::make_unique<UserPgmPage>(copy, reference);
     },
     61,
     20,
     {{0, "[Usuário]"}, {1, "01"}, {19, "19"}},
     {{0, "[Master]"}, {1, "01"}, {60, "60"}},
     1,
     19,
     60,
     8776 + 8 * 18 + 7,
     3},
    {"blocks",
     [](WorkingCopy& copy, const WorkingCopy& reference) {
         return std::make_unique<PgmBlockPage>(copy, reference);
     },
     64,
     9,
     {{0, "[Zonas]"}, {1, "[Bloco] 1"}, {8, "[Bloco] 8"}},
     {{0, "[Zona] 1"}, {63, "[Zona] 64"}},
     0,
     8,
     64,
     8699 + 8 * 7 + 7,
     7},
};

// Only the case's bit is set, so its cell must be checked and the cell one row up unchecked.
TEST(PgmMapPageWidget, grids_showTitlesAndStoredBits) {
    for (const MapPageCase& c : kMapPages) {
        WorkingCopy copy = withBytes(65, {{c.address, 1 << c.bit}});
        auto page = c.create(copy, copy);
        page->load();
        const PgmMapTableModel& grid = page->grid();
        EXPECT_EQ(grid.rowCount(), c.rows) << c.name;
        EXPECT_EQ(grid.columnCount(), c.columns) << c.name;
        for (const auto& [column, title] : c.columnTitles) {
            const QString expected = shownText(title);
            EXPECT_EQ(grid.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), expected)
                << c.name;
        }
        for (const auto& [row, title] : c.rowTitles) {
            const QString expected = shownText(title);
            EXPECT_EQ(cellText(grid, row, 0), expected) << c.name;
        }
        const int row = c.firstMemberRow + c.member - 1;
        EXPECT_EQ(cellCheck(grid, row, c.map), Qt::Checked) << c.name;
        EXPECT_EQ(cellCheck(grid, row - 1, c.map), Qt::Unchecked) << c.name;
    }
}

// Row 0, the master, shows every column checked, is not user-checkable, and refuses both an
// edit-role write and a check-state write.
TEST(PgmMapPageWidget, fixedMasterRow_isAlwaysOnAndLocked) {
    WorkingCopy copy(65, 0x50);
    UserPgmPage page(copy, copy);
    page.load();
    PgmMapTableModel& grid = page.grid();
    for (int column = 1; column < grid.columnCount(); ++column) {
        EXPECT_EQ(cellCheck(grid, 0, column), Qt::Checked);
        EXPECT_FALSE(grid.flags(grid.index(0, column)).testFlag(Qt::ItemIsUserCheckable));
        EXPECT_FALSE(grid.setData(grid.index(0, column), false, Qt::EditRole));
        EXPECT_FALSE(grid.setData(grid.index(0, column), Qt::Unchecked, Qt::CheckStateRole));
    }
}

TEST(PgmMapPageWidget, toggledCell_savesItsBitAndKeepsTheOthers) {
    for (const MapPageCase& c : kMapPages) {
        // Every other bit of the byte set: bits without a row must survive too.
        const int others = 0xFF & ~(1 << c.bit);
        WorkingCopy copy = withBytes(65, {{c.address, others}});
        auto page = c.create(copy, copy);
        page->load();
        QSignalSpy changed(page.get(), &ConfigurationPage::changed);
        PgmMapTableModel& grid = page->grid();
        EXPECT_TRUE(
            grid.setData(grid.index(c.firstMemberRow + c.member - 1, c.map), Qt::Checked, Qt::CheckStateRole))
            << c.name;
        EXPECT_EQ(changed.count(), 1) << c.name;
        page->save();
        // Every other bit was already set, so 0xFF shows that the toggle set only its own bit.
        EXPECT_EQ(copy.byte(c.address), 0xFF) << c.name;
    }
}

// The view's own check box handling: the space key flips the current cell.
TEST(PgmMapPageWidget, spaceKey_flipsTheCurrentCell) {
    for (const MapPageCase& c : kMapPages) {
        WorkingCopy copy(65, 0x50);
        auto page = c.create(copy, copy);
        page->load();
        // The page is shown so that the key press is delivered to the view.
        page->show();
        QTableView& view = page->gridView();
        const QModelIndex cell = page->grid().index(c.firstMemberRow + c.member - 1, c.map);
        view.setCurrentIndex(cell);
        QTest::keyClick(&view, Qt::Key_Space);
        EXPECT_EQ(cellCheck(page->grid(), cell.row(), cell.column()), Qt::Checked) << c.name;
        page->save();
        // The saved byte must hold exactly the flipped bit.
        EXPECT_EQ(copy.byte(c.address), 1 << c.bit) << c.name;
    }
}

// The reference is a fresh copy and the copy sets one bit, so only that cell turns red.
TEST(PgmMapPageWidget, differingBit_marksOnlyItsCell) {
    for (const MapPageCase& c : kMapPages) {
        const WorkingCopy reference(65, 0x50);
        WorkingCopy copy = withBytes(65, {{c.address, 1 << c.bit}});
        auto page = c.create(copy, reference);
        page->load();
        page->setMarking(true);
        expectOnlyRed(page->grid(), c.firstMemberRow + c.member - 1, c.map);
    }
}

TEST(PgmMapPageWidget, readOnly_refusesEdits) {
    for (const MapPageCase& c : kMapPages) {
        WorkingCopy copy(65, 0x50);
        auto page = c.create(copy, copy);
        page->load();
        page->setReadOnly();
        PgmMapTableModel& grid = page->grid();
        // The first member row in the first map column starts unchecked and must stay so after
        // both refused writes.
        const QModelIndex cell = grid.index(c.firstMemberRow, 1);
        EXPECT_FALSE(grid.flags(cell).testFlag(Qt::ItemIsUserCheckable)) << c.name;
        EXPECT_FALSE(grid.setData(cell, Qt::Checked, Qt::CheckStateRole)) << c.name;
        EXPECT_FALSE(grid.setData(cell, true, Qt::EditRole)) << c.name;
        EXPECT_EQ(cellCheck(grid, c.firstMemberRow, 1), Qt::Unchecked) << c.name;
    }
}

} // namespace
} // namespace vxp::editor
