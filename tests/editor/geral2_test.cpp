/*
 * Tests the Geral 2 page and its event-list helpers over main-family models. eventItems builds,
 * for a list, model and firmware, the items with their text, storage bit and lock, and
 * eventListsEnabled decides by model and firmware whether the lists can be edited. Geral2Page
 * loads wiring, current, supervision and the event lists from a WorkingCopy, saves them back, and
 * marks differences against a reference copy. Tables pin item positions, list lengths, the wiring
 * digit mapping, and when current and supervision apply. Other tests cover locked items written on
 * save, change signals, rebuilding after a firmware change, marking and read-only mode.
 */
#include "editor/geral2/geral2_page.h"
#include "editor/geral2/geral2_settings.h"
#include "general_pages_support.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

using Lock = EventItem::Lock;

// Storage is std::nullopt for an item that has no bit; lock says whether the item is held set,
// held clear or free.
struct EventCase {
    EventList list;
    catalog::ModelCode model;
    catalog::FirmwareByte firmware;
    int item;
    std::optional<EventBit> storage;
    Lock lock;
    const char* text;
};

class GeneralEventItems : public ::testing::TestWithParam<EventCase> {};

TEST_P(GeneralEventItems, itemOfModel_isStoredAndLockedAsListed) {
    const EventCase& c = GetParam();
    const QString expected = expectedText(c.text);
    const std::vector<EventItem> items = eventItems(c.list, c.model, c.firmware);
    ASSERT_LT(c.item, static_cast<int>(items.size()));
    const EventItem& item = items[static_cast<std::size_t>(c.item)];
    EXPECT_EQ(item.storage, c.storage);
    EXPECT_EQ(item.lock, c.lock);
    EXPECT_EQ(item.text, expected);
}

constexpr auto kOpen = EventList::Opening;
constexpr auto kClose = EventList::Closing;

// Model 52 inserts two items earlier in the opening list, moving Toque de porteiro from 40 (model
// 8) to 42. On model 65 with firmware 0x50, items 43 (opening) and 27 (closing) have no storage
// and are locked set.
INSTANTIATE_TEST_SUITE_P(
    Lists, GeneralEventItems,
    ::testing::Values(
        EventCase{kOpen, 8, 0x20, 0, EventBit{685, 0}, Lock::None, "(1 401) - Desativação pelo usuário"},
        EventCase{kOpen, 8, 0x20, 2, EventBit{685, 2}, Lock::AlwaysSet, "N/A"},
        EventCase{kOpen, 8, 0x20, 13, EventBit{686, 5}, Lock::None, "(1 301) - Falha na rede elétrica"},
        EventCase{kOpen, 8, 0x20, 40, EventBit{690, 4}, Lock::None, "(1 322) - Toque de porteiro"},
        EventCase{kOpen, 52, 0x20, 40, EventBit{690, 2}, Lock::None, "(1 147) - Falha da supervisão Smart"},
        EventCase{kOpen, 52, 0x20, 42, EventBit{690, 4}, Lock::None, "(1 322) - Toque de porteiro"},
        EventCase{kOpen, 65, 0x50, 43, std::nullopt, Lock::AlwaysSet, "N/A"},
        EventCase{kOpen, 65, 0x50, 45, EventBit{690, 7}, Lock::None, "(1 361) - Falha no Keep Alive da ETH"},
        EventCase{kOpen, 97, 0x20, 18, EventBit{687, 2}, Lock::AlwaysClear,
                  "(1 351) - Falha na linha telefônica"},
        EventCase{kClose, 8, 0x20, 24, EventBit{696, 0}, Lock::None, "(3 110) - Restauração de incêndio"},
        EventCase{kClose, 65, 0x20, 26, EventBit{698, 3}, Lock::None, "(3 422) - Desacionamento de PGM"},
        EventCase{kClose, 65, 0x50, 27, std::nullopt, Lock::AlwaysSet, "N/A"},
        EventCase{kClose, 65, 0x50, 30, EventBit{698, 7}, Lock::None,
                  "(3 361) - Restauração falha no Keep Alive da ETH"},
        EventCase{kClose, 97, 0x20, 18, EventBit{695, 2}, Lock::AlwaysClear,
                  "(3 351) - Restauração linha telefônica"}));

struct ListLengthCase {
    catalog::ModelCode model;
    catalog::FirmwareByte firmware;
    std::size_t opening, closing;
};

class GeneralEventListLength : public ::testing::TestWithParam<ListLengthCase> {};

TEST_P(GeneralEventListLength, modelAndFirmware_setTheListLengths) {
    const ListLengthCase& c = GetParam();
    EXPECT_EQ(eventItems(kOpen, c.model, c.firmware).size(), c.opening);
    EXPECT_EQ(eventItems(kClose, c.model, c.firmware).size(), c.closing);
}

