/*
 * Tests the widget-free communication helpers directly on WorkingCopy bytes. It covers phone slot
 * encoding and the rule for typed numbers, account encoding in panel digit code, and which models
 * get which accounts. It also covers the periodic test time with its 255 marker for no time, and
 * reporting-mode and protocol choices per model and firmware byte. Finally it checks how a stored
 * value picks a ticked choice, and each setting's range per model. Expectations are literal byte
 * values, so each table is also a worked example of its encoding.
 */
#include "editor/communication/communication_settings.h"
#include "shown_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace vxp::editor {
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// Slots are ten bytes apart from 585: slot 2 is at 595, slot 8 at 655 and slot 9 at 665. Each
// character takes one nibble, high nibble first. So 0 , 1 * gives 0xAD, 0x1E, and # 9 gives 0xF9.
TEST(Phones, numbers_goToTheirSlotOneCharacterPerNibble) {
    const struct {
        int slot;
        const char* number;
        int address;
        std::uint8_t first;
        std::uint8_t second;
    } cases[]{{1, "0,1*", 585, 0xAD, 0x1E}, {2, "#9", 595, 0xF9, 0x00}, {8, "", 655, 0x00, 0x00}};
    for (const auto& c : cases) {
        WorkingCopy copy(24, 0);
        // Prefilling with 0x77 shows that all ten bytes of the slot are rewritten, with unused
        // ones set to 0.
        for (int i = 0; i < 10; ++i)
            copy.setByte(c.address + i, 0x77);
        writePhone(copy, c.slot, QString::fromUtf8(c.number));
        EXPECT_EQ(copy.byte(c.address), c.first) << c.number;
        EXPECT_EQ(copy.byte(c.address + 1), c.second) << c.number;
        for (int i = 2; i < 10; ++i)
            EXPECT_EQ(copy.byte(c.address + i), 0) << c.number << " byte " << i;
        EXPECT_EQ(readPhone(copy, c.slot), QString::fromUtf8(c.number));
    }
    EXPECT_EQ(phoneSlotAddress(9), 665);
}

