/*
 * Tests the event code helpers and EventCodesPage. The free functions turn a code number into a
 * title and an image address, and convert a code between hexadecimal cell text and a byte. The
 * page loads one code byte per row from a WorkingCopy into EventCodeTableModel, accepts edits
 * through setData, writes them back on save, and colours cells that differ from a reference.
 * storedCodes gives every code a distinct byte, its own number, so a misplaced write shows up when
 * whole copies are compared.
 */
#include "control_colour.h"
#include "editor/event_codes/event_codes_page.h"
#include "shown_text.h"

#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// Grouped events carry the bracketed title plus a two-digit number within the group: code 32 is 32
// of the first group and code 33 is 01 of the next. Single events have only the bracketed title,
// and codes 0 and 188 give empty text. Expected texts go through shownText before the comparison.
TEST(EventCodes, rowTitles_numberTheGroupsAndNameTheSingleEvents) {
    const struct {
        int code;
        const char* title;
    } cases[]{
        {1, "[Ativação pelo usuário] 01"},
        {32, "[Ativação pelo usuário] 32"},
        {33, "[Desativação pelo usuário] 01"},
        {82, "[Restauração zona] 18"},
        {83, "[Disparo zona] 01"},
        {116, "[Abertura tamper/curto zona] 08"},
        {124, "[Fechamento problema receptor] 04"},
        {125, "[Fechamento problema cerca-elétrica]"},
        {134, "[Abertura problema cerca-elétrica]"},
        {152, "[Bypass zona] 18"},
        {153, "[Alimentação AC recuperada]"},
        {155, "[Bateria ausente  ou invertida cessada]"},
        {170, "[Ativação rápida]"},
        {187, "[Reset de data e hora]"},
    };
    for (const auto& c : cases) {
        const QString expected = shownText(c.title);
        EXPECT_EQ(eventCodeTitle(c.code), expected) << c.code;
    }
    EXPECT_TRUE(eventCodeTitle(188).isEmpty());
    EXPECT_TRUE(eventCodeTitle(0).isEmpty());
}

// Empty text counts as 0, one or two hex digits of either case are accepted, and a non-hex
// character or a third digit gives nullopt. Addresses hold one byte per code from 5888, so code
// 188 sits at 5888 + 187 = 6075.
TEST(EventCodes, cellText_readsAsHexadecimalAndEmptyAsZero) {
    const struct {
        const char* text;
        std::optional<std::uint8_t> code;
    } cases[]{{"", 0x00},  {"0B", 0x0B},         {"ff", 0xFF},
              {"7", 0x07}, {"1G", std::nullopt}, {"123", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(eventCodeFromText(QString::fromUtf8(c.text)), c.code) << c.text;
    EXPECT_EQ(eventCodeText(0x0B), QStringLiteral("0B"));
    EXPECT_EQ(eventCodeAddress(1), 5888);
    EXPECT_EQ(eventCodeAddress(188), 6075);
}

// The byte for code n is n itself, for n from 1 through kEventCodeCount.
WorkingCopy storedCodes() {
    WorkingCopy copy(24, 0x10);
    for (int code = 1; code <= kEventCodeCount; ++code)
        copy.setByte(eventCodeAddress(code), static_cast<std::uint8_t>(code));
    return copy;
}

// Row r holds code r + 1, so row 10 shows code 11 as 0B. Of the four edits, G1 is refused and row
// 2 keeps its stored 0x03, so only three changed signals fire. Empty text saves 0x00 and ab is
// shown as AB. After saving, the copy must equal storedCodes with those bytes, and code 188 keeps
// its stored 188.
TEST(EventCodesPage, editedCells_saveTheirCodesAndLeaveCode188) {
    WorkingCopy copy = storedCodes();
    const WorkingCopy reference = copy;
    EventCodesPage page(copy, reference);
    QSignalSpy changed(&page, &EventCodesPage::changed);
    page.load();
    EventCodeTableModel& grid = page.grid();
    ASSERT_EQ(grid.rowCount(), kShownEventCodes);
    EXPECT_EQ(grid.data(grid.index(10, EventCodeTableModel::CodeColumn), Qt::DisplayRole),
              QStringLiteral("0B"));
    EXPECT_FALSE(grid.flags(grid.index(0, EventCodeTableModel::EventColumn)).testFlag(Qt::ItemIsSelectable));
    EXPECT_EQ(changed.count(), 0);

    const struct {
        int row;
        const char* typed;
        bool accepted;
        std::uint8_t saved;
    } edits[]{{0, "", true, 0x00}, {1, "ab", true, 0xAB}, {2, "G1", false, 0x03}, {186, "7", true, 0x07}};
    for (const auto& e : edits)
        EXPECT_EQ(grid.setData(grid.index(e.row, EventCodeTableModel::CodeColumn), QString::fromUtf8(e.typed),
                               Qt::EditRole),
                  e.accepted)
            << e.row;
    EXPECT_EQ(grid.data(grid.index(1, EventCodeTableModel::CodeColumn), Qt::DisplayRole),
              QStringLiteral("AB"));
    EXPECT_EQ(changed.count(), 3);
    page.save();

    WorkingCopy expected = storedCodes();
    for (const auto& e : edits)
        expected.setByte(eventCodeAddress(e.row + 1), e.saved);
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(copy.byte(eventCodeAddress(188)), 188);
}

// Code 5 is row 4, so only that cell turns red and row 5 stays blue. Switching marking off turns
// it blue again without reloading.
TEST(EventCodesPage, marking_drawsDifferingCodesRed) {
    const WorkingCopy reference = storedCodes();
    WorkingCopy copy = reference;
    copy.setByte(eventCodeAddress(5), 0x99);
    EventCodesPage page(copy, reference);
    page.load();
    page.setMarking(true);
    const auto colour = [&](int row) {
        return page.grid()
            .data(page.grid().index(row, EventCodeTableModel::CodeColumn), Qt::ForegroundRole)
            .value<QColor>();
    };
    EXPECT_EQ(colour(4), kMarkedRed);
    EXPECT_EQ(colour(5), kUnmarkedBlue);
    page.setMarking(false);
    EXPECT_EQ(colour(4), kUnmarkedBlue);
}

// Edits are refused at three levels: the cell flags, setData itself, and the view's edit triggers.
TEST(EventCodesPage, readOnly_refusesEdits) {
    WorkingCopy copy = storedCodes();
    EventCodesPage page(copy, copy);
    page.load();
    page.setReadOnly();
    const QModelIndex cell = page.grid().index(0, EventCodeTableModel::CodeColumn);
    EXPECT_FALSE(page.grid().flags(cell).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(page.grid().setData(cell, QStringLiteral("11"), Qt::EditRole));
    EXPECT_EQ(page.gridView().editTriggers(), QAbstractItemView::NoEditTriggers);
}

} // namespace
} // namespace vxp::editor
