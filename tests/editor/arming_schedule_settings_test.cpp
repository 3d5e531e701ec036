/*
 * Checks the arming-schedule helpers against raw bytes of a WorkingCopy: two-digit BCD conversion,
 * the holiday day and month bytes, the automatic arming time and the large panel's setting rows.
 * Each test writes bytes with setByte, calls one helper and compares either its result or the
 * bytes it leaves in the copy.
 */
#include "editor/arming_schedule/arming_schedule_settings.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace vxp::editor {
namespace {

// Each nibble must be 0..9. A byte with any nibble above 9, such as 0x1A or 0xA1, reads as 0, the
// same as 0x00.
TEST(ArmingScheduleSettings, bcdBytes_readAsTwoDecimalDigitsOrZero) {
    const struct {
        std::uint8_t stored;
        int value;
    } cases[]{{0x25, 25}, {0x09, 9}, {0x99, 99}, {0x00, 0}, {0x1A, 0}, {0xA1, 0}, {0xFF, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(fromBcd(c.stored), c.value) << int{c.stored};
        // Zero is skipped because several stored bytes read as 0, and toBcd(0) can give back only
        // one of them.
        if (c.value != 0) {
            EXPECT_EQ(toBcd(c.value), c.stored) << c.value;
        }
    }
}

// The day byte is at holidayAddress(n) and the month byte follows it. A day of 0x00 means off. A
// byte that is not decimal, or an impossible date, stays ticked but shows 1 January of the given
// year. That year also decides whether 29 February exists.
TEST(ArmingScheduleSettings, holidayBytes_readAsTickedDateOrFirstOfJanuary) {
    const struct {
        const char* name;
        std::uint8_t day;
        std::uint8_t month;
        int year;
        Holiday shown;
    } cases[]{
        {"Christmas", 0x25, 0x12, 2023, {true, QDate(2023, 12, 25)}},
        {"off keeps no month", 0x00, 0x07, 2023, {false, QDate(2023, 1, 1)}},
        {"day not decimal", 0x1A, 0x05, 2023, {true, QDate(2023, 1, 1)}},
        {"month not decimal", 0x05, 0x0B, 2023, {true, QDate(2023, 1, 1)}},
        {"month zero", 0x05, 0x00, 2023, {true, QDate(2023, 1, 1)}},
        {"31 April", 0x31, 0x04, 2023, {true, QDate(2023, 1, 1)}},
        {"29 February, common year", 0x29, 0x02, 2023, {true, QDate(2023, 1, 1)}},
        {"29 February, leap year", 0x29, 0x02, 2024, {true, QDate(2024, 2, 29)}},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(50, 0x30);
        copy.setByte(holidayAddress(9), c.day);
        copy.setByte(holidayAddress(9) + 1, c.month);
        EXPECT_EQ(readHoliday(copy, 9, c.year), c.shown) << c.name;
    }
}

// An active holiday stores day then month in BCD, so 2 November gives 0x02, 0x11. Switching it off
// clears both bytes, whatever date it holds.
TEST(ArmingScheduleSettings, holidayWrite_storesBcdWhenActiveAndZeroWhenOff) {
    WorkingCopy copy(50, 0x30);
    writeHoliday(copy, 3, {true, QDate(2023, 11, 2)});
    EXPECT_EQ(copy.byte(holidayAddress(3)), 0x02);
    EXPECT_EQ(copy.byte(holidayAddress(3) + 1), 0x11);
    writeHoliday(copy, 3, {false, QDate(2023, 11, 2)});
    EXPECT_EQ(copy.byte(holidayAddress(3)), 0x00);
    EXPECT_EQ(copy.byte(holidayAddress(3) + 1), 0x00);
}

// The hour byte is at kAutoArmingTimeAddress and the minute byte follows it. Loading also rewrites
// both bytes to the shown time. So an invalid time, firmware byte 0x23 or model 37 each leave 0, 0
// in the copy.
TEST(ArmingScheduleSettings, autoArmingTime_keptOnlyWhenValidBeforeFirmware23) {
    const struct {
        const char* name;
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        std::uint8_t hour;
        std::uint8_t minute;
        QTime shown;
    } cases[]{
        {"valid, older firmware", 65, 0x22, 10, 30, QTime(10, 30)},
        {"hour 24", 65, 0x22, 24, 0, QTime(0, 0)},
        {"minute 60", 65, 0x10, 8, 60, QTime(0, 0)},
        {"firmware 2.30 has none", 65, 0x23, 10, 30, QTime(0, 0)},
        {"large panel has none", 37, 0x10, 10, 30, QTime(0, 0)},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, c.firmware);
        copy.setByte(kAutoArmingTimeAddress, c.hour);
        copy.setByte(kAutoArmingTimeAddress + 1, c.minute);
        EXPECT_EQ(loadAutoArmingTime(copy), c.shown) << c.name;
        EXPECT_EQ(copy.byte(kAutoArmingTimeAddress), c.shown.hour()) << c.name;
        EXPECT_EQ(copy.byte(kAutoArmingTimeAddress + 1), c.shown.minute()) << c.name;
    }
}

// The large panel keeps the schedule's synchronisation interval and the
// automatic arming by inactivity of models 52 and 65, with partitions E..H
// of its own; those four are the large panel's only.
TEST(ArmingScheduleSettings, largePanelRows_areItsAddresses) {
    // On model 37 with firmware 0x10, each caption must resolve to exactly one byte and mask, with
    // the given minimum and maximum.
    const struct {
        std::string_view caption;
        int address;
        std::uint8_t mask;
        int minimum;
        int maximum;
    } rows[]{
        {"Intervalo sincronismo data e hora ", 739, 0xFF, 0, 255},
        {"Tempo de inatividade", 546, 0xFF, 0, 99},
        {"Partição A", 675, 0x20, 0, 1},
        {"Partição B", 675, 0x40, 0, 1},
        {"Partição C", 678, 0x20, 0, 1},
        {"Partição D", 678, 0x40, 0, 1},
        {"Partição E", 683, 0x10, 0, 1},
        {"Partição F", 683, 0x20, 0, 1},
        {"Partição G", 683, 0x40, 0, 1},
        {"Partição H", 683, 0x80, 0, 1},
    };
    for (const auto& row : rows) {
        const SettingDescriptor* setting = findSetting(armingScheduleSettings(), row.caption, 37, 0x10);
        ASSERT_NE(setting, nullptr) << row.caption;
        EXPECT_EQ(settingPlaces(*setting), (std::vector<PanelBits>{{row.address, row.mask}})) << row.caption;
        EXPECT_EQ(setting->minimum, row.minimum) << row.caption;
        EXPECT_EQ(setting->maximum, row.maximum) << row.caption;
        // Partitions E..H live at 683 and are absent on models 52 and 65 with firmware 0x22. Model
        // 52 also lacks partitions C and D at 678.
        const bool largePanelOnly = row.address == 683;
        for (const catalog::ModelCode model : {52, 65})
            EXPECT_EQ(findSetting(armingScheduleSettings(), row.caption, model, 0x22) == nullptr,
                      largePanelOnly || (model == 52 && row.address == 678))
                << row.caption << " model " << int{model};
    }
    // Model 37 has arming by inactivity but no editable automatic arming time, which matches its
    // time loading as 00:00 above.
    EXPECT_TRUE(hasInactivityArming(37));
    EXPECT_FALSE(autoArmingTimeEditable(37, 0x10));
}

} // namespace
} // namespace vxp::editor
