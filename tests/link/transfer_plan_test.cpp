/*
 * Tests the address plans that say which ranges of panel memory each transfer covers, per model
 * code and firmware byte. Whole plans list every range, the upload skip position, and the named
 * ranges for devices, names and events. Partial plans list the ranges of one tab. splitIntoEntries
 * cuts ranges into blocks sized for serial or TCP, and calculaTotalBytes adds up a numbered run of
 * ranges. Expected values are literal tables, so any change to a plan shows as a mismatch here.
 */
#include "link/transfer_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace vxp::link {

// Lets gtest print an AddressRange as first-last in failure messages; it sits in the type's
// namespace so the framework finds it.
void PrintTo(const AddressRange& range, std::ostream* os) {
    *os << range.first << "-" << range.last;
}

namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// A range of one address, with first equal to last.
AddressRange at(std::uint32_t address) {
    return {address, address};
}

// skipped is the 1-based position of the read-only range 1776-1781 in the list: for model 30 it is
// the fifth, and it is 0 where the plan has no such range. Model 65's second range ends at 375
// below firmware 0x50 and at 383 from 0x50 on. Model 81 has a single range and no event codes.
TEST(TransferPlan, wholePlans_listTheModelsRanges) {
    const struct {
        ModelCode model;
        FirmwareByte firmware;
        TransferPlan ranges;
        int skipped;
    } cases[]{
        {24, 0, {{0, 239}, {256, 375}, {512, 700}, {5888, 6142}}, 0},
        {48, 0, {{0, 239}, {256, 375}, {512, 706}, {5888, 6142}}, 0},
        {42, 0, {{0, 239}, {256, 375}, {512, 700}, {5888, 6142}}, 0},
        {30,
         0,
         {{0, 239}, {256, 375}, {512, 760}, {1024, 1554}, {1776, 1781}, {1792, 1793}, {5888, 6142}},
         5},
        {97, 0, {{0, 239}, {256, 375}, {512, 760}, {1024, 1554}, {1776, 1781}, {5888, 6142}}, 5},
        {52,
         0,
         {{0, 255},
          {256, 383},
          {512, 760},
          {1024, 1554},
          {1776, 1781},
          at(1792),
          {8372, 8551},
          {8678, 8959},
          {8949, 8977},
          {9461, 9489},
          {5888, 6142}},
         5},
        {65,
         0x4F,
         {{0, 239},
          {256, 375},
          {512, 760},
          {1024, 1554},
          {1776, 1781},
          at(1792),
          {8192, 8644},
          {8678, 8959},
          {5888, 6142}},
         5},
        {65,
         0x50,
         {{0, 239},
          {256, 383},
          {512, 760},
          {1024, 1554},
          {1776, 1781},
          at(1792),
          {8192, 8644},
          {8678, 8959},
          {5888, 6142}},
         5},
        {81, 0, {{0, 271}}, 0},
    };
    for (const auto& c : cases) {
        const WholeConfigurationPlan plan = wholeConfigurationPlan(c.model, c.firmware);
        EXPECT_EQ(plan.ranges, c.ranges) << int(c.model);
        EXPECT_EQ(plan.skippedOnUpload, c.skipped) << int(c.model);
    }
}

// Here the read-only range is the third entry, hence skip 3. The user table follows as two ranges,
// 8960-29439 and 29440-43775.
TEST(TransferPlan, largePanelPlan_skipsItsReadOnlyRangeOnUpload) {
    const WholeConfigurationPlan plan = wholeConfigurationPlan(37, 0);
    ASSERT_EQ(plan.ranges.size(), 21u);
    EXPECT_EQ(plan.ranges[2], (AddressRange{1776, 1781}));
    EXPECT_EQ(plan.skippedOnUpload, 3);
    EXPECT_EQ(plan.ranges[11], (AddressRange{8960, 29439}));
    EXPECT_EQ(plan.ranges[12], (AddressRange{29440, 43775}));
}

