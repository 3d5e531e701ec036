// The replies of the large panel (model 37) as its frame reads them: bytes
// in, what the frame shows out.
#include "online/arm_controls.h"
#include "online/general_status_decoder.h"
#include "online/panel_reply_decoders.h"
#include "online/trouble_decoder.h"

#include "reply_fixture.h"

#include <gtest/gtest.h>

namespace vxp::online {
namespace {

using enum TroubleKind;
using Troubles = std::vector<Trouble>;
using Numbers = std::vector<int>;

// Trouble reply: flags 0-55 in bytes 0-6 (only the named ones count), then
// sensor batteries of zones 65-200 (bytes 7-23), tampers of zones 1-112
// (bytes 25-38), short circuits of zones 1-224 (bytes 40-67).
TEST(LargePanelDecoders, troubles_namedFlagsThenTheZoneLists) {
    const struct {
        const char* name;
        Bytes payload;
        Troubles expected;
    } cases[] = {
        {"bit 6 of byte 0 names nothing", payloadOf(117, {{0, 0x40}}), {}},
        {"flags 5-7, 30, 37-43, 50, 52-55 name nothing",
         payloadOf(117, {{0, 0xE0}, {3, 0x40}, {4, 0xE0}, {5, 0x0F}, {6, 0xF4}}),
         {}},
        {"mains, auxiliary output, keypad 1",
         payloadOf(117, {{0, 0x11}, {1, 0x01}}),
         {{System, 0}, {System, 4}, {System, 8}}},
        {"receivers 5-8 and zone expanders 7-12",
         payloadOf(117, {{3, 0xBC}, {4, 0x1F}}),
         {{System, 26},
          {System, 27},
          {System, 28},
          {System, 29},
          {System, 31},
          {System, 32},
          {System, 33},
          {System, 34},
          {System, 35},
          {System, 36}}},
        {"keypad tampers, siren wire, communication",
         payloadOf(117, {{5, 0xF0}, {6, 0x0B}}),
         {{System, 44}, {System, 45}, {System, 46}, {System, 47}, {System, 48}, {System, 49}, {System, 51}}},
        {"sensor battery of zone 65 and of zone 200",
         payloadOf(117, {{7, 0x01}, {23, 0x80}}),
         {{SensorLowBattery, 65}, {SensorLowBattery, 200}}},
        {"tamper of zone 1 and of zone 112",
         payloadOf(117, {{25, 0x01}, {38, 0x80}}),
         {{ZoneTamper, 1}, {ZoneTamper, 112}}},
        {"short circuit of zone 1 and of zone 224",
         payloadOf(117, {{40, 0x01}, {67, 0x80}}),
         {{ZoneShortCircuit, 1}, {ZoneShortCircuit, 224}}},
        {"unused bytes 24, 39 and 68 on",
         payloadOf(117, {{24, 0xFF}, {39, 0xFF}, {68, 0xFF}, {116, 0xFF}}),
         {}},
        {"order: system, batteries, tampers, short circuits",
         payloadOf(117, {{40, 0x02}, {25, 0x04}, {7, 0x08}, {6, 0x01}}),
         {{System, 48}, {SensorLowBattery, 68}, {ZoneTamper, 3}, {ZoneShortCircuit, 2}}},
    };
    // Every case is 117 bytes, long enough for the list to be complete.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // System flags number 8 * byte + bit, so byte 3 = 0xBC sets bits 2-5 and 7 and gives 26-29
        // and 31. Zone lists count from their first byte: bit 7 of byte 23 is 65 + 16*8 + 7 = 200,
        // and bit 7 of byte 38 is 1 + 13*8 + 7 = 112.
        const TroubleList list = decodeTroubles(FrameKind::Large, 37, c.payload);
        // The order case sets its bytes from last to first, yet the list comes out grouped as
        // system, battery, tamper, short circuit.
        EXPECT_EQ(list.troubles, c.expected);
        EXPECT_TRUE(list.complete);
    }
}

// Bus reply, four bytes: byte 0 keypads 1-4 and receivers 1-4; byte 1 PGM
// expanders 1-4 and zone expanders 1-4; byte 2 zone expanders 5-6 (bits 0-1),
// receivers 5-8 (bits 2-5), the board's receiver (bit 6), zone expander 7
// (bit 7); byte 3 zone expanders 8-12 (bits 0-4).
TEST(LargePanelDecoders, busDevices_everyBitToItsDevice) {
    const struct {
        const char* name;
        Bytes payload;
        Numbers keypads, receivers;
        Flag board;
        Numbers pgmExpanders, zoneExpanders;
        // clang-format off
    } cases[] = {
        {"the board's receiver alone", {0x00, 0x00, 0x40, 0x00}, {}, {}, Flag::Set, {}, {}},
        {"keypads 1 and 4, receivers 1 and 4", {0x99, 0, 0, 0}, {1, 4}, {1, 4}, Flag::Clear, {}, {}},
        {"PGM expanders 1, 4 and zone expanders 1, 4", {0, 0x99, 0, 0}, {}, {}, Flag::Clear, {1, 4}, {1, 4}},
        {"zone expanders 5, 6, 7 and receivers 5, 8", {0, 0, 0xA7, 0}, {}, {5, 8}, Flag::Clear, {}, {5, 6, 7}},
        {"zone expanders 8 and 12; bits 5-7 of byte 3 mean nothing", {0, 0, 0, 0xF1}, {}, {}, Flag::Clear, {},
         {8, 12}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Byte 2 = 0xA7 traces as bits 0-1 to zone expanders 5-6, bits 2 and 5 to receivers 5 and
        // 8, and bit 7 to zone expander 7.
        const BusDevices devices = decodeBusDevices(FrameKind::Large, c.payload);
        EXPECT_EQ(setNumbers(devices.keypads), c.keypads);
        EXPECT_EQ(setNumbers(devices.receivers), c.receivers);
        EXPECT_EQ(devices.boardReceiver, c.board);
        EXPECT_EQ(setNumbers(devices.pgmExpanders), c.pgmExpanders);
        EXPECT_EQ(setNumbers(devices.zoneExpanders), c.zoneExpanders);
        // The lists keep their full size whatever bits are set.
        EXPECT_EQ(devices.receivers.size(), 8u);
        EXPECT_EQ(devices.zoneExpanders.size(), 12u);
    }
    // Two bytes cover only the keypads and the byte-1 devices; the board's receiver and zone
    // expanders 5-12, held in bytes 2-3, stay unknown.
    const BusDevices shortReply = decodeBusDevices(FrameKind::Large, Bytes{0x01, 0x01});
    EXPECT_EQ(setNumbers(shortReply.keypads), Numbers{1});
    EXPECT_EQ(shortReply.boardReceiver, Flag::Unknown);
    EXPECT_EQ(unknownNumbers(shortReply.zoneExpanders), (Numbers{5, 6, 7, 8, 9, 10, 11, 12}));
}

// Status byte 2: bit k = partition A + k; any-partition-armed looks at A-D only.
TEST(LargePanelDecoders, status_partitionLampsAndAnyArmedOfAToD) {
    const struct {
        std::uint8_t armed;
        Numbers lamps;
        Flag any;
    } cases[] = {
        {0x10, {5}, Flag::Clear},
        {0x01, {1}, Flag::Set},
        {0x80, {8}, Flag::Clear},
        {0x88, {4, 8}, Flag::Set},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.armed));
        const GeneralStatus status =
            decodeGeneralStatus(FrameKind::Large, payloadOf(80, {{0, 37}, {2, c.armed}}));
        EXPECT_EQ(setNumbers(status.partitionsArmed), c.lamps);
        // 0x10 arms partition 5 alone yet leaves the any-armed flag Clear, while 0x88 sets it
        // through partition 4.
        EXPECT_EQ(anyOfFirstFourArmed(status.partitionsArmed), c.any);
    }
}

