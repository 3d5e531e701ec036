// "Geral 2" of the large panel (model 37): wiring, current, supervision and
// the event lists at the main family's addresses, with the main family's
// common event lists (no model branch of the lists applies to it).
#include "control_colour.h"
#include "editor/geral2/geral2_page.h"
#include "editor/geral2/geral2_settings.h"
#include "general_pages_support.h"
#include "large_panel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// One item of an event list: its list and index, the byte and bit it must be stored in, and its
// source text for lookup.
struct EventRow {
    EventList list;
    int item;
    int address;
    int bit;
    const char* text;
};

class Geral2LargePanelEvents : public ::testing::TestWithParam<EventRow> {};

// The text is looked up through expectedText before eventItems runs, so the comparison does not
// depend on which call makes the first lookup.
TEST_P(Geral2LargePanelEvents, item_isStoredInItsBit) {
    const EventRow& r = GetParam();
    const QString expected = expectedText(r.text);
    const std::vector<EventItem> items = eventItems(r.list, kLargePanel, 0x20);
    // Stops the test before indexing past a list shorter than the row expects.
    ASSERT_LT(r.item, static_cast<int>(items.size()));
    const EventItem& item = items[static_cast<std::size_t>(r.item)];
    EXPECT_EQ(item.text, expected);
    EXPECT_EQ(item.storage, (EventBit{r.address, r.bit}));
    EXPECT_EQ(item.lock, EventItem::Lock::None);
}

// Opening items 0..40 run from 685 bit 0 to 690 bit 4, with item 40 (Toque de porteiro) at the
// same place as on model 8. Closing item 24 sits at 696 bit 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, Geral2LargePanelEvents,
    ::testing::Values(EventRow{EventList::Opening, 0, 685, 0, "(1 401) - Desativação pelo usuário"},
                      EventRow{EventList::Opening, 18, 687, 2, "(1 351) - Falha na linha telefônica"},
                      EventRow{EventList::Opening, 39, 689, 7, "(1 625) - Data e hora foram reiniciadas"},
                      EventRow{EventList::Opening, 40, 690, 4, "(1 322) - Toque de porteiro"},
                      EventRow{EventList::Closing, 0, 693, 0, "(3 401) - Ativação pelo usuário"},
                      EventRow{EventList::Closing, 24, 696, 0, "(3 110) - Restauração de incêndio"}));

// These lengths, 41 and 25, equal those of model 8 on firmware 0x50.
TEST(Geral2LargePanel, lists_haveTheCommonItemsOnly) {
    EXPECT_EQ(eventItems(EventList::Opening, kLargePanel, 0x20).size(), 41U);
    EXPECT_EQ(eventItems(EventList::Closing, kLargePanel, 0x20).size(), 25U);
}

// Wiring 553 (panel digit), current 704, supervision 8679: shown from the
// copy, chosen by the operator, saved, marked.
TEST(Geral2LargePanel, choicesAndEvents_roundTripThroughTheControls) {
    // Wiring 0x0A is expected to show as button 0, current 2 and supervision 3 as those buttons,
    // and opening item 0 as clear.
    const WorkingCopy reference =
        copyWith(kLargePanel, 0x20, {{553, 0x0A}, {704, 2}, {8679, 3}, {685, 0x00}});
    WorkingCopy copy = reference;
    Geral2Page page(copy, reference);
    page.setMarking(true);
    page.load();
    EXPECT_TRUE(page.wiringButtons().button(0)->isChecked());
    EXPECT_TRUE(page.currentGroup().isEnabled());
    EXPECT_TRUE(page.currentButtons().button(2)->isChecked());
    EXPECT_TRUE(page.supervisionGroup().isEnabled());
    EXPECT_TRUE(page.supervisionButtons().button(3)->isChecked());
    EXPECT_TRUE(page.openingList().isEnabled());

    QSignalSpy changed(&page, &ConfigurationPage::changed);
    // Four edits are made, and each must emit exactly one changed signal, as EXPECT_EQ requires.
    operatorClicks(*page.wiringButtons().button(5));
    operatorClicks(*page.currentButtons().button(3));
    operatorClicks(*page.supervisionButtons().button(5));
    page.openingList().item(0)->setCheckState(Qt::Checked);
    page.save();
    page.loadColours();
    EXPECT_EQ(changed.count(), 4);
    // Picking wiring button 5 saves 0x05. Current 3 and supervision 5 are saved as their button
    // ids.
    EXPECT_EQ(copy.byte(553), 0x05);
    EXPECT_EQ(copy.byte(704), 3);
    EXPECT_EQ(copy.byte(8679), 5);
    // Only bit 0 of 685 is checked; the page writes the other bits by their items' own rules.
    EXPECT_EQ(copy.byte(685) & 0x01, 0x01);
    // Current button 0 was never picked, yet it turns red once 704 differs (3 against 2).
    EXPECT_EQ(controlColour(*page.currentButtons().button(0)), kMarkedRed);
    // Opening item 0 differs from the reference and is red, while item 3 is unchanged and blue.
    EXPECT_EQ(page.openingList().item(0)->foreground().color(), kMarkedRed);
    EXPECT_EQ(page.openingList().item(3)->foreground().color(), kUnmarkedBlue);
}

// A main-family model without current and supervision keeps both locked.
TEST(Geral2LargePanel, mainFamilyModel_gainsNoCurrentNorSupervision) {
    // 704 and 8679 hold 2 and 3, yet model 30 shows no button checked (-1) and both groups
    // disabled.
    WorkingCopy copy = copyWith(30, 0x20, {{704, 2}, {8679, 3}});
    Geral2Page page(copy, copy);
    page.load();
    EXPECT_FALSE(page.currentGroup().isEnabled());
    EXPECT_EQ(page.currentButtons().checkedId(), -1);
    EXPECT_FALSE(page.supervisionGroup().isEnabled());
    EXPECT_EQ(page.supervisionButtons().checkedId(), -1);
}

} // namespace
} // namespace vxp::editor
