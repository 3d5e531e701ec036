/*
 * Checks the arming schedule page against a WorkingCopy: load followed by save keeps valid bytes
 * and rewrites invalid ones, and each model and firmware shows its own controls. It also checks
 * how stored bytes appear in controls, that operator edits signal changed and touch only their own
 * bits, red marking against a reference copy, and read-only mode. The put and read helpers write
 * and read runs of bytes at an address. Each test builds the page over a copy, loads it before
 * inspecting controls, and saves to write back. Passing the same copy twice makes it its own
 * reference.
 */
#include "control_colour.h"
#include "editor/arming_schedule/arming_schedule_page.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <vector>

namespace vxp::editor {
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// A run of bytes to store starting at address, one byte per entry.
struct Bytes {
    int address;
    std::vector<std::uint8_t> values;
};

void put(WorkingCopy& copy, const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.values.size(); ++i)
        copy.setByte(bytes.address + static_cast<int>(i), bytes.values[i]);
}

std::vector<std::uint8_t> read(const WorkingCopy& copy, int address, std::size_t count) {
    std::vector<std::uint8_t> values;
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(copy.byte(address + static_cast<int>(i)));
    return values;
}

// Each case stores bytes on a fresh copy, loads, saves and compares the same span. For example, an
// arming hour of 24 at 706 saves as 0, 0; an inactivity of 150 at 546 saves as 99; a holiday day
// of 0x1A saves as 1 January.
TEST(ArmingSchedulePage, loadThenSave_keepsValidSettingsAndCorrectsInvalidOnes) {
    const struct {
        const char* name;
        ModelCode model;
        FirmwareByte firmware;
        Bytes stored;
        std::vector<std::uint8_t> saved;
    } cases[]{
        {"schedule days", 30, 0x30, {705, {0xA5}}, {0xA5}},
        {"disarming days", 30, 0x30, {722, {0x5A}}, {0x5A}},
        {"arming time", 30, 0x30, {706 + 2 * 6, {23, 59}}, {23, 59}},
        {"arming hour 24", 30, 0x30, {706, {24, 0}}, {0, 0}},
        {"disarming minute 60", 30, 0x30, {723 + 2 * 7, {12, 60}}, {0, 0}},
        {"sync interval", 49, 0x30, {739, {200}}, {200}},
        {"Christmas", 50, 0x30, {740, {0x25, 0x12}}, {0x25, 0x12}},
        {"holiday off drops its month", 50, 0x30, {742 + 2 * 8, {0x00, 0x07}}, {0x00, 0x00}},
        {"holiday not decimal", 50, 0x30, {744, {0x1A, 0x05}}, {0x01, 0x01}},
        {"inactivity above 99", 65, 0x22, {546, {150}}, {99}},
        {"auto-arming time", 52, 0x22, {544, {10, 30}}, {10, 30}},
        {"auto-arming time invalid", 52, 0x22, {544, {10, 75}}, {0, 0}},
        {"auto-arming time retired", 65, 0x23, {544, {10, 30}}, {0, 0}},
        {"partition bits, other bits kept", 65, 0x23, {675, {0xFF, 0, 0, 0x9F}}, {0xFF, 0, 0, 0x9F}},
        {"52 leaves 678", 52, 0x22, {678, {0x60}}, {0x60}},
        {"46 leaves Geral 1's settings", 46, 0x30, {544, {30, 75, 150}}, {30, 75, 150}},
        {"46 leaves 675", 46, 0x30, {675, {0x60}}, {0x60}},
        {"37 schedule days", 37, 0x10, {705, {0xA5}}, {0xA5}},
        {"37 disarming time", 37, 0x10, {723 + 2 * 7, {12, 60}}, {0, 0}},
        {"37 sync interval", 37, 0x10, {739, {200}}, {200}},
        {"37 holidays", 37, 0x10, {740 + 2 * 9, {0x25, 0x12}}, {0x25, 0x12}},
        {"37 auto-arming time", 37, 0x10, {544, {10, 30}}, {0, 0}},
        {"37 inactivity", 37, 0x10, {546, {150}}, {99}},
        {"37 partition bits, other bits kept", 37, 0x10, {675, {0xFF, 0, 0, 0x9F}}, {0xFF, 0, 0, 0x9F}},
        {"37 partitions E..H, other bits kept", 37, 0x10, {683, {0xAF}}, {0xAF}},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, c.firmware);
        put(copy, c.stored);
        ArmingSchedulePage page(copy, copy);
        QSignalSpy changed(&page, &ConfigurationPage::changed);
        page.load();
        // Loading is not an operator edit, so changed must stay empty even when load will correct
        // a value.
        EXPECT_TRUE(changed.isEmpty()) << c.name;
        page.save();
        // Only the stored span is compared, so a case says nothing about neighbouring bytes.
        EXPECT_EQ(read(copy, c.stored.address, c.saved.size()), c.saved) << c.name;
    }
}

