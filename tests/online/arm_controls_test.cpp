/*
 * Tests the pure functions that set up the arm controls. They read partition settings and
 * large-panel partition boxes from a panel's working copy, work out a target's armed state from
 * lamp flags, and choose the enabled, shown and checked targets and the stay boxes by
 * partitioning, model and firmware byte. No panel or widget is involved; every input is a byte
 * vector, a flag list or a small settings struct.
 */
#include "online/arm_controls.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vxp::online {
namespace {

TEST(ArmControls, partitionSettingsFrom_readsSwitchAndMapsOfTheWorkingCopy) {
    std::vector<std::uint8_t> copy(9215, 0);
    copy[675] = 0xFF;
    copy[256] = 3;
    copy[260] = 1;
    copy[261] = 1; // past the counted bytes
    copy[268] = 9;
    const PartitionSettings settings = partitionSettingsFrom(copy);
    EXPECT_TRUE(settings.partitioned);
    EXPECT_EQ(settings.entriesOfA, 2);
    EXPECT_EQ(settings.entriesOfB, 1);

    // A 258-byte copy does not reach byte 675, so it reads as not partitioned, and its counts drop
    // to 1 and 0 without failing.
    const PartitionSettings cut = partitionSettingsFrom(std::span(copy).first(258));
    EXPECT_FALSE(cut.partitioned);
    EXPECT_EQ(cut.entriesOfA, 1);
    EXPECT_EQ(cut.entriesOfB, 0);
}

// The large panel: bit 0 of 675, and the first 8 of the 32 bytes of each
// partition from 2048 on.
TEST(ArmControls, largePanelBoxes_enabledByTheFirstEightBytesOfEachPartition) {
    const struct {
        const char* name;
        bool partitioned;
        std::vector<std::size_t> nonZero;
        std::array<bool, 8> enabled;
    } cases[] = {
        {"not partitioned", false, {2048, 2048 + 32 * 7}, {}},
        {"A by its first byte, H by its eighth",
         true,
         {2048, 2048 + 32 * 7 + 7},
         {true, false, false, false, false, false, false, true}},
        {"the ninth byte of A counts nothing", true, {2048 + 8}, {}},
        {"E by its fourth byte",
         true,
         {2048 + 32 * 4 + 3},
         {false, false, false, false, true, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> copy(2304, 0);
        copy[675] = c.partitioned ? 0x01 : 0x00;
        for (const std::size_t address : c.nonZero)
            copy[address] = 0x05;
        const LargePartitionControls controls = largePartitionControls(copy);
        EXPECT_EQ(controls.partitioned, c.partitioned);
        EXPECT_EQ(controls.enabled, c.enabled);
    }
    // 676 bytes reach byte 675 but not the partition data from 2048, so box A stays disabled.
    EXPECT_FALSE(largePartitionControls(std::vector<std::uint8_t>(676, 1)).enabled[0]); // a copy too short
}

TEST(ArmControls, armedFor_followsTheTargetsLamps) {
    // Unpartitioned Both follows the first lamp. Partitioned Both is set only when both lamps are
    // set, clear when either is clear, and otherwise unknown. PartitionB follows the second lamp,
    // and no lamps give unknown.
    constexpr Flag U = Flag::Unknown, C = Flag::Clear, S = Flag::Set;
    const struct {
        ArmTarget target;
        bool partitioned;
        Flags lamps;
        Flag armed;
    } cases[] = {
        {ArmTarget::Both, false, {S, C}, S},   {ArmTarget::Both, true, {S, C}, C},
        {ArmTarget::Both, true, {S, S}, S},    {ArmTarget::Both, true, {C, S}, C},
        {ArmTarget::Both, true, {S, U}, U},    {ArmTarget::PartitionB, true, {C, S}, S},
        {ArmTarget::PartitionA, false, {}, U},
    };
    for (const auto& c : cases)
        EXPECT_EQ(armedFor(c.target, c.partitioned, c.lamps), c.armed);

    EXPECT_EQ(anyOfFirstFourArmed({C, C, C, C, S}), C); // partition E does not count
    EXPECT_EQ(anyOfFirstFourArmed({C, C, C, S}), S);
    // An empty lamp list gives unknown.
    EXPECT_EQ(anyOfFirstFourArmed({}), U);
}

TEST(ArmControls, firstGenerationTargets_dependOnPartitioningAndMaps) {
    const struct {
        const char* name;
        ArmTargetControls (*controls)(const PartitionSettings&);
        PartitionSettings settings;
        ArmTargetControls expected;
    } cases[] = {
        {"standard, partitioned", standardArmControls, {true, 0, 0}, {true, true, true, true, true, true}},
        {"standard, not partitioned",
         standardArmControls,
         {false, 0, 0},
         {false, true, true, false, false, true}},
        {"52, partitioned, only A mapped",
         orx330NetArmControls,
         {true, 2, 0},
         {true, true, true, true, false, false}},
        {"52, not partitioned, A mapped",
         orx330NetArmControls,
         {false, 1, 0},
         {false, true, true, false, false, true}},
        {"52, not partitioned, nothing mapped",
         orx330NetArmControls,
         {false, 0, 5},
         {false, false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ArmTargetControls got = c.controls(c.settings);
        EXPECT_EQ(got.partitionCaptions, c.expected.partitionCaptions);
        EXPECT_EQ(got.bothEnabled, c.expected.bothEnabled);
        EXPECT_EQ(got.partitionAEnabled, c.expected.partitionAEnabled);
        EXPECT_EQ(got.partitionBShown, c.expected.partitionBShown);
        EXPECT_EQ(got.partitionBEnabled, c.expected.partitionBEnabled);
        EXPECT_EQ(got.checkBoth, c.expected.checkBoth);
    }
}

TEST(ArmControls, novoBoxes_dependOnPartitioningModelAndFirmware) {
    const struct {
        bool partitioned;
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        NovoArmLayout layout;
        bool stay;
    } cases[] = {
        {true, 65, 0x4F, NovoArmLayout::Partitions, false}, {true, 65, 0x50, NovoArmLayout::Partitions, true},
        {true, 52, 0x10, NovoArmLayout::Partitions, true},  {false, 65, 0x10, NovoArmLayout::Single, true},
        {false, 24, 0x50, NovoArmLayout::None, false},
    };
    for (const auto& c : cases) {
        const NovoArmControls controls = novoArmControls(c.partitioned, c.model, c.firmware);
        EXPECT_EQ(controls.layout, c.layout) << int(c.model);
        EXPECT_EQ(controls.stayBoxes, c.stay) << int(c.model);
    }
}

} // namespace
} // namespace vxp::online
