/*
 * Checks the change-marking colours, how zone controls found by caption and model turn a stored
 * byte into a shown value and back, and how a descriptor compares and encodes its bytes. Each case
 * builds a fresh WorkingCopy, writes bytes at the descriptor's address and checks what shownValue,
 * writeSetting, storedValue, settingDiffers or settingColour return. When findSetting returns
 * null, that model has no such setting.
 */
#include "editor/core/setting_descriptor.h"
#include "editor/zones/zones.h"

#include <gtest/gtest.h>

#include <vector>

namespace vxp::editor {
namespace {

using catalog::ModelCode;

TEST(ChangeMarking, fontColours_redOnlyWhenMarkingAndDifferent) {
    // The second argument is whether the value is unchanged: only marking on with a changed value
    // gives red, so (true, false) is red and both other pairs are blue.
    EXPECT_EQ(getFontColor(true, false), kChangedColour);
    EXPECT_EQ(getFontColor(true, true), kUnchangedColour);
    EXPECT_EQ(getFontColor(false, false), kUnchangedColour);
    EXPECT_EQ(kChangedColour, (FontColour{255, 0, 0}));
    EXPECT_EQ(kUnchangedColour, (FontColour{8, 55, 114}));

    // bitGetFontColor looks at one bit only: 0x01 against 0x00 differs at bit 0 but not at bit 1.
    // Bits 8 and -1 lie outside a byte and stay blue even for 0xFF against 0x00.
    const struct {
        bool marking;
        std::uint8_t current;
        std::uint8_t reference;
        int bit;
        FontColour colour;
    } cases[]{
        {true, 0x01, 0x00, 0, kChangedColour},   {true, 0x01, 0x00, 1, kUnchangedColour},
        {true, 0x80, 0x00, 7, kChangedColour},   {false, 0x80, 0x00, 7, kUnchangedColour},
        {true, 0xFF, 0x00, 8, kUnchangedColour}, {true, 0xFF, 0x00, -1, kUnchangedColour},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bitGetFontColor(c.marking, c.current, c.reference, c.bit), c.colour) << c.bit;
}

// A missing caption or model is reported with both in the failure message; the third argument of
// findSetting is 0 throughout these tests.
const SettingDescriptor& zoneControl(std::string_view caption, ModelCode model) {
    const SettingDescriptor* found = findSetting(zoneControls(), caption, model, 0);
    EXPECT_NE(found, nullptr) << caption << " for " << int(model);
    return *found;
}

TEST(ZoneControls, storedValues_showLimitedToTheModelsRange) {
    const struct {
        std::string_view caption;
        ModelCode model;
        std::uint8_t stored;
        int shown;
    } cases[]{
        {kTriggersToCancelZone, 24, 0x0A, 0}, {kTriggersToCancelZone, 24, 0x3A, 0},
        {kTriggersToCancelZone, 24, 0x07, 7}, {kTriggersToCancelZone, 24, 0x0C, 9},
        {kSmartZoneTime, 24, 0, 10},          {kSmartZoneTime, 24, 200, 30},
        {kSmartZoneTime, 30, 255, 255},       {kSmartZoneTime, 97, 5, 10},
        {kSmartZoneTime, 46, 1, 1},           {kSmartZoneTime, 50, 255, 255},
        {kSmartZoneTime, 52, 0, 1},           {kSmartZoneTime, 65, 255, 30},
        {kAutoCancelOnOpening, 24, 0x80, 1},  {kAutoCancelOnOpening, 24, 0x7F, 0},
    };
    // Triggers read the low nibble with 0xA as 0, so 0x0A and 0x3A both show 0, and 0x0C shows 9,
    // the top of its range. Smart zone time is held to the model's range: on 24, 0 shows 10 and
    // 200 shows 30, while 30 and 50 reach 255. Auto cancel reads bit 7 only, so 0x80 shows 1 and
    // 0x7F shows 0.
    for (const auto& c : cases) {
        const SettingDescriptor& setting = zoneControl(c.caption, c.model);
        WorkingCopy copy(c.model, 0);
        copy.setByte(setting.address, c.stored);
        EXPECT_EQ(shownValue(setting, copy), c.shown)
            << c.caption << " " << int(c.model) << " " << int(c.stored);
    }
}

TEST(ZoneControls, writtenValues_areRangeLimitedAndEncoded) {
    const struct {
        std::string_view caption;
        ModelCode model;
        std::uint8_t before;
        int value;
        std::uint8_t after;
    } cases[]{
        {kTriggersToCancelZone, 24, 0x3A, 0, 0x0A},
        {kTriggersToCancelZone, 24, 0x00, 7, 0x07},
        {kTriggersToCancelZone, 65, 0x00, 12, 0x09},
        {kSmartZoneTime, 52, 0, 255, 30},
        {kSmartZoneTime, 30, 0, 255, 255},
        {kSmartZoneTime, 24, 0, 1, 10},
        {kSmartZoneTime, 46, 0, 1, 1},
        {kAutoCancelOnOpening, 24, 0x7F, 1, 0xFF},
        {kAutoCancelOnOpening, 24, 0xFF, 0, 0x7F},
    };
    // Writing limits the value to the model's range before encoding it. On 65, 12 is written as 9,
    // and 0 is written as the nibble 0xA. The trigger byte becomes 0x0A from 0x3A, so its upper
    // bits are not kept. Auto cancel sets or clears bit 7 alone, turning 0x7F into 0xFF and 0xFF
    // back into 0x7F.
    for (const auto& c : cases) {
        const SettingDescriptor& setting = zoneControl(c.caption, c.model);
        WorkingCopy copy(c.model, 0);
        copy.setByte(setting.address, c.before);
        writeSetting(setting, copy, c.value);
        EXPECT_EQ(copy.byte(setting.address), c.after) << c.caption << " " << int(c.model) << " " << c.value;
    }
}

TEST(ZoneControls, modelWithoutTheZonesPage_hasNoSetting) {
    // Model 81 shows no zones page, and "Tempo" matches no caption, so both lookups return null.
    EXPECT_EQ(findSetting(zoneControls(), kSmartZoneTime, 81, 0), nullptr);
    EXPECT_EQ(findSetting(zoneControls(), "Tempo", 24, 0), nullptr);
}

// A 16-bit number such as a temporary password's expiry.
const SettingDescriptor kWord{.caption = "word",
                              .address = 8372,
                              .encoding = ValueEncoding::BigEndian16,
                              .maximum = 1000,
                              .applies = {ModelSet::only({65})}};

TEST(SettingBinder, comparison_looksOnlyAtTheSettingsOwnBits) {
    const struct {
        const SettingDescriptor* setting;
        std::vector<std::uint8_t> current;
        std::vector<std::uint8_t> reference;
        bool differs;
    } cases[]{
        {&zoneControl(kTriggersToCancelZone, 65), {0x3A}, {0x0A}, false},
        {&zoneControl(kTriggersToCancelZone, 65), {0x0A}, {0x00}, true},
        {&zoneControl(kAutoCancelOnOpening, 65), {0x7F}, {0x00}, false},
        {&zoneControl(kAutoCancelOnOpening, 65), {0x80}, {0x00}, true},
        {&zoneControl(kSmartZoneTime, 65), {0x40}, {0x41}, true},
        {&kWord, {0x03, 0xE8}, {0x03, 0xE8}, false},
        {&kWord, {0x03, 0xE8}, {0x04, 0xE8}, true},
        {&kWord, {0x03, 0xE8}, {0x03, 0xE9}, true},
    };
    // Each case writes its bytes from the descriptor's address into both copies. Triggers compare
    // the low nibble only, so 0x3A against 0x0A is equal. Auto cancel compares bit 7 only, so 0x7F
    // against 0x00 is equal. Smart zone time compares the whole byte, and kWord compares both
    // bytes, each of which can differ on its own.
    for (const auto& c : cases) {
        WorkingCopy current(65, 0);
        WorkingCopy reference(65, 0);
        for (std::size_t i = 0; i < c.current.size(); ++i) {
            current.setByte(c.setting->address + static_cast<int>(i), c.current[i]);
            reference.setByte(c.setting->address + static_cast<int>(i), c.reference[i]);
        }
        EXPECT_EQ(settingDiffers(*c.setting, current, reference), c.differs) << c.setting->caption;
        // With marking on, the colour follows settingDiffers; with marking off it is blue whatever
        // the bytes hold.
        EXPECT_EQ(settingColour(*c.setting, current, reference, true),
                  c.differs ? kChangedColour : kUnchangedColour);
        EXPECT_EQ(settingColour(*c.setting, current, reference, false), kUnchangedColour);
    }
}

// 1000 is 0x03E8, stored high byte first at 8372. After 5000 is written, the value shows as 1000.
// Setting the high byte to 0xFF makes the stored value 0xFFE8 (65512), which still shows as the
// maximum, 1000.
TEST(SettingBinder, bigEndianNumber_roundTripsWithinItsRange) {
    WorkingCopy copy(65, 0);
    writeSetting(kWord, copy, 1000);
    EXPECT_EQ(copy.byte(8372), 0x03);
    EXPECT_EQ(copy.byte(8373), 0xE8);
    writeSetting(kWord, copy, 5000);
    EXPECT_EQ(shownValue(kWord, copy), 1000);
    copy.setByte(8372, 0xFF);
    EXPECT_EQ(storedValue(kWord, copy), 0xFFE8);
    EXPECT_EQ(shownValue(kWord, copy), 1000);
}

} // namespace
} // namespace vxp::editor