// Each range's last address must stay below the model's image size, for firmware bytes at both
// ends and in between. Every model but 81 ends with the event codes range 5888-6142.
TEST(TransferPlan, everyWholePlan_fitsItsImageAndEndsWithTheEventCodes) {
    for (ModelCode model : catalog::knownModels()) {
        for (FirmwareByte firmware : {0x00, 0x50, 0xFF}) {
            const TransferPlan ranges = wholeConfigurationPlan(model, firmware).ranges;
            for (const AddressRange& range : ranges)
                EXPECT_LT(range.last, std::uint32_t(configurationImageSize(model))) << int(model);
            if (model != 81) {
                EXPECT_EQ(ranges.back(), (AddressRange{5888, 6142})) << int(model);
            }
        }
    }
}

// The names base is the lowest address among the name ranges, e.g. 1792 for model 49, whose extra
// name ranges lie below 2048. Every family shares the event pointer at 1021 and the events at
// 6144-8191.
TEST(TransferPlan, namedRanges_followTheModelFamily) {
    const struct {
        ModelCode model;
        TransferPlan namesRanges;
        std::uint32_t namesBase;
        AddressRange devices;
    } cases[]{
        {24, {{2048, 5134}}, 2048, {5376, 5886}},
        {32, {{2048, 5372}}, 2048, {5376, 5886}},
        {49, {{2048, 5372}, {1792, 1803}, {1808, 1819}}, 1792, {5376, 5886}},
        {52, {{2048, 5372}, {8645, 8677}}, 2048, {5376, 5886}},
        {37, {{48384, 134847}, {254241, 254704}}, 48384, {134849, 232086}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesTransferRanges(c.model), c.namesRanges) << int(c.model);
        EXPECT_EQ(namesImageBase(c.model), c.namesBase) << int(c.model);
        const NamedRanges named = wholeConfigurationPlan(c.model, 0).named;
        EXPECT_EQ(named.devices, c.devices) << int(c.model);
        EXPECT_EQ(named.eventPointer, at(1021)) << int(c.model);
        EXPECT_EQ(named.events, (AddressRange{6144, 8191})) << int(c.model);
    }
    // Model 81 has no devices, names or events, so all three optional ranges are empty and there
    // is nothing to transfer for names.
    const NamedRanges communicator = wholeConfigurationPlan(81, 0).named;
    EXPECT_FALSE(communicator.devices || communicator.names || communicator.events);
    EXPECT_TRUE(namesTransferRanges(81).empty());
}

// Models 24 and 81 share one size; model 52's 9490 ends just after its last range, 9461-9489.
TEST(TransferPlan, configurationImageSize_coversEachFamily) {
    EXPECT_EQ(configurationImageSize(24), 9215);
    EXPECT_EQ(configurationImageSize(81), 9215);
    EXPECT_EQ(configurationImageSize(52), 9490);
    EXPECT_EQ(configurationImageSize(37), 254241);
}