// Model 65 goes from 43/27 items on firmware 0x4F to 46/31 on 0x50. Model 52 keeps 43/27 on 0x50,
// and model 8 keeps 41/25.
INSTANTIATE_TEST_SUITE_P(Models, GeneralEventListLength,
                         ::testing::Values(ListLengthCase{8, 0x50, 41, 25}, ListLengthCase{52, 0x50, 43, 27},
                                           ListLengthCase{65, 0x4F, 43, 27},
                                           ListLengthCase{65, 0x50, 46, 31}));

// Model 8 needs firmware 0x13 (0x12 is refused), and model 30 is refused on 0x11. Models 52 and 97
// are enabled even on firmware 0x10 and 0x00.
TEST(GeneralEventLists, enabled_fromFirmware013OrOnNewerModels) {
    const std::tuple<catalog::ModelCode, catalog::FirmwareByte, bool> cases[] = {
        {8, 0x12, false}, {8, 0x13, true}, {52, 0x10, true}, {97, 0x00, true}, {30, 0x11, false}};
    for (const auto& [model, firmware, enabled] : cases)
        EXPECT_EQ(eventListsEnabled(model, firmware), enabled) << int(model) << " " << int(firmware);
}

// Edited is the wiring button id to click, or -1 for no click; saved is byte 553 after save.
struct WiringCase {
    std::uint8_t stored;
    int shown; // -1: none ticked
    int edited;
    std::uint8_t saved;
};

class Geral2Wiring : public ::testing::TestWithParam<WiringCase> {};

TEST_P(Geral2Wiring, storedByte_showsDigitAndSavesPanelDigit) {
    const WiringCase& c = GetParam();
    WorkingCopy copy = copyWith(8, 0x20, {{553, c.stored}});
    Geral2Page page(copy, copy);
    page.load();
    EXPECT_EQ(page.wiringButtons().checkedId(), c.shown);
    if (c.edited >= 0) page.wiringButtons().button(c.edited)->click();
    page.save();
    EXPECT_EQ(copy.byte(553), c.saved);
}

// 0x0A shows as button 0, and picking button 0 saves 0x0A. 0x03 shows as 3, and clicking 7 saves
// 0x07. 0x09 matches no button, shows none, and is saved back unchanged.
INSTANTIATE_TEST_SUITE_P(Values, Geral2Wiring,
                         ::testing::Values(WiringCase{0x0A, 0, -1, 0x0A}, WiringCase{0x05, 5, -1, 0x05},
                                           WiringCase{0x05, 5, 0, 0x0A}, WiringCase{0x03, 3, 7, 0x07},
                                           WiringCase{0x09, -1, -1, 0x09}));

struct ChoiceCase {
    catalog::ModelCode model;
    catalog::FirmwareByte firmware;
    int currentShown, supervisionShown;
    bool currentEnabled, supervisionEnabled;
    std::uint8_t saved704, saved8679;
};

class Geral2Choices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Geral2Choices, currentAndSupervision_followModelAndFirmware) {
    const ChoiceCase& c = GetParam();
    // 704 holds 2 and 8679 holds 4, so each row shows whether a model reads, keeps or rewrites
    // them.
    WorkingCopy copy = copyWith(c.model, c.firmware, {{704, 2}, {8679, 4}});
    Geral2Page page(copy, copy);
    page.load();
    EXPECT_EQ(page.currentButtons().checkedId(), c.currentShown);
    EXPECT_EQ(page.supervisionButtons().checkedId(), c.supervisionShown);
    EXPECT_EQ(page.currentGroup().isEnabled(), c.currentEnabled);
    EXPECT_EQ(page.supervisionGroup().isEnabled(), c.supervisionEnabled);
    page.save();
    EXPECT_EQ(copy.byte(704), c.saved704);
    EXPECT_EQ(copy.byte(8679), c.saved8679);
}

// Model 8 shows neither choice and saves 8679 as 0, while 704 keeps 2. Model 48 has current only,
// and also saves 8679 as 0. Model 52 shows and keeps both. Model 65 on 0x50 shows the fixed
// supervision disabled and saves 8679 as 2.
INSTANTIATE_TEST_SUITE_P(Models, Geral2Choices,
                         ::testing::Values(ChoiceCase{8, 0x20, -1, -1, false, false, 2, 0},
                                           ChoiceCase{48, 0x20, 2, -1, true, false, 2, 0},
                                           ChoiceCase{52, 0x20, 2, 4, true, true, 2, 4},
                                           ChoiceCase{65, 0x50, 2, kFixedSupervisionValue, true, false, 2,
                                                      2}));

TEST(Geral2Page, fixedSupervision_showsTheSingle80MinuteOption) {
    WorkingCopy copy(65, 0x50);
    Geral2Page page(copy, copy);
    page.load();
    // Exactly one supervision button exists, and it is the checked one.
    ASSERT_EQ(page.supervisionButtons().buttons().size(), 1);
    EXPECT_EQ(page.supervisionButtons().checkedButton()->text(), fixedSupervisionText());
}

