// The large panel's "PGM Programada" page: which pair of bytes each cell of
// the weekly grid edits, the times it refuses and how it marks changes.
#include "control_colour.h"
#include "editor/pgm_schedule/pgm_schedule_page.h"
#include "large_panel.h"
#include "shown_text.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace vxp::editor {
namespace {

// One message box the page asked for, kept so a test can check its caption and text.
struct Told {
    QString caption;
    QString text;
};

// Error boxes end up in the list instead of on the screen.
ui::MessageBoxes recordingBoxes(std::vector<Told>& told) {
    // The first callback records each error box, and the second answers false to every call. Both
    // capture the vector by reference, so the vector must outlive any page built with these boxes.
    return {[&told](QWidget*, const QString& caption, const QString& text, ui::MessageIcon) {
                told.push_back({caption, text});
            },
            [](QWidget*, const QString&, const QString&) { return false; }};
}

QTableView& gridOf(PgmSchedulePage& page) {
    // Finds the grid by its object name and dereferences the result without a check.
    return *page.findChild<QTableView*>(QStringLiteral("pgmSchedule"));
}

// Searches column 0 for the row whose shown title matches.
int rowTitled(const QAbstractItemModel& grid, const QString& title) {
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.index(row, 0).data().toString() == title) return row;
    // A missing row is a non-fatal failure that falls back to row 0, so the rest of the test still
    // runs and reports.
    ADD_FAILURE() << "no row " << title.toStdString();
    return 0;
}

// Matches on the horizontal header's display text, which for the time columns is two lines joined
// by a newline.
int columnTitled(const QAbstractItemModel& grid, const QString& title) {
    for (int column = 0; column < grid.columnCount(); ++column)
        if (grid.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == title) return column;
    ADD_FAILURE() << "no column " << title.toStdString();
    return 0;
}

// The cell under the row title and the two-line column header (day, then
// "Ativa" or "Desat.").
QModelIndex cell(const QAbstractItemModel& grid, const char* row, const char* day, const char* kind) {
    // Each key goes through shownText, so titles compare as the page shows them. For example,
    // "[Domingo]" and "[Ativa]" join into the header of column 1.
    return grid.index(rowTitled(grid, shownText(row)),
                      columnTitled(grid, shownText(day) + QLatin1Char('\n') + shownText(kind)));
}

// One grid cell named by its titles, with the address of the minute byte it edits.
struct Place {
    const char* row;
    const char* day;
    const char* kind;
    int address; // minute here, hour at the next address
};

// Row r (1..31), day d (Sunday 0): switch-on at 252824 + 14 (r - 1) + 2 d,
// switch-off at 253272 + 14 (r - 1) + 2 d.
// clang-format off
const Place kPlaces[]{
    {"[PGM]1[ do MPX ]01", "[Domingo]", "[Ativa]", 252824},
    {"[PGM]1[ do MPX ]01", "[Domingo]", "[Desat.]", 253272},
    {"[PGM]1[ do MPX ]01", "[Sábado]", "[Desat.]", 253272 + 12},
    {"[PGM]2[ do MPX ]01", "[Segunda]", "[Ativa]", 252824 + 14 + 2},
    {"[PGM]1[ do MPX ]02", "[Terça]", "[Desat.]", 253272 + 14 * 4 + 4},
    {"[PGM]4[ do MPX ]04", "[Sexta]", "[Desat.]", 253272 + 14 * 15 + 10},
    {"[PGM SF ]01", "[Quarta]", "[Ativa]", 252824 + 14 * 16 + 6},
    {"[PGM SF ]09", "[Quinta]", "[Desat.]", 253272 + 14 * 24 + 8},
    {"[PGM SF ]15", "[Sábado]", "[Ativa]", 253256},
    {"[PGM SF ]15", "[Sábado]", "[Desat.]", 253704},
};
// clang-format on