// Over TCP every range of these pages is shorter than an entry, so the plan
// lists the page's ranges unchanged.
TEST(TransferPlan, partialPlans_pickThePiecesOfTheModelAndFirmware) {
    // tab picks the page. The same tab gives different pieces for different models and firmware:
    // tab 15 on model 65 adds address 1201 at firmware 0x51 but not at 0x50. Tab 18, tab 21 on
    // model 24, and every tab on model 81 give empty plans.
    const struct {
        ModelCode model;
        FirmwareByte firmware;
        int tab;
        TransferPlan ranges;
    } cases[]{
        {52, 0, 1, {{544, 546}, at(555), at(558), {675, 681}, {8552, 8553}}},
        {65, 0, 1, {{544, 546}, at(555), at(558), {675, 681}, {8552, 8555}}},
        {24, 0, 1, {{544, 546}, {555, 558}, {675, 678}, at(680)}},
        {37, 0, 1, {at(555), at(558), {675, 681}, {3328, 3335}}},
        {65, 0, 2, {at(553), {685, 703}, at(704), at(8679)}},
        {24, 0, 2, {at(553), {685, 703}}},
        {65, 0, 3, {at(678), {680, 683}, at(8698)}},
        {52, 0, 3, {at(681), at(683), at(8698)}},
        {50, 0, 3, {at(1400), at(681), at(683)}},
        {97, 0, 3, {at(216), at(681)}},
        {65, 0x50, 4, {{256, 383}, {527, 534}, at(554), at(563), at(676), {8928, 8943}, {8948, 8955}}},
        {65, 0x4F, 4, {{256, 375}, {527, 534}, at(554), at(563), at(676), {8928, 8943}}},
        {52, 0, 4, {{256, 383}, {527, 534}, at(554), at(563), at(676), {8928, 8943}}},
        {24, 0, 4, {{256, 375}, {527, 534}, at(554), at(563), at(676)}},
        {65, 0, 9, {{564, 566}, {8613, 8644}, {8682, 8697}, {8944, 8946}}},
        {24, 0, 9, {{564, 565}}},
        {37, 0, 14, {{1171, 1190}, at(1192), at(1201), {1805, 1887}}},
        {65,
         0x51,
         15,
         {at(1201), {1222, 1291}, {1318, 1387}, {1476, 1484}, at(1395), {1492, 1493}, {1504, 1604}}},
        {65, 0x50, 15, {{1222, 1291}, {1318, 1387}, {1476, 1484}, at(1395), {1492, 1493}, {1504, 1604}}},
        {52, 0x23, 16, {{544, 546}, at(675), at(678), {705, 739}, at(763), {740, 772}}},
        {52, 0x22, 16, {{705, 739}, at(763), {740, 772}}},
        {30, 0x23, 16, {{705, 739}, {740, 772}}},
        {30, 0, 17, {at(1492), at(1792)}},
        {24, 0, 17, {at(1792)}},
        {37, 0, 21, {{682, 684}, {8768, 8771}}},
        {24, 0, 21, {}},
        {24, 0, 18, {}},
        {37, 0, 18, {}},
        {81, 0, 1, {}},
        {81, 0, 12, {}},
    };
    // The last argument, true, asks for the TCP plan.
    for (const auto& c : cases)
        EXPECT_EQ(partialPlan(c.model, c.firmware, c.tab, true), c.ranges)
            << int(c.model) << " tab " << c.tab;
}

// Serial entries hold 32 addresses, and each starts on the last address of the one before:
// 5888-5919, then 5919-5950, and so on to the 7-address tail 6136-6142. Over TCP the entries hold
// 190, so the page takes 5888-6077 and 6077-6142.
TEST(TransferPlan, eventCodesPage_isCutIntoEntriesSharingOneAddress) {
    const TransferPlan modem{{5888, 5919}, {5919, 5950}, {5950, 5981}, {5981, 6012}, {6012, 6043},
                             {6043, 6074}, {6074, 6105}, {6105, 6136}, {6136, 6142}};
    for (ModelCode model : {24, 37, 65}) {
        EXPECT_EQ(partialPlan(model, 0, 12, false), modem) << int(model);
        EXPECT_EQ(partialPlan(model, 0, 12, true), (TransferPlan{{5888, 6077}, {6077, 6142}})) << int(model);
    }
}

// Entries are 32 addresses long over serial and 190 over TCP. A range one address too long, such
// as 0-32, becomes a full entry and a two-address tail that repeats 31.
TEST(TransferPlan, splitIntoEntries_endsEachRangeOnItsLastAddress) {
    const struct {
        AddressRange range;
        bool tcp;
        TransferPlan entries;
    } cases[]{
        {at(7), false, {at(7)}},
        {{0, 31}, false, {{0, 31}}},
        {{0, 32}, false, {{0, 31}, {31, 32}}},
        {{0, 189}, true, {{0, 189}}},
        {{0, 190}, true, {{0, 189}, {189, 190}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitIntoEntries(std::span(&c.range, 1), c.tcp), c.entries);
}

// Model 24's plan has four ranges of 240, 120, 189 and 255 bytes. The numbers are 1-based and
// inclusive: 1 to 4 sums all four, and 2 to 3 gives 120 plus 189. A start of 0 and an end past the
// list still give the whole 804, and a start after the end gives 0.
TEST(TransferPlan, calculaTotalBytes_sumsTheNumberedRanges) {
    const TransferPlan plan = wholeConfigurationPlan(24, 0).ranges;
    EXPECT_EQ(calculaTotalBytes(plan, 1, 4), 240u + 120u + 189u + 255u);
    EXPECT_EQ(calculaTotalBytes(plan, 2, 3), 120u + 189u);
    EXPECT_EQ(calculaTotalBytes(plan, 0, 99), 804u);
    EXPECT_EQ(calculaTotalBytes(plan, 3, 2), 0u);
}

} // namespace
} // namespace vxp::link