// Each row gives which controls show for a model and firmware. Model 65 with firmware 0x22 shows
// partitions A to D and an enabled auto-arming time; with 0x23 the time is disabled.
TEST(ArmingSchedulePage, load_showsTheModelsControls) {
    const struct {
        ModelCode model;
        FirmwareByte firmware;
        bool partitions;
        bool partitionsCAndD;
        bool partitionsEToH;
        bool autoArmingEnabled;
    } cases[]{
        {46, 0x30, false, false, false, false}, {52, 0x22, true, false, false, true},
        {65, 0x22, true, true, false, true},    {65, 0x23, true, true, false, false},
        {37, 0x10, true, true, true, false},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, c.firmware);
        ArmingSchedulePage page(copy, copy);
        page.load();
        EXPECT_EQ(page.partitionsGroup().isHidden(), !c.partitions) << int{c.model};
        EXPECT_EQ(page.inactivityTime().isHidden(), !c.partitions) << int{c.model};
        EXPECT_EQ(page.partitionBox(1).isHidden(), !c.partitions) << int{c.model};
        EXPECT_EQ(page.partitionBox(2).isHidden(), !c.partitionsCAndD) << int{c.model};
        EXPECT_EQ(page.partitionBox(3).isHidden(), !c.partitionsCAndD) << int{c.model};
        for (int partition = 4; partition < 8; ++partition)
            EXPECT_EQ(page.partitionBox(partition).isHidden(), !c.partitionsEToH) << int{c.model};
        EXPECT_EQ(page.autoArmingTime().isEnabled(), c.autoArmingEnabled) << int{c.model};
    }
}