// Unedited items write back what they showed: N/A bits set, model 97's
// telephone-line items cleared, bits of no item untouched.
TEST(Geral2Page, savedUnedited_writesLockedItemsAndKeepsUnusedBits) {
    const std::tuple<catalog::ModelCode, int, std::uint8_t, std::uint8_t> cases[] = {
        // model, address, stored, saved
        {8, 685, 0x00, 0x16},                        // items 1, 2, 4 are N/A
        {8, 690, 0xEB, 0xEB},                        // only bit 4 is an item (toque de porteiro)
        {97, 687, 0xFF, 0xFB},                       // item 18 locked cleared
        {97, 695, 0xFF, 0xFB}, {8, 698, 0xA5, 0xA5}, // no closing item of model 8 lives there
    };
    // Each case loads and saves without edits, so any change to the byte comes from locks or from
    // save itself.
    for (const auto& [model, address, stored, saved] : cases) {
        WorkingCopy copy = copyWith(model, 0x20, {{address, stored}});
        Geral2Page page(copy, copy);
        page.load();
        page.save();
        EXPECT_EQ(copy.byte(address), saved) << int(model) << " @" << address;
    }
}

// On model 52, opening item 42 is stored at 690 bit 4 and closing item 25 at 698 bit 2. Load emits
// nothing, and each tick emits exactly one signal.
TEST(Geral2Page, tickedItem_reportsChangeAndSavesItsBit) {
    WorkingCopy copy(52, 0x20);
    Geral2Page page(copy, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    EXPECT_EQ(changed.count(), 0);
    page.openingList().item(42)->setCheckState(Qt::Checked);
    page.closingList().item(25)->setCheckState(Qt::Checked);
    page.save();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(copy.bit(690, 4));
    EXPECT_TRUE(copy.bit(698, 2));
}

TEST(Geral2Page, lockedItemsAndOldFirmware_cannotBeTicked) {
    // On firmware 0x12 the whole opening list is disabled. Item 1, which is locked, also lacks
    // ItemIsEnabled, while item 0 keeps it.
    WorkingCopy copy(8, 0x12);
    Geral2Page page(copy, copy);
    page.load();
    EXPECT_FALSE(page.openingList().isEnabled());
    EXPECT_FALSE(page.openingList().item(1)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_TRUE(page.openingList().item(0)->flags().testFlag(Qt::ItemIsEnabled));
}

// Firmware 0x40 gives 43 opening items. After the copy's firmware becomes 0x50, firmwareChanged
// rebuilds the lists to 46 and 31 items and switches supervision to its fixed value.
TEST(Geral2Page, firmwareChanged_rebuildsListsAndSupervision) {
    WorkingCopy copy(65, 0x40);
    Geral2Page page(copy, copy);
    page.load();
    ASSERT_EQ(page.openingList().count(), 43);
    copy.setFirmware(0x50);
    page.firmwareChanged();
    EXPECT_EQ(page.openingList().count(), 46);
    EXPECT_EQ(page.closingList().count(), 31);
    EXPECT_EQ(page.supervisionButtons().checkedId(), kFixedSupervisionValue);
}

// Bit 0 of 685 differs (1 against 0), so opening item 0 is red. 553 differs (0x02 against 0x03),
// so wiring button 0 turns red even though it is not the one checked. 704 is equal, so current
// stays blue.
TEST(Geral2Page, markingOn_redOnlyWhereTheBitOrByteDiffers) {
    WorkingCopy reference = copyWith(52, 0x20, {{553, 0x02}, {704, 1}, {685, 0x01}});
    WorkingCopy copy = copyWith(52, 0x20, {{553, 0x03}, {704, 1}, {685, 0x00}});
    Geral2Page page(copy, reference);
    page.setMarking(true);
    page.load();
    EXPECT_EQ(page.openingList().item(0)->foreground().color(), kMarkedRed);
    EXPECT_EQ(page.openingList().item(3)->foreground().color(), kUnmarkedBlue);
    EXPECT_EQ(controlColour(*page.wiringButtons().button(0)), kMarkedRed);
    EXPECT_EQ(controlColour(*page.currentButtons().button(0)), kUnmarkedBlue);
}

// 553 holds 0x01, so wiring button 1 is checked. After setReadOnly, clicking button 4 leaves 1
// checked, and the opening list is disabled.
TEST(Geral2Page, readOnly_refusesEdits) {
    WorkingCopy copy = copyWith(52, 0x20, {{553, 0x01}});
    Geral2Page page(copy, copy);
    page.load();
    page.setReadOnly();
    operatorClicks(*page.wiringButtons().button(4));
    EXPECT_EQ(page.wiringButtons().checkedId(), 1);
    EXPECT_FALSE(page.openingList().isEnabled());
}

} // namespace
} // namespace vxp::editor
