// "Geral 3" of the large panel (model 37): the keyswitch input ("Entrada
// Liga") on eight partitions, its options, and the radio modulation.
#include "control_colour.h"
#include "editor/geral3/geral3_page.h"
#include "editor/geral3/geral3_settings.h"
#include "general_pages_support.h"
#include "large_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// One row of the table below: the caption that finds the box on the page, and the byte address and
// bit (0 lowest) it stands for; "Partição E", for example, is 684 bit 0, mask 0x01.
struct BoxRow {
    const char* caption;
    int address;
    int bit;
};

// The fixture carries only the row, and each row runs the single test below once.
class Geral3LargePanelBoxes : public ::testing::TestWithParam<BoxRow> {};

// The lambda holds the row by reference and looks its box up by caption on the Geral3Page the
// helper hands it, so the helper itself needs only the model, the address and the bit.
TEST_P(Geral3LargePanelBoxes, box_showsAndSavesItsBit) {
    const BoxRow& r = GetParam();
    expectBoxOfBit<Geral3Page>(kLargePanel, r.address, r.bit,
                               [&](Geral3Page& page) -> QAbstractButton& { return page.box(r.caption); });
}

// Partitions A to D are the high nibble of 681 and E to H the low nibble of 684; the options
// spread over 680, 681 and 683, and no two rows share a bit.
INSTANTIATE_TEST_SUITE_P(Rows, Geral3LargePanelBoxes,
                         ::testing::Values(BoxRow{"Partição A", 681, 4}, BoxRow{"Partição B", 681, 5},
                                           BoxRow{"Partição C", 681, 6}, BoxRow{"Partição D", 681, 7},
                                           BoxRow{"Partição E", 684, 0}, BoxRow{"Partição F", 684, 1},
                                           BoxRow{"Partição G", 684, 2}, BoxRow{"Partição H", 684, 3},
                                           BoxRow{"Permite Atv", 683, 1}, BoxRow{"Permite Dtv", 683, 2},
                                           BoxRow{"Abrir as zonas no problema do ZNX", 683, 3},
                                           BoxRow{"Bloqueio envio da partição 0", 680, 7},
                                           BoxRow{"Bip na Atv/Dtv por TRQ", 681, 2},
                                           BoxRow{"Bip na Atv/Dtv por KPV", 681, 3}));

// The bits of other pages in the same bytes (bus devices 684 bits 4..7,
// automatic arming 683 bits 4..7) and model 65's own boxes are not shown.
TEST(Geral3LargePanel, onlyItsGroupsAreShown) {
    // The page gets the same copy as both its edited copy and its reference, so nothing can differ
    // and only visibility is under test.
    WorkingCopy copy(kLargePanel, 0x20);
    Geral3Page page(copy, copy);
    page.load();
    EXPECT_FALSE(page.keyswitchGroup().isHidden());
    EXPECT_FALSE(page.generalGroup().isHidden());
    EXPECT_FALSE(page.radioModulationGroup().isHidden());
    EXPECT_TRUE(page.lineProfileGroup().isHidden());
    EXPECT_TRUE(page.busDevicesGroup().isHidden());
    EXPECT_TRUE(page.box("Bloqueio de cadastro fácil disp. SF").isHidden());
    EXPECT_TRUE(page.box(kManualBusScan).isHidden());
}

TEST(Geral3LargePanel, savedUnedited_keepsTheBitsOfOtherPages) {
    // 683 = 0xF1 and 684 = 0xF0 set the other pages' high nibbles, plus 683 bit 0, which no row
    // above uses; 682 and 678 hold keypad and line-profile bits whose groups are hidden here. A
    // load and save with no edit must leave each byte exactly as stored.
    WorkingCopy copy = copyWith(kLargePanel, 0x20, {{682, 0xA5}, {683, 0xF1}, {684, 0xF0}, {678, 0x10}});
    Geral3Page page(copy, copy);
    page.load();
    page.save();
    EXPECT_EQ(copy.byte(682), 0xA5);
    EXPECT_EQ(copy.byte(683), 0xF1);
    EXPECT_EQ(copy.byte(684), 0xF0);
    EXPECT_EQ(copy.byte(678), 0x10);
}

