/*
 * Checks decodeTroubles, which reads a trouble-flag payload by frame and model into an ordered
 * list of system, sensor battery, zone tamper and zone short-circuit troubles. The list is marked
 * incomplete when the payload is shorter than the layout needs.
 */
#include "online/trouble_decoder.h"

#include "reply_fixture.h"

#include <gtest/gtest.h>

namespace vxp::online {
namespace {

using enum TroubleKind;
using Troubles = std::vector<Trouble>;

// bit j of byte i is trouble flag 8i + j
std::pair<std::size_t, std::uint8_t> flag(int number) {
    // Worked: flag 40 is byte 5, bit 0, giving {5, 0x01}.
    return {static_cast<std::size_t>(number / 8), static_cast<std::uint8_t>(1 << number % 8)};
}

// Each case sets one flag in a 15-byte first-generation payload. The mapping from flag to number
// is per model and not a plain offset: flag 40 is battery sensor 11 on model 8, 18 on models 16
// and 32, and nothing on 30, while tamper flags 88 and 103 are zones 1 and 18. Novo uses this
// layout for some models.
TEST(TroubleDecoder, firstGenerationFlags_nameTheirTroubleAndZone) {
    const struct {
        const char* name;
        FrameKind frame;
        catalog::ModelCode model;
        int flagNumber;
        Troubles expected;
    } cases[] = {
        {"mains", FrameKind::Standard, 24, 0, {{System, 0}}},
        {"unnamed flag 5 keeps its number", FrameKind::Standard, 24, 5, {{System, 5}}},
        {"siren wire cut", FrameKind::Orx330Net, 52, 32, {{System, 32}}},
        {"low battery, model 8", FrameKind::Standard, 8, 40, {{SensorLowBattery, 11}}},
        {"low battery, model 16", FrameKind::Standard, 16, 40, {{SensorLowBattery, 18}}},
        {"low battery, model 32", FrameKind::Standard, 32, 40, {{SensorLowBattery, 18}}},
        {"low battery, model 24", FrameKind::Standard, 24, 87, {{SensorLowBattery, 71}}},
        {"low battery means nothing on model 30", FrameKind::Standard, 30, 40, {}},
        {"low battery means nothing on Novo for model 32", FrameKind::Novo, 32, 40, {}},
        {"low battery on Novo for model 16", FrameKind::Novo, 16, 40, {{SensorLowBattery, 18}}},
        {"tamper zone 1", FrameKind::Standard, 24, 88, {{ZoneTamper, 1}}},
        {"tamper zone 11, model 8", FrameKind::Standard, 8, 96, {{ZoneTamper, 11}}},
        {"tamper zone 18", FrameKind::Standard, 24, 103, {{ZoneTamper, 18}}},
        {"short zone 8", FrameKind::Standard, 24, 111, {{ZoneShortCircuit, 8}}},
        {"short zone 18, the last flag with a bit", FrameKind::Standard, 24, 119, {{ZoneShortCircuit, 18}}},
        {"Novo reads first-generation flags for model 24", FrameKind::Novo, 24, 104, {{ZoneShortCircuit, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TroubleList list = decodeTroubles(c.frame, c.model, payloadOf(15, {flag(c.flagNumber)}));
        EXPECT_EQ(list.troubles, c.expected);
        EXPECT_TRUE(list.complete);
    }
}

// For models 52 and 65, Novo reads five system flag bytes, then a six-byte battery list starting
// at sensor 17 (bytes 5 to 10), then eight-byte tamper and short lists for zones 1 to 64. Byte 11
// bit 0 is tamper 1 and byte 26 bit 7 is short 64.
TEST(TroubleDecoder, novoExtendedBus_readsFiveFlagBytesThenZoneLists) {
    const Bytes payload = payloadOf(
        27, {{0, 0x03}, {4, 0x80}, {5, 0x01}, {10, 0x80}, {11, 0x01}, {18, 0x80}, {19, 0x02}, {26, 0x80}});
    for (const catalog::ModelCode model : {52, 65}) {
        SCOPED_TRACE(int(model));
        const TroubleList list = decodeTroubles(FrameKind::Novo, model, payload);
        EXPECT_EQ(list.troubles, (Troubles{{System, 0},
                                           {System, 1},
                                           {System, 39},
                                           {SensorLowBattery, 17},
                                           {SensorLowBattery, 64},
                                           {ZoneTamper, 1},
                                           {ZoneTamper, 64},
                                           {ZoneShortCircuit, 2},
                                           {ZoneShortCircuit, 64}}));
    }
}

TEST(TroubleDecoder, firstGenerationOrder_followsTheFlags) {
    // Flags set out of order still come back sorted by flag number.
    const Bytes payload = payloadOf(15, {flag(104), flag(88), flag(40), flag(1)});
    EXPECT_EQ(decodeTroubles(FrameKind::Standard, 8, payload).troubles,
              (Troubles{{System, 1}, {SensorLowBattery, 11}, {ZoneTamper, 1}, {ZoneShortCircuit, 1}}));
}

// An all-0x01 payload sets the first flag of every byte, so System 0 leads whenever anything is
// decoded. The full lengths are 15 bytes for first generation, 27 for extended Novo and 68 for
// large; a shorter reply is incomplete but still lists what arrived, while the communicator lists
// nothing.
TEST(TroubleDecoder, shortReply_isIncompleteAndListsWhatArrived) {
    const struct {
        FrameKind frame;
        catalog::ModelCode model;
        std::size_t length;
        bool complete;
    } cases[] = {
        {FrameKind::Standard, 24, 14, false}, {FrameKind::Standard, 24, 15, true},
        {FrameKind::Novo, 65, 26, false},     {FrameKind::Novo, 65, 27, true},
        {FrameKind::Novo, 24, 15, true},      {FrameKind::Large, 37, 67, false},
        {FrameKind::Large, 37, 68, true},     {FrameKind::Communicator, 81, 27, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const Bytes payload(c.length, 0x01);
        const TroubleList list = decodeTroubles(c.frame, c.model, payload);
        EXPECT_EQ(list.complete, c.complete);
        const bool listsMains = !list.troubles.empty() && list.troubles.front() == Trouble{System, 0};
        EXPECT_EQ(listsMains, c.frame != FrameKind::Communicator);
    }
}

} // namespace
} // namespace vxp::online