// Only digits, comma, star and hash pass, at most twenty of them, which fills ten bytes at one per
// nibble. Empty text is accepted.
TEST(Phones, cellText_acceptsOnlyDialableCharactersUpToTwenty) {
    const struct {
        const char* text;
        bool accepted;
    } cases[]{{"", true},
              {"0,1*#9", true},
              {"12345678901234567890", true},
              {"123456789012345678901", false},
              {"12 34", false},
              {"12-3", false},
              {"A1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isPhoneText(QString::fromUtf8(c.text)), c.accepted) << c.text;
}

// Typed text is trimmed, read as hex in either case and padded to four digits, each zero stored as
// 0xA. Text that is not hex, like 1G, is stored as empty (0xAA, 0xAA) and loads back as 0000.
TEST(Accounts, typedText_isStoredInPanelDigitsAndLoadsPadded) {
    const struct {
        const char* typed;
        std::uint8_t high;
        std::uint8_t low;
        const char* loaded;
    } cases[]{
        {"B", 0xAA, 0xAB, "000B"}, {"1002", 0x1A, 0xA2, "1002"}, {" c3 ", 0xAA, 0xC3, "00C3"},
        {"", 0xAA, 0xAA, "0000"},  {"FFFF", 0xFF, 0xFF, "FFFF"}, {"1G", 0xAA, 0xAA, "0000"},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(65, 0);
        writeAccount(copy, 516, QString::fromUtf8(c.typed));
        EXPECT_EQ(copy.byte(516), c.high) << c.typed;
        EXPECT_EQ(copy.byte(517), c.low) << c.typed;
        EXPECT_EQ(readAccount(copy, 516), QString::fromUtf8(c.loaded)) << c.typed;
    }
}

// Every account exists on model 65. Model 24 gets only those whose address is below 516.
TEST(Accounts, extraAccounts_belongToModel65Only) {
    for (const MonitoringAccount& account : monitoringAccounts()) {
        EXPECT_TRUE(account.models.contains(65)) << account.caption;
        EXPECT_EQ(account.models.contains(24), account.address < 516) << account.caption;
    }
}

// The hour must be 0..23 and the minute 0..59, otherwise there is no time. 255, 255 is how no time
// is stored, and writeTestTime(nullopt) writes it.
TEST(PeriodicTest, storedTime_readsOnlyWhenItIsATimeOfDay) {
    const struct {
        std::uint8_t hour;
        std::uint8_t minute;
        std::optional<QTime> time;
    } cases[]{{12, 30, QTime(12, 30)},
              {0, 0, QTime(0, 0)},
              {24, 0, std::nullopt},
              {255, 255, std::nullopt},
              {23, 60, std::nullopt}};
    for (const auto& c : cases) {
        WorkingCopy copy(24, 0);
        copy.setByte(kTestHourAddress, c.hour);
        copy.setByte(kTestMinuteAddress, c.minute);
        EXPECT_EQ(readTestTime(copy), c.time) << int(c.hour) << ":" << int(c.minute);
    }
    WorkingCopy copy(24, 0);
    writeTestTime(copy, std::nullopt);
    EXPECT_EQ(copy.byte(kTestHourAddress), 255);
    EXPECT_EQ(copy.byte(kTestMinuteAddress), 255);
    writeTestTime(copy, QTime(7, 5));
    EXPECT_EQ(copy.byte(kTestHourAddress), 7);
    EXPECT_EQ(copy.byte(kTestMinuteAddress), 5);
}

// Returns the values of the choices in the given state, in list order, so the expectations also
// check ordering.
std::vector<int> valuesIn(const std::vector<RadioChoice>& choices, ChoiceState state) {
    std::vector<int> values;
    for (const RadioChoice& c : choices)
        if (c.state == state) values.push_back(c.value);
    return values;
}

// For each model and firmware byte, lists which values are enabled and which disabled. Model 65 at
// 0x50 disables 2, 5 and 7, which it offers enabled at 0x40.
TEST(ReportingModes, eachModel_offersItsModes) {
    const struct {
        ModelCode model;
        FirmwareByte firmware;
        std::vector<int> enabled;
        std::vector<int> disabled;
    } cases[]{
        {24, 0x10, {0, 1, 2, 3}, {}},
        {32, 0x10, {0, 1, 2, 3}, {}},
        {30, 0x46, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
        {52, 0x20, {0, 4, 6}, {}},
        {97, 0x10, {0, 4, 6}, {1, 2, 3, 5, 7}},
        {65, 0x40, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {65, 0x50, {0, 1, 3, 4, 6, 8}, {2, 5, 7}},
    };
    for (const auto& c : cases) {
        const std::vector<RadioChoice> choices = reportingModeChoices(c.model, c.firmware);
        EXPECT_EQ(valuesIn(choices, ChoiceState::Enabled), c.enabled) << int(c.model);
        EXPECT_EQ(valuesIn(choices, ChoiceState::Disabled), c.disabled) << int(c.model);
    }
    // The same index carries different captions per model: choice 1 is telephone on model 32 but
    // IP on model 52.
    EXPECT_EQ(reportingModeChoices(65, 0x40).back().caption, shownText("[Rádio]"));
    EXPECT_EQ(reportingModeChoices(32, 0).at(1).caption, shownText("[Regular telefone]"));
    EXPECT_EQ(reportingModeChoices(52, 0).at(1).caption, shownText("[Regular IP]"));
}

// Unavailable is its own state, distinct from Disabled. Model 97 shows all three protocols
// disabled, while model 65 at 0x50 keeps only 0 enabled and marks 1 and 2 unavailable.
TEST(Protocols, eachModel_offersItsProtocols) {
    const struct {
        ModelCode model;
        FirmwareByte firmware;
        std::vector<int> enabled;
        std::vector<int> disabled;
        std::vector<int> unavailable;
    } cases[]{
        {24, 0x10, {0, 1, 2}, {}, {}}, {52, 0x20, {0}, {}, {}},     {97, 0x10, {}, {0, 1, 2}, {}},
        {65, 0x4F, {0, 1, 2}, {}, {}}, {65, 0x50, {0}, {}, {1, 2}},
    };
    for (const auto& c : cases) {
        const std::vector<RadioChoice> choices = protocolChoices(c.model, c.firmware);
        EXPECT_EQ(valuesIn(choices, ChoiceState::Enabled), c.enabled) << int(c.model);
        EXPECT_EQ(valuesIn(choices, ChoiceState::Disabled), c.disabled) << int(c.model);
        EXPECT_EQ(valuesIn(choices, ChoiceState::Unavailable), c.unavailable) << int(c.model);
    }
}

// tickedChoice returns the list index of the stored value. On model 52, stored 6 ticks index 2,
// while 2 is not offered and ticks nothing. An unavailable value ticks nothing, but a disabled one
// is still ticked.
TEST(RadioChoices, storedValue_ticksItsChoiceUnlessUnavailable) {
    const struct {
        std::vector<RadioChoice> choices;
        std::uint8_t stored;
        std::optional<std::size_t> ticked;
    } cases[]{
        {reportingModeChoices(52, 0), 6, 2},
        {reportingModeChoices(52, 0), 2, std::nullopt},
        {reportingModeChoices(24, 0), 5, std::nullopt},
        {reportingModeChoices(97, 0), 2, 2}, // disabled but stored: still ticked
        {protocolChoices(65, 0x50), 1, std::nullopt},
        {protocolChoices(65, 0x50), 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tickedChoice(c.choices, c.stored), c.ticked) << int(c.stored);
}

TEST(CommunicationSettings, eachModel_getsItsRangeOrNone) {
    const struct {
        std::string_view caption;
        ModelCode model;
        FirmwareByte firmware;
        std::optional<std::pair<int, int>> range;
    } cases[]{
        {kDtmfAmplitude, 24, 0x46, std::pair{0, 2}},
        {kDtmfAmplitude, 24, 0x47, std::pair{0, 5}},
        {kDtmfAmplitude, 52, 0x10, std::pair{0, 5}},
        {kDtmfAmplitude, 97, 0x60, std::pair{1, 1}},
        {kDialAttempts, 24, 0, std::pair{1, 9}},
        {kDialAttempts, 97, 0, std::pair{1, 1}},
        {kRingCount, 24, 0, std::pair{0, 20}},
        {kRingCount, 97, 0, std::pair{0, 0}},
        {kRingCount, 52, 0, std::nullopt},
        {kCallBack, 65, 0x4F, std::pair{0, 1}},
        {kCallBack, 65, 0x50, std::pair{0, 0}},
        {kAnsweringMachineOverride, 97, 0, std::pair{0, 0}},
        {kCallBack, 52, 0, std::nullopt},
        {kPhoneLineTest, 46, 0, std::pair{0, 1}},
        {kPhoneLineTest, 49, 0, std::nullopt},
        {kSmartphone, 30, 0x45, std::nullopt},
        {kSmartphone, 30, 0x46, std::pair{0, 1}},
        {kSmartphone, 46, 0, std::pair{0, 1}},
        {kSmartphone, 65, 0x4F, std::pair{0, 1}},
        {kSmartphone, 65, 0x50, std::nullopt},
        {kSmartphone, 52, 0x60, std::nullopt},
        {kSmartphone, 50, 0x60, std::nullopt},
        {kAcFailureReportTime, 8, 0, std::pair{1, 99}},
        {kTestInterval, 8, 0, std::pair{0, 255}},
    };
    for (const auto& c : cases) {
        const SettingDescriptor* setting =
            findSetting(communicationSettings(), c.caption, c.model, c.firmware);
        // A missing setting maps to nullopt, so both outcomes compare in one EXPECT_EQ.
        const auto range =
            setting == nullptr ? std::nullopt : std::optional(std::pair{setting->minimum, setting->maximum});
        EXPECT_EQ(range, c.range) << c.caption << " " << int(c.model) << " " << int(c.firmware);
    }
}

} // namespace
} // namespace vxp::editor