TEST(PgmSchedulePage, eachCell_showsAndSavesTheMinuteAndHourAtItsAddress) {
    // Each place gets a fresh copy and page, so no edit leaks into the next place. Worked example:
    // "[PGM SF ]15" is row 31 and Saturday is day 6, so switch-on is at 252824 + 14 * 30 + 12 =
    // 253256 and switch-off is 448 further on, at 253704.
    for (const Place& p : kPlaces) {
        const std::string name = std::string(p.row) + " " + p.day + " " + p.kind;
        WorkingCopy copy(kLargePanel, 0);
        // Minute 45 and hour 21 must read back as "21:45", with the hour first.
        copy.setByte(p.address, 45);
        copy.setByte(p.address + 1, 21);
        std::vector<Told> told;
        PgmSchedulePage page(copy, copy, recordingBoxes(told));
        page.load();
        QAbstractItemModel& grid = *gridOf(page).model();
        const QModelIndex at = cell(grid, p.row, p.day, p.kind);
        EXPECT_EQ(at.data().toString(), QStringLiteral("21:45")) << name;
        // "07:05" must land as minute 5 at the address and hour 7 in the byte after it.
        ASSERT_TRUE(grid.setData(at, QStringLiteral("07:05"), Qt::EditRole)) << name;
        page.save();
        // Checking the rebuilt image shows that the bytes reach the output, not only the copy's
        // own reading of them.
        const QByteArray image = copy.rebuildImage();
        EXPECT_EQ(static_cast<std::uint8_t>(image[p.address]), 5) << name;
        EXPECT_EQ(static_cast<std::uint8_t>(image[p.address + 1]), 7) << name;
        EXPECT_TRUE(told.empty()) << name;
    }
}

// Rows 0 to 15 are four outputs for each of four expanders, and rows 16 to 30 are the fifteen
// wireless outputs. Column 0 holds titles. Columns 1 to 14 pair switch-on and switch-off for each
// day from Sunday to Saturday.
TEST(PgmSchedulePage, grid_listsTheExpanderOutputsThenTheWirelessOnes) {
    WorkingCopy copy(kLargePanel, 0);
    PgmSchedulePage page(copy, copy);
    page.load();
    const QAbstractItemModel& grid = *gridOf(page).model();
    ASSERT_EQ(grid.rowCount(), 31);
    ASSERT_EQ(grid.columnCount(), 15);
    const struct {
        int row;
        const char* title;
    } rows[]{{0, "[PGM]1[ do MPX ]01"},  {3, "[PGM]4[ do MPX ]01"}, {4, "[PGM]1[ do MPX ]02"},
             {15, "[PGM]4[ do MPX ]04"}, {16, "[PGM SF ]01"},       {30, "[PGM SF ]15"}};
    for (const auto& r : rows)
        EXPECT_EQ(grid.index(r.row, 0).data().toString(), shownText(r.title)) << r.title;
    EXPECT_EQ(grid.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              shownText("[Domingo]") + QLatin1Char('\n') + shownText("[Ativa]"));
    EXPECT_EQ(grid.headerData(14, Qt::Horizontal, Qt::DisplayRole).toString(),
              shownText("[Sábado]") + QLatin1Char('\n') + shownText("[Desat.]"));
}