// 705 = 0x81 sets bits 0 and 7, so arming days 0 and 7 are ticked. Times sit as hour, minute pairs
// at 706 + 2 * day. Holidays are BCD day, month pairs from 740, so 0x25, 0x12 shows 25 December of
// the current year. A zero day leaves the box unticked, showing 1 January.
TEST(ArmingSchedulePage, storedBytes_showInTheirControls) {
    WorkingCopy copy(65, 0x22);
    put(copy, {705, {0x81}});
    put(copy, {706 + 2 * 7, {6, 15}});
    put(copy, {722, {0x02}});
    put(copy, {723 + 2 * 1, {22, 5}});
    put(copy, {739, {48}});
    put(copy, {740, {0x25, 0x12, 0x00, 0x07}});
    // 544 and 545 hold the auto-arming hour and minute, and 546 holds the inactivity time.
    put(copy, {544, {9, 40, 30}});
    // 678 = 0x40 ticks partition box 3 but not box 2.
    put(copy, {678, {0x40}});
    ArmingSchedulePage page(copy, copy);
    page.load();

    for (int day = 0; day < kScheduleDays; ++day) {
        EXPECT_EQ(page.armingBox(day).isChecked(), day == 0 || day == 7) << day;
        EXPECT_EQ(page.disarmingBox(day).isChecked(), day == 1) << day;
    }
    EXPECT_EQ(page.armingTime(7).time(), QTime(6, 15));
    EXPECT_EQ(page.disarmingTime(1).time(), QTime(22, 5));
    EXPECT_EQ(page.syncInterval().value(), 48);
    EXPECT_TRUE(page.holidayBox(0).isChecked());
    EXPECT_TRUE(page.holidayDate(0).isEnabled());
    EXPECT_EQ(page.holidayDate(0).date(), QDate(QDate::currentDate().year(), 12, 25));
    EXPECT_FALSE(page.holidayBox(1).isChecked());
    EXPECT_FALSE(page.holidayDate(1).isEnabled());
    EXPECT_EQ(page.holidayDate(1).date(), QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(page.autoArmingTime().time(), QTime(9, 40));
    EXPECT_EQ(page.inactivityTime().value(), 30);
    EXPECT_FALSE(page.partitionBox(2).isChecked());
    EXPECT_TRUE(page.partitionBox(3).isChecked());
}

// Starting from 678 = 0x81, ticking partition box 2 adds 0x20 to give 0xA1 and keeps the other
// bits. Ticking arming day 2 gives 705 = 0x04, and its time keeps hour and minute but drops the 45
// seconds.
TEST(ArmingSchedulePage, operatorEdits_reportAChangeAndSaveOnlyTheirBits) {
    WorkingCopy copy(65, 0x22);
    put(copy, {678, {0x81}});
    put(copy, {748, {0x15, 0x11}});
    ArmingSchedulePage page(copy, copy);
    page.load();
    QSignalSpy changed(&page, &ConfigurationPage::changed);

    page.armingBox(2).click();
    page.armingTime(2).setTime(QTime(7, 30, 45));
    page.partitionBox(2).click();
    page.holidayBox(4).click(); // unticks
    EXPECT_FALSE(page.holidayDate(4).isEnabled());
    EXPECT_EQ(page.holidayDate(4).date(), QDate(QDate::currentDate().year(), 1, 1));
    page.holidayBox(5).click(); // ticks
    EXPECT_TRUE(page.holidayDate(5).isEnabled());
    page.holidayDate(5).setDate(QDate(2024, 9, 7));
    EXPECT_FALSE(changed.isEmpty());
    page.save();

    EXPECT_EQ(copy.byte(705), 0x04);
    EXPECT_EQ(read(copy, 706 + 2 * 2, 2), (std::vector<std::uint8_t>{7, 30}));
    EXPECT_EQ(copy.byte(678), 0xA1);
    // An unticked holiday is saved with zero day and month.
    EXPECT_EQ(read(copy, 748, 2), (std::vector<std::uint8_t>{0x00, 0x00}));
    // The new holiday is stored as BCD day, month, so 7 September becomes 0x07, 0x09. The year is
    // not stored.
    EXPECT_EQ(read(copy, 750, 2), (std::vector<std::uint8_t>{0x07, 0x09}));
}

// The copy differs from the reference in arming day 3 (bit 0x08 of 705), the minute byte of
// disarming day 4, the month byte of holiday 6 and bit 0x20 of 678. Only those controls turn red.
// A holiday's difference colours both its box and its date.
TEST(ArmingSchedulePage, marking_drawsOnlyDifferingSettingsRed) {
    WorkingCopy reference(65, 0x22);
    WorkingCopy copy(65, 0x22);
    put(copy, {705, {0x08}});
    put(copy, {723 + 2 * 4 + 1, {1}});
    put(copy, {740 + 2 * 6 + 1, {0x03}});
    put(copy, {678, {0x20}});
    ArmingSchedulePage page(copy, reference);
    page.load();
    page.setMarking(true);

    for (int day = 0; day < kScheduleDays; ++day) {
        EXPECT_EQ(controlColour(page.armingBox(day)), day == 3 ? kMarkedRed : kUnmarkedBlue) << day;
        EXPECT_EQ(controlColour(page.disarmingTime(day)), day == 4 ? kMarkedRed : kUnmarkedBlue) << day;
    }
    EXPECT_EQ(controlColour(page.holidayBox(6)), kMarkedRed);
    EXPECT_EQ(controlColour(page.holidayDate(6)), kMarkedRed);
    EXPECT_EQ(controlColour(page.holidayDate(5)), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.partitionBox(2)), kMarkedRed);
    EXPECT_EQ(controlColour(page.partitionBox(3)), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.syncInterval()), kUnmarkedBlue);

    // Turning marking off returns the controls to blue.
    page.setMarking(false);
    EXPECT_EQ(controlColour(page.armingBox(3)), kUnmarkedBlue);
}