// Open zones at byte 3 + 2k, violated at 4 + 2k: zone 8k + j + 1.
TEST(LargePanelDecoders, status_zonesUpTo256AreKept) {
    // Byte 33 = 3 + 2*15 with bit 7 opens zone 128, byte 52 = 4 + 2*24 with bit 7 violates zone
    // 200, byte 65 = 0x82 opens zones 250 and 256, and byte 66 bit 0 violates zone 249.
    const GeneralStatus status = decodeGeneralStatus(
        FrameKind::Large, payloadOf(80, {{3, 0x01}, {33, 0x80}, {52, 0x80}, {65, 0x82}, {66, 0x01}}));
    EXPECT_EQ(setNumbers(status.zonesOpen), (Numbers{1, 128, 250, 256}));
    EXPECT_EQ(setNumbers(status.zonesViolated), (Numbers{200, 249}));
}

// Bypassed zones take one bit each from byte 0, as zone 8 * byte + bit + 1, up to zone 250 only:
// bit 1 of byte 31 is zone 250, and bits 2-7 are dropped.
TEST(LargePanelDecoders, bypassedZones_zone9AndNothingPast250) {
    const struct {
        const char* name;
        Bytes payload;
        Numbers bypassed;
    } cases[] = {
        {"byte 1 = 0x01 is zone 9", payloadOf(32, {{1, 0x01}}), {9}},
        {"zones 251-256 are ignored", payloadOf(32, {{31, 0xFC}}), {}},
        {"zone 250", payloadOf(32, {{31, 0x02}}), {250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BypassedZones zones = decodeBypassedZones(FrameKind::Large, c.payload);
        EXPECT_EQ(setNumbers(zones.zones), c.bypassed);
        // The list has exactly 250 entries, not 256.
        EXPECT_EQ(zones.zones.size(), 250u);
    }
}

} // namespace
} // namespace vxp::online