// Refused text still makes setData return true. The cell then shows "00:00", one "[Erro]" box
// names the typed text, column, day and output, and saving stores zeros over the starting 10:30.
// Blank forms such as "__:__" or ":" show empty and also store zeros, but raise no box.
TEST(PgmSchedulePage, typedText_isKeptAsATimeOrBlankOrRefusedWithTheErrorBox) {
    const struct {
        const char* typed;
        const char* shown;
        std::uint8_t minute;
        std::uint8_t hour;
        bool refused;
    } cases[]{
        {"23:59", "23:59", 59, 23, false}, {"00:00", "00:00", 0, 0, false},
        {"7:05", "07:05", 5, 7, false},    {"", "", 0, 0, false},
        {"__:__", "", 0, 0, false},        {":", "", 0, 0, false},
        {"24:00", "00:00", 0, 0, true},    {"12:60", "00:00", 0, 0, true},
        {"99:99", "00:00", 0, 0, true},    {"ab", "00:00", 0, 0, true},
    };
    // Row 17 is the first wireless output, hence 14 * 16. Saturday is day 6, hence 2 * 6.
    constexpr int kAddress = 252824 + 14 * 16 + 2 * 6; // "PGM SF 01", Saturday, switch-on
    for (const auto& c : cases) {
        WorkingCopy copy(kLargePanel, 0);
        copy.setByte(kAddress, 30);
        copy.setByte(kAddress + 1, 10);
        std::vector<Told> told;
        PgmSchedulePage page(copy, copy, recordingBoxes(told));
        page.load();
        QAbstractItemModel& grid = *gridOf(page).model();
        const QModelIndex at = cell(grid, "[PGM SF ]01", "[Sábado]", "[Ativa]");
        // The typed text goes in raw between the quotes, and only the fixed words go through
        // shownText.
        const QString message =
            shownText("[Horário] \"") + QString::fromUtf8(c.typed) +
            shownText("\" [é incorreto para coluna] [Ativa] [de] [Sábado] [para] [PGM SF ]01");
        EXPECT_TRUE(grid.setData(at, QString::fromUtf8(c.typed), Qt::EditRole)) << c.typed;
        // "7:05" is shown padded as "07:05".
        EXPECT_EQ(at.data().toString(), QString::fromUtf8(c.shown)) << c.typed;
        if (c.refused) {
            ASSERT_EQ(told.size(), 1U) << c.typed;
            EXPECT_EQ(told[0].caption, shownText("[Erro]")) << c.typed;
            EXPECT_EQ(told[0].text, message) << c.typed;
        } else {
            EXPECT_TRUE(told.empty()) << c.typed;
        }
        // Saving after each case shows the bytes the cell's value becomes, including blank and
        // refused input replacing the stored 30 and 10.
        page.save();
        EXPECT_EQ(copy.byte(kAddress), c.minute) << c.typed;
        EXPECT_EQ(copy.byte(kAddress + 1), c.hour) << c.typed;
    }
}

// A stored minute of 60 and hour of 25 load without a box and show as "25:60". Saving writes 0 and
// 0, because the pair is no time.
TEST(PgmSchedulePage, storedPairThatIsNoTime_isShownAsStoredAndSavedAsZero) {
    // Row 3 is the third output of the first expander (14 * 2), and Wednesday is day 3 (2 * 3).
    constexpr int kAddress = 253272 + 14 * 2 + 2 * 3; // "PGM3 do MPX 01", Wednesday, switch-off
    WorkingCopy copy(kLargePanel, 0);
    copy.setByte(kAddress, 60);
    copy.setByte(kAddress + 1, 25);
    PgmSchedulePage page(copy, copy);
    page.load();
    EXPECT_EQ(cell(*gridOf(page).model(), "[PGM]3[ do MPX ]01", "[Quarta]", "[Desat.]").data().toString(),
              QStringLiteral("25:60"));
    page.save();
    EXPECT_EQ(copy.byte(kAddress), 0);
    EXPECT_EQ(copy.byte(kAddress + 1), 0);
}

TEST(PgmSchedulePage, changed_isReportedForAnEditThatChangesTheCellOnly) {
    WorkingCopy copy(kLargePanel, 0);
    copy.setByte(252824, 15);
    copy.setByte(252825, 8);
    std::vector<Told> told;
    PgmSchedulePage page(copy, copy, recordingBoxes(told));
    // The spy is attached before load, so any emission during loading would be counted.
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    EXPECT_TRUE(changed.isEmpty());
    QAbstractItemModel& grid = *gridOf(page).model();
    const QModelIndex at = cell(grid, "[PGM]1[ do MPX ]01", "[Domingo]", "[Ativa]");
    // "08:15" matches the stored minute 15 and hour 8, so it is no change and emits nothing.
    grid.setData(at, QStringLiteral("08:15"), Qt::EditRole);
    EXPECT_TRUE(changed.isEmpty());
    grid.setData(at, QStringLiteral("08:16"), Qt::EditRole);
    EXPECT_EQ(changed.size(), 1);
    // A refused time still changes the cell from 08:16 to 00:00, and that counts as a change.
    grid.setData(at, QStringLiteral("24:00"), Qt::EditRole); // becomes 00:00
    EXPECT_EQ(changed.size(), 2);
}