// Model 37 with firmware 0x10 zeroes 544 and 545 during load without signalling changed. A is bit
// 0x20 of 675 (0x01 becomes 0x21), D is 0x40 of 678 (0x80 becomes 0xC0), and E and H are 0x10 and
// 0x80 of 683 (0x02 becomes 0x92). Bits that no box shows survive.
TEST(ArmingSchedulePage, largePanel_zeroesTheAutoArmingTimeOnLoadAndSavesPartitionsAToH) {
    WorkingCopy copy(37, 0x10);
    put(copy, {544, {10, 30, 20}});
    put(copy, {675, {0x01, 0, 0, 0x80, 0, 0, 0, 0, 0x02}});
    ArmingSchedulePage page(copy, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(read(copy, 544, 2), (std::vector<std::uint8_t>{0, 0})) << "zeroed by loading, before any save";
    EXPECT_EQ(page.autoArmingTime().time(), QTime(0, 0));
    EXPECT_FALSE(page.autoArmingTime().isEnabled());
    EXPECT_EQ(page.inactivityTime().value(), 20);

    for (const int partition : {0, 3, 4, 7}) // A, D, E, H
        page.partitionBox(partition).click();
    page.inactivityTime().setValue(45);
    page.armingBox(6).click();
    page.armingTime(6).setTime(QTime(22, 15));
    EXPECT_FALSE(changed.isEmpty());
    page.save();

    EXPECT_EQ(copy.byte(675), 0x21);
    EXPECT_EQ(copy.byte(678), 0xC0);
    EXPECT_EQ(copy.byte(683), 0x92);
    EXPECT_EQ(copy.byte(546), 45);
    EXPECT_EQ(read(copy, 544, 2), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(copy.byte(705), 0x40);
    EXPECT_EQ(read(copy, 706 + 2 * 6, 2), (std::vector<std::uint8_t>{22, 15}));
}

// 683 = 0x41 sets G's bit 0x40 plus 0x01, which no box shows, so only box 6 turns red. An
// inactivity of 5 differs from the reference, so that control is marked too.
TEST(ArmingSchedulePage, largePanel_marksPartitionsEToHByTheirBits) {
    WorkingCopy reference(37, 0x10);
    WorkingCopy copy(37, 0x10);
    put(copy, {683, {0x41}}); // G, and a bit no box shows
    put(copy, {546, {5}});
    ArmingSchedulePage page(copy, reference);
    page.load();
    page.setMarking(true);
    for (int partition = 0; partition < 8; ++partition)
        EXPECT_EQ(controlColour(page.partitionBox(partition)), partition == 6 ? kMarkedRed : kUnmarkedBlue)
            << partition;
    EXPECT_EQ(controlColour(page.inactivityTime()), kMarkedRed);
    EXPECT_EQ(controlColour(page.syncInterval()), kUnmarkedBlue);
}

// Read-only is set before load. After that, clicks leave the boxes unticked and emit no changed
// signal.
TEST(ArmingSchedulePage, readOnly_refusesEdits) {
    WorkingCopy copy(65, 0x22);
    ArmingSchedulePage page(copy, copy);
    page.setReadOnly();
    page.load();
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.armingBox(0).click();
    page.holidayBox(0).click();
    EXPECT_FALSE(page.armingBox(0).isChecked());
    EXPECT_FALSE(page.holidayBox(0).isChecked());
    EXPECT_TRUE(changed.isEmpty());
}

} // namespace
} // namespace vxp::editor
