/*
 * Checks Geral3Page and keyswitchZoneChoices on models other than the large panel: which groups
 * and boxes each model shows, how many keyswitch zones it offers and where it stores the chosen
 * one, and that a save writes back only the bits the operator changed. Each test builds a
 * WorkingCopy and hands it to the page as both the edited copy and the reference, or with a
 * separate reference when marking is checked. It then calls load() to fill the controls and save()
 * to write them back. Colours, the bus-scan signal and read-only mode are checked on model 65.
 */
#include "editor/geral3/geral3_page.h"
#include "editor/geral3/geral3_settings.h"
#include "general_pages_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// Captions by which the page's boxes are looked up.
constexpr std::string_view kTrqBeep = "Bip na Atv/Dtv por TRQ";
constexpr std::string_view kFirstKeypad = "KPV 80 LCD 1";

// One model per row; each flag says whether that group or box is expected to be visible after
// load.
struct ShownCase {
    catalog::ModelCode model;
    bool keyswitch, partitionsCD, arming, general, profile, devices;
};

class Geral3Layout : public ::testing::TestWithParam<ShownCase> {};

TEST_P(Geral3Layout, model_showsItsGroupsOnly) {
    const ShownCase& c = GetParam();
    WorkingCopy copy(c.model, 0x20);
    Geral3Page page(copy, copy);
    page.load();
    // The page is never shown, so isVisible would be false everywhere; !isHidden tells whether
    // load left the widget un-hidden.
    EXPECT_EQ(!page.keyswitchGroup().isHidden(), c.keyswitch);
    EXPECT_EQ(!page.box(kKeyswitchPartitions[2]).isHidden(), c.partitionsCD);
    EXPECT_EQ(!page.box(kKeyswitchArms).isHidden(), c.arming);
    EXPECT_EQ(!page.generalGroup().isHidden(), c.general);
    EXPECT_EQ(!page.lineProfileGroup().isHidden(), c.profile);
    EXPECT_EQ(!page.busDevicesGroup().isHidden(), c.devices);
}

// Model 65 shows every group and is the only one with partitions C and D; 32 shows only the
// general group, and 97 the keyswitch group without its arming box.
INSTANTIATE_TEST_SUITE_P(Models, Geral3Layout,
                         ::testing::Values(ShownCase{32, false, false, false, true, false, false},
                                           ShownCase{49, true, false, true, true, false, false},
                                           ShownCase{52, true, false, true, false, false, false},
                                           ShownCase{65, true, true, true, true, true, true},
                                           ShownCase{97, true, false, false, false, false, false}));

TEST(Geral3Settings, keyswitchZoneChoices_runToTheModelsLastZone) {
    const QString disabled = expectedText("Desabilitado");
    const QString zone = expectedText("Zona");
    // Each pair is a model and its last keyswitch zone; the list holds one more item for
    // "Desabilitado", and model 8 gets that item alone.
    const std::pair<catalog::ModelCode, int> cases[] = {{65, 64}, {49, 48}, {52, 48}, {97, 24}, {8, 0}};
    for (const auto& [model, lastZone] : cases) {
        const QStringList choices = keyswitchZoneChoices(model);
        EXPECT_EQ(choices.size(), lastZone + 1) << int(model);
        EXPECT_EQ(choices.first(), disabled);
        // With no zones there is no first or last zone to compare.
        if (lastZone == 0) continue;
        EXPECT_EQ(choices[1], zone + QStringLiteral(" 01"));
        // The last item uses the plain number, e.g. " 64" or " 24", while zone 1 above is padded
        // to " 01".
        EXPECT_EQ(choices.last(), zone + QStringLiteral(" %1").arg(lastZone));
    }
}

// Model, the byte address of its keyswitch zone, the byte stored there, and the combo index the
// page should show for it.
struct ZoneCase {
    catalog::ModelCode model;
    int address;
    std::uint8_t stored;
    int shownIndex;
};

class Geral3KeyswitchZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(Geral3KeyswitchZone, storedZone_showsAndSavesAtTheModelsAddress) {
    const ZoneCase& c = GetParam();
    WorkingCopy copy = copyWith(c.model, 0x20, {{c.address, c.stored}});
    Geral3Page page(copy, copy);
    page.load();
    EXPECT_EQ(page.keyswitchZone().currentIndex(), c.shownIndex);
    page.keyswitchZone().setCurrentIndex(3);
    page.save();
    EXPECT_EQ(copy.byte(c.address), 3);
}

