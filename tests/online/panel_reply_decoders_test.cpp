/*
 * Checks the reply decoders, which turn a panel reply's payload into tri-state flags: function
 * status, bypassed zones, bus devices, the arm reply and download progress. The frame kind, and
 * for function status the model, decide how many flags come back. In these cases bytes the reply
 * lacks come back as Flag::Unknown rather than Clear, so empty and short replies are tested beside
 * full ones.
 */
#include "online/panel_reply_decoders.h"

#include "reply_fixture.h"

#include <gtest/gtest.h>

namespace vxp::online {
namespace {

// In every case with a siren it sits on bit 2: 0x24 and 0x14 set it, 0x40 leaves it clear. The PGM
// count follows frame and model: one for model 8 and the large panel, two for the first
// generation, three for Novo. An empty model 24 reply gives Unknown for all of them, and the
// communicator reports no outputs even at 0xFF.
TEST(PanelReplyDecoders, functionStatus_readsSirenAndTheFramesPgmBits) {
    const struct {
        const char* name;
        FrameKind frame;
        catalog::ModelCode model;
        Bytes payload;
        Flag siren;
        Flags pgm;
    } cases[] = {
        {"model 8: PGM 1 on bit 5", FrameKind::Standard, 8, {0x24}, Flag::Set, {Flag::Set}},
        {"first generation: PGM 1 bit 6, PGM 2 bit 5",
         FrameKind::Orx330Net,
         52,
         {0x40},
         Flag::Clear,
         {Flag::Set, Flag::Clear}},
        {"Novo: PGM 3 on bit 4",
         FrameKind::Novo,
         65,
         {0x14},
         Flag::Set,
         {Flag::Clear, Flag::Clear, Flag::Set}},
        {"large panel: its own PGM on bit 6", FrameKind::Large, 37, {0x40}, Flag::Clear, {Flag::Set}},
        {"empty reply", FrameKind::Standard, 24, {}, Flag::Unknown, {Flag::Unknown, Flag::Unknown}},
        {"communicator", FrameKind::Communicator, 81, {0xFF}, Flag::Unknown, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FunctionStatus status = decodeFunctionStatus(c.frame, c.model, c.payload);
        EXPECT_EQ(status.siren, c.siren);
        EXPECT_EQ(status.pgm, c.pgm);
    }
    // The check accepts one of these two adjacent values and refuses the other.
    EXPECT_FALSE(hasSirenAndPgmStatus(0x11));
    EXPECT_TRUE(hasSirenAndPgmStatus(0x12));
}

// Worked: 0x01 in bytes 0 and 1 gives zones 1 and 9, and 0x80 in byte 5 gives 8*5+7+1 = 48. The
// frame fixes the zone count, so extra bytes are dropped and a one-byte Novo reply leaves 56 of 64
// zones Unknown. On the large panel, byte 31 at 0xFF yields only zones 249 and 250.
TEST(PanelReplyDecoders, bypassedZones_numberBitJOfByteKAsZone8kPlusJPlus1) {
    const struct {
        const char* name;
        FrameKind frame;
        Bytes payload;
        std::size_t zones;
        std::vector<int> bypassed;
        std::size_t unknown;
    } cases[] = {
        {"zones 1 and 9", FrameKind::Standard, {0x01, 0x01, 0, 0, 0, 0}, 48, {1, 9}, 0},
        {"zone 48, extra bytes ignored",
         FrameKind::Orx330Net,
         {0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF},
         48,
         {48},
         0},
        {"Novo zone 64", FrameKind::Novo, payloadOf(8, {{7, 0x80}}), 64, {64}, 0},
        {"short reply", FrameKind::Novo, {0x02}, 64, {2}, 56},
        {"large panel stops at zone 250",
         FrameKind::Large,
         payloadOf(32, {{31, 0xFF}, {0, 1}}),
         250,
         {1, 249, 250},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BypassedZones zones = decodeBypassedZones(c.frame, c.payload);
        EXPECT_EQ(zones.zones.size(), c.zones);
        EXPECT_EQ(setNumbers(zones.zones), c.bypassed);
        EXPECT_EQ(unknownNumbers(zones.zones).size(), c.unknown);
    }
}

TEST(PanelReplyDecoders, busDevices_keypadsInLowBitsReceiversInHighBits) {
    // 0x21 sets bit 0 (keypad 1) and bit 5 (receiver 2), so receivers count from bit 4; an empty
    // reply leaves all four keypads Unknown.
    const BusDevices devices = decodeBusDevices(FrameKind::Novo, Bytes{0x21, 0, 0, 0});
    EXPECT_EQ(setNumbers(devices.keypads), (std::vector<int>{1}));
    EXPECT_EQ(setNumbers(devices.receivers), (std::vector<int>{2}));
    EXPECT_EQ(decodeBusDevices(FrameKind::Novo, {}).keypads, Flags(4, Flag::Unknown));
}

TEST(PanelReplyDecoders, armReply_bit7RefusesBecauseZonesAreOpen) {
    EXPECT_EQ(decodeArmReply(Bytes{0x80}).refused, Flag::Set);
    EXPECT_EQ(decodeArmReply(Bytes{0x01}).refused, Flag::Clear);
    EXPECT_EQ(decodeArmReply({}).refused, Flag::Unknown);
}

TEST(PanelReplyDecoders, downloadProgress_endsAt100AndFailsAt255) {
    const struct {
        Bytes payload;
        std::optional<int> percent;
        DownloadOutcome outcome;
    } cases[] = {
        {{0}, 0, DownloadOutcome::Running},
        {{99}, 99, DownloadOutcome::Running},
        {{100}, 100, DownloadOutcome::Completed},
        {{150}, std::nullopt, DownloadOutcome::Completed},
        {{255}, std::nullopt, DownloadOutcome::Failed},
        {{}, std::nullopt, DownloadOutcome::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.empty() ? -1 : c.payload[0]);
        const DownloadProgress progress = decodeDownloadProgress(c.payload);
        EXPECT_EQ(progress.percent, c.percent);
        EXPECT_EQ(progress.outcome, c.outcome);
    }
}

} // namespace
} // namespace vxp::online