// "Entrada Liga" zone at 3008 (0 none, n zone n, up to 250) and the radio
// modulation at 8948 (1 OOK, 2 FSK, 3 FSK Turbo): shown, chosen, saved,
// marked.
TEST(Geral3LargePanel, zoneAndModulation_roundTripThroughTheControls) {
    // Zone 250 is the last choice and modulation 2 is FSK; the reference keeps these values while
    // the copy is edited, so marking has something to compare against.
    const WorkingCopy reference = copyWith(kLargePanel, 0x20, {{3008, 250}, {8948, 2}});
    WorkingCopy copy = reference;
    Geral3Page page(copy, reference);
    page.setMarking(true);
    page.load();
    QComboBox& zone = page.keyswitchZone();
    // "Desabilitado" plus zones 1 to 250, so the item index equals the stored zone number.
    ASSERT_EQ(zone.count(), 251);
    EXPECT_EQ(zone.itemText(0), expectedText("Desabilitado"));
    // Zone numbers are padded to two digits, so zone 1 reads " 01" while 250 keeps its three.
    EXPECT_EQ(zone.itemText(1), expectedText("Zona") + QStringLiteral(" 01"));
    EXPECT_EQ(zone.itemText(250), expectedText("Zona") + QStringLiteral(" 250"));
    EXPECT_EQ(zone.currentIndex(), 250);
    QComboBox& modulation = page.radioModulation();
    ASSERT_EQ(modulation.count(), 3);
    EXPECT_EQ(modulation.itemText(0), expectedText("Modulação OOK"));
    EXPECT_EQ(modulation.itemText(1), expectedText("Modulação FSK"));
    EXPECT_EQ(modulation.itemText(2), expectedText("Modulação FSK Turbo"));
    // Stored values 1..3 map to items 0..2, so the stored 2 selects FSK at index 1.
    EXPECT_EQ(modulation.currentText(), expectedText("Modulação FSK"));

    QSignalSpy changed(&page, &ConfigurationPage::changed);
    // Down moves FSK to FSK Turbo (index 2, stored 3), and Home moves the zone to index 0 (stored
    // 0); each edit emits changed once, hence the count of 2.
    QTest::keyClick(&modulation, Qt::Key_Down);
    QTest::keyClick(&zone, Qt::Key_Home);
    page.save();
    // Colours are recomputed after save against the reference: both edited combos now differ from
    // it and turn red, while the untouched "Partição E" box stays blue.
    page.loadColours();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(copy.byte(8948), 3);
    EXPECT_EQ(copy.byte(3008), 0);
    EXPECT_EQ(controlColour(modulation), kMarkedRed);
    EXPECT_EQ(controlColour(zone), kMarkedRed);
    EXPECT_EQ(controlColour(page.box("Partição E")), kUnmarkedBlue);
}

// The main family keeps its page: no partitions E..H, no modulation, and
// nothing written at the large panel's addresses (65 from firmware 5.00
// keeps 8948 for its zones, every model keeps 684).
TEST(Geral3LargePanel, mainFamilyModels_gainNoLargePanelRows) {
    // Both models at firmware 0x50; storing 9 at 8948 and 0x0F at 684 shows whether the page reads
    // or writes the modulation or partitions E..H on them.
    for (catalog::ModelCode model : {catalog::ModelCode{65}, catalog::ModelCode{49}}) {
        WorkingCopy copy = copyWith(model, 0x50, {{8948, 9}, {684, 0x0F}});
        const WorkingCopy before = copy;
        Geral3Page page(copy, copy);
        page.load();
        EXPECT_TRUE(page.radioModulationGroup().isHidden()) << int(model);
        for (const char* caption : {"Partição E", "Partição F", "Partição G", "Partição H"})
            EXPECT_TRUE(page.box(caption).isHidden()) << int(model) << caption;
        // Model 65 offers "Desabilitado" and 64 zones, model 49 "Desabilitado" and 48.
        EXPECT_EQ(page.keyswitchZone().count(), model == 65 ? 65 : 49);
        page.save();
        EXPECT_TRUE(copy == before) << int(model);
        // Model 65 keeps the 9 at 8948, while model 49 is expected to read 0 there even though
        // copyWith was given 9.
        EXPECT_EQ(copy.byte(8948), model == 65 ? 9 : 0);
    }
}

} // namespace
} // namespace vxp::editor