// 52 and 65 share 8698; model 97's stored 30 lies beyond its last zone 24 and shows as index 24,
// the last item. In every case index 3 saves as byte 3.
INSTANTIATE_TEST_SUITE_P(Models, Geral3KeyswitchZone,
                         ::testing::Values(ZoneCase{49, 1400, 5, 5}, ZoneCase{52, 8698, 48, 48},
                                           ZoneCase{65, 8698, 64, 64}, ZoneCase{97, 216, 30, 24}));

// Unedited boxes write back what they showed; bits of settings the model
// does not show stay, including 681's keyswitch C and D on 49 and 50.
TEST(Geral3Page, savedUnedited_keepsEveryBitOfTheOptionBytes) {
    // Each case pairs a model with values for 681 and 683, while 678, 680 and 682 are fixed; model
    // 49's 0xC5 sets 681 bits 6 and 7, keyswitch C and D, which 49 does not show.
    const std::tuple<catalog::ModelCode, std::uint8_t, std::uint8_t> cases[] = {
        {49, 0xC5, 0x06}, {65, 0x5A, 0x1F}, {97, 0xFF, 0x00}, {32, 0x0C, 0xFF}};
    for (const auto& [model, byte681, byte683] : cases) {
        WorkingCopy copy =
            copyWith(model, 0x20, {{678, 0x10}, {680, 0x80}, {681, byte681}, {682, 0x3C}, {683, byte683}});
        const WorkingCopy before = copy;
        Geral3Page page(copy, copy);
        page.load();
        page.save();
        EXPECT_TRUE(copy == before) << int(model);
    }
}

TEST(Geral3Page, editedOptions_saveOnlyTheirBits) {
    // Choosing profile 2 turns 678 from 0x13 to 0x03 (bit 4 cleared, bits 0 and 1 kept), the first
    // keypad sets 682 bit 0, and partition D (bit 7) plus the TRQ beep (bit 2) give 681 = 0x84.
    WorkingCopy copy = copyWith(65, 0x20, {{678, 0x13}, {682, 0x00}, {683, 0x00}, {681, 0x00}});
    Geral3Page page(copy, copy);
    page.load();
    EXPECT_TRUE(page.lineProfile1().isChecked());
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    operatorClicks(page.lineProfile2());
    operatorClicks(page.box(kFirstKeypad));
    operatorClicks(page.box(kKeyswitchPartitions[3]));
    operatorClicks(page.box(kTrqBeep));
    page.save();
    // One changed signal per click.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(copy.byte(678), 0x03);
    EXPECT_EQ(copy.byte(682), 0x01);
    EXPECT_EQ(copy.byte(681), 0x84);
}

TEST(Geral3Page, manualBusScanClicked_reportsItsState) {
    WorkingCopy copy(65, 0x20);
    Geral3Page page(copy, copy);
    page.load();
    // The signal carries the box's new state; the first click ticks it, so the argument is true.
    QSignalSpy scan(&page, &Geral3Page::manualBusScanChanged);
    operatorClicks(page.box(kManualBusScan));
    ASSERT_EQ(scan.count(), 1);
    EXPECT_TRUE(scan.first().first().toBool());
}

TEST(Geral3Page, markingOn_redOnlyWhereTheBitDiffers) {
    // Only 682 bit 0 differs between copy and reference, so only the first keypad's box may turn
    // red.
    WorkingCopy reference = copyWith(65, 0x20, {{682, 0x01}, {678, 0x10}});
    WorkingCopy copy = copyWith(65, 0x20, {{682, 0x00}, {678, 0x10}});
    Geral3Page page(copy, reference);
    page.setMarking(true);
    page.load();
    EXPECT_EQ(controlColour(page.box(kFirstKeypad)), kMarkedRed);
    EXPECT_EQ(controlColour(page.box("KPV 80 LCD 2")), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.lineProfile1()), kUnmarkedBlue);
}

TEST(Geral3Page, readOnly_refusesEdits) {
    WorkingCopy copy(65, 0x20);
    Geral3Page page(copy, copy);
    page.load();
    // Read-only is set after load: the click leaves the box unticked and the zone combo is
    // disabled.
    page.setReadOnly();
    operatorClicks(page.box(kFirstKeypad));
    EXPECT_FALSE(page.box(kFirstKeypad).isChecked());
    EXPECT_FALSE(page.keyswitchZone().isEnabled());
}

} // namespace
} // namespace vxp::editor