TEST(PgmSchedulePage, typingIntoTheCell_throughItsMaskedEditorStoresTheTime) {
    // Zero-based index: the second output of the third expander.
    constexpr int kRow = 9; // "PGM2 do MPX 03"
    WorkingCopy copy(kLargePanel, 0);
    // This is the hour byte of Monday's switch-off (day 1 adds 2, and the hour adds 1). With
    // minute 0, that cell reads "12:00".
    copy.setByte(253272 + 14 * kRow + 3, 12);
    std::vector<Told> told;
    PgmSchedulePage page(copy, copy, recordingBoxes(told));
    // The page is shown so the view can open a real editor widget for a cell.
    page.resize(900, 500);
    page.show();
    page.load();
    QTableView& view = gridOf(page);
    const QModelIndex onMonday = cell(*view.model(), "[PGM]2[ do MPX ]03", "[Segunda]", "[Ativa]");
    const QModelIndex offMonday = cell(*view.model(), "[PGM]2[ do MPX ]03", "[Segunda]", "[Desat.]");
    // Opens the cell's editor, replaces its whole text with key presses and commits. The ASSERT
    // inside only leaves the lambda, not the test.
    const auto typeInto = [&](const QModelIndex& at, const char* keys) {
        view.setCurrentIndex(at);
        view.edit(at);
        auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(at));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(keys));
        // Without this commit, the typed text stays in the editor and never reaches the model.
        page.commitPendingEdit();
    };
    EXPECT_EQ(offMonday.data().toString(), QStringLiteral("12:00"));
    // The mask drops the letters, so the keys become 07:30.
    typeInto(onMonday, "x07y30"); // the mask takes digits only
    typeInto(offMonday, "2400");
    EXPECT_EQ(onMonday.data().toString(), QStringLiteral("07:30"));
    EXPECT_EQ(offMonday.data().toString(), QStringLiteral("00:00"));
    ASSERT_EQ(told.size(), 1U);
    // The box quotes the masked text with its colon, "24:00", not the four keys that were typed.
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("\"24:00\""))) << told[0].text.toStdString();
    page.save();
    EXPECT_EQ(copy.byte(252824 + 14 * kRow + 2), 30);
    EXPECT_EQ(copy.byte(252824 + 14 * kRow + 3), 7);
    EXPECT_EQ(copy.byte(253272 + 14 * kRow + 2), 0);
    EXPECT_EQ(copy.byte(253272 + 14 * kRow + 3), 0);
}

TEST(PgmSchedulePage, marking_drawsTheCellsWhosePairDiffersRed) {
    WorkingCopy reference(kLargePanel, 0);
    WorkingCopy copy(kLargePanel, 0);
    // Only the hour byte of the pair differs from the reference, and that is enough to mark the
    // cell.
    copy.setByte(253272 + 14 * 30 + 1, 1); // hour only: "PGM SF 15", Sunday, switch-off
    PgmSchedulePage page(copy, reference);
    page.load();
    const QAbstractItemModel& grid = *gridOf(page).model();
    const QModelIndex changedCell = cell(grid, "[PGM SF ]15", "[Domingo]", "[Desat.]");
    const QModelIndex sameCell = cell(grid, "[PGM SF ]15", "[Domingo]", "[Ativa]");
    // Until marking is switched on, even a differing cell is drawn in the unmarked blue.
    EXPECT_EQ(changedCell.data(Qt::ForegroundRole).value<QColor>(), kUnmarkedBlue);
    page.setMarking(true);
    EXPECT_EQ(changedCell.data(Qt::ForegroundRole).value<QColor>(), kMarkedRed);
    // The switch-on cell beside it has the same pair as the reference, so it stays blue.
    EXPECT_EQ(sameCell.data(Qt::ForegroundRole).value<QColor>(), kUnmarkedBlue);
}

TEST(PgmSchedulePage, readOnly_refusesEdits) {
    WorkingCopy copy(kLargePanel, 0);
    copy.setByte(252824, 10);
    PgmSchedulePage page(copy, copy);
    page.setReadOnly();
    page.load();
    QAbstractItemModel& grid = *gridOf(page).model();
    const QModelIndex at = cell(grid, "[PGM]1[ do MPX ]01", "[Domingo]", "[Ativa]");
    // The cell is not editable, and setData reports false, which leaves the loaded "00:10" (minute
    // 10, hour 0).
    EXPECT_FALSE(grid.flags(at).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(grid.setData(at, QStringLiteral("11:11"), Qt::EditRole));
    EXPECT_EQ(at.data().toString(), QStringLiteral("00:10"));
}

} // namespace
} // namespace vxp::editor
