/*
 * Tests the time-zone page against a working copy. The byte at 1792 selects one of the buttons 0
 * to 12, and bit 0x20 of the byte at 1492 holds summer time on the models that show it. Loading
 * must check the stored button without signalling a change. Saving must write the zone back and
 * leave the other bits of 1492 as they were. With marking on, the buttons turn red when the zone
 * byte differs from the reference, and a read-only page ignores clicks.
 */
#include "control_colour.h"
#include "editor/time_zone/time_zone_page.h"
#include "editor/time_zone/time_zone_settings.h"
#include "shown_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

constexpr int kZoneAddress = 1792;
constexpr int kSummerAddress = 1492;

TEST(TimeZonePage, loadThenSave_selectsTheStoredZoneAndKeepsOtherBits) {
    const struct {
        const char* name;
        catalog::ModelCode model;
        std::uint8_t zone;
        std::uint8_t summerByte;
        int button;
        bool summerShown;
        std::uint8_t savedZone;
        std::uint8_t savedSummerByte;
    } cases[]{
        {"30 with summer time", 30, 3, 0x30, 3, true, 3, 0x30},
        {"30 without summer time", 30, 12, 0x10, 12, true, 12, 0x10},
        {"50 leaves 1492", 50, 5, 0x20, 5, false, 5, 0x20},
        {"zone 13 is off", 97, 13, 0x00, 0, false, 0, 0x00},
        {"zone 255 is off", 65, 255, 0x00, 0, false, 0, 0x00},
        {"46 has no time zone", 46, 0, 0x20, 0, false, 0, 0x20},
        {"large panel leaves 1492", 37, 7, 0x20, 7, false, 7, 0x20},
        {"large panel, zone 13 is off", 37, 13, 0x20, 0, false, 0, 0x20},
    };
    // Zones 13 and 255 check button 0 and are saved as 0. Models 50, 46 and 37 hide the summer box
    // and leave 1492 as found. Model 30 keeps bit 0x10 through the save, because only bit 0x20 is
    // read as summer time.
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, 0x30);
        copy.setByte(kZoneAddress, c.zone);
        copy.setByte(kSummerAddress, c.summerByte);
        TimeZonePage page(copy, copy);
        QSignalSpy changed(&page, &ConfigurationPage::changed);
        page.load();
        // Loading must not emit changed, or every page would look edited just by being opened.
        EXPECT_TRUE(changed.isEmpty()) << c.name;
        EXPECT_TRUE(page.zoneButton(c.button).isChecked()) << c.name;
        EXPECT_EQ(page.summerTimeGroup().isHidden(), !c.summerShown) << c.name;
        if (c.summerShown) {
            EXPECT_EQ(page.summerTimeBox().isChecked(), (c.summerByte & 0x20) != 0) << c.name;
        }
        page.save();
        EXPECT_EQ(copy.byte(kZoneAddress), c.savedZone) << c.name;
        EXPECT_EQ(copy.byte(kSummerAddress), c.savedSummerByte) << c.name;
    }
}

TEST(TimeZonePage, buttons_areOffThenGmtMinusOneToTwelve) {
    const QString off = shownText("[Desabilitado]");
    EXPECT_EQ(timeZoneButtonText(0), off);
    EXPECT_EQ(timeZoneButtonText(1), QStringLiteral("GMT-1"));
    EXPECT_EQ(timeZoneButtonText(12), QStringLiteral("GMT-12"));
}

TEST(TimeZonePage, operatorEdits_reportAChangeAndSaveTheZoneAndSummerBit) {
    WorkingCopy copy(30, 0x30);
    copy.setByte(kSummerAddress, 0x30);
    TimeZonePage page(copy, copy);
    page.load();
    // The spy starts after loading, so it counts only the two clicks.
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.zoneButton(3).click();
    page.summerTimeBox().click();
    EXPECT_EQ(changed.size(), 2);
    page.save();
    EXPECT_EQ(copy.byte(kZoneAddress), 3);
    // Clicking the summer box clears bit 0x20 of 0x30 and keeps 0x10, which gives 0x10.
    EXPECT_EQ(copy.byte(kSummerAddress), 0x10);
}

TEST(TimeZonePage, marking_drawsTheZoneButtonsRedWhenTheByteDiffers) {
    WorkingCopy reference(30, 0x30);
    WorkingCopy copy(30, 0x30);
    copy.setByte(kZoneAddress, 2);
    // The two copies differ at 1492 only outside bit 0x20, so the summer box stays blue.
    copy.setByte(kSummerAddress, 0x10); // not the summer-time bit
    TimeZonePage page(copy, reference);
    page.load();
    page.setMarking(true);
    // Both the reference's button and the stored button 2 are drawn red, because the zone byte
    // differs.
    EXPECT_EQ(controlColour(page.zoneButton(0)), kMarkedRed);
    EXPECT_EQ(controlColour(page.zoneButton(2)), kMarkedRed);
    EXPECT_EQ(controlColour(page.summerTimeBox()), kUnmarkedBlue);
}

TEST(TimeZonePage, largePanel_savesTheChosenZoneAndMarksItsButtons) {
    WorkingCopy reference(37, 0x10);
    reference.setByte(kZoneAddress, 3);
    WorkingCopy copy = reference;
    TimeZonePage page(copy, reference);
    page.load();
    page.setMarking(true);
    EXPECT_TRUE(page.zoneButton(3).isChecked());
    // Button 12 is enabled on model 37 as well.
    EXPECT_TRUE(page.zoneButton(12).isEnabled());
    EXPECT_EQ(controlColour(page.zoneButton(3)), kUnmarkedBlue);

    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.zoneButton(12).click();
    EXPECT_EQ(changed.size(), 1);
    page.save();
    EXPECT_EQ(copy.byte(kZoneAddress), 12);
    // Colours are not refreshed by saving; loadColours compares the saved zone 12 with the
    // reference zone 3 again.
    page.loadColours();
    EXPECT_EQ(controlColour(page.zoneButton(12)), kMarkedRed);
    EXPECT_EQ(controlColour(page.zoneButton(0)), kMarkedRed);
}

TEST(TimeZonePage, readOnly_refusesEdits) {
    WorkingCopy copy(30, 0x30);
    TimeZonePage page(copy, copy);
    // Read-only is set before loading, and every click afterwards leaves the checked state and the
    // changed signal untouched.
    page.setReadOnly();
    page.load();
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.zoneButton(4).click();
    page.summerTimeBox().click();
    EXPECT_TRUE(page.zoneButton(0).isChecked());
    EXPECT_FALSE(page.summerTimeBox().isChecked());
    EXPECT_TRUE(changed.isEmpty());
}

} // namespace
} // namespace vxp::editor
