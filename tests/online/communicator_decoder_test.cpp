/*
 * Checks decodeCommunicatorStatus against one hand-built communicator reply: every field from the
 * full reply, then single bytes set to odd values, then copies cut short. Each case starts again
 * from communicatorReply and changes or cuts it, so a failure points at the one byte or length
 * that differs.
 */
#include "online/communicator_decoder.h"

#include "reply_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vxp::online {
namespace {

// Bytes 0-8 carry the fields, and the 15 IMEI digits fill bytes 9-23, ending exactly at the
// reply's last byte.
Bytes communicatorReply() {
    Bytes payload =
        payloadOf(24, {{0, 81}, {1, '2'}, {2, '0'}, {3, '5'}, {4, 1}, {5, 73}, {6, 1}, {7, 0}, {8, 2}});
    std::memcpy(payload.data() + 9, "356938035643809", 15);
    return payload;
}

TEST(CommunicatorDecoder, fullReply_decodesEveryField) {
    const CommunicatorStatus status = decodeCommunicatorStatus(communicatorReply());
    EXPECT_EQ(status.product, 81);
    EXPECT_EQ(status.firmware, '2');
    EXPECT_EQ(status.firmwareText, QStringLiteral("205"));
    EXPECT_EQ(status.digitalInput, Flag::Set);
    EXPECT_EQ(status.gsmLevelPercent, 73);
    EXPECT_EQ(status.linePresent, Flag::Set);
    // Byte 7 is 0 here yet reads Set; the odd-values case shows that 1 reads Clear.
    EXPECT_EQ(status.lineSwitchLamp, Flag::Set);
    EXPECT_EQ(status.pgmLamp, Flag::Set);
    EXPECT_EQ(status.imei, QStringLiteral("356938035643809"));
}

TEST(CommunicatorDecoder, oddValues_decodeToTheirRuleOrUnknown) {
    const struct {
        const char* name;
        std::size_t index;
        std::uint8_t value;
        void (*check)(const CommunicatorStatus&);
    } cases[] = {
        {"line byte 2 is absent", 6, 2,
         [](const CommunicatorStatus& s) { EXPECT_EQ(s.linePresent, Flag::Clear); }},
        {"line switch lamp off", 7, 1,
         [](const CommunicatorStatus& s) { EXPECT_EQ(s.lineSwitchLamp, Flag::Clear); }},
        {"GSM level above 100", 5, 101, [](const CommunicatorStatus& s) { EXPECT_FALSE(s.gsmLevelPercent); }},
        {"IMEI ends at a zero byte", 14, 0, [](const CommunicatorStatus& s) { EXPECT_EQ(s.imei, "35693"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh reply for each case, so only the byte under test differs.
        Bytes payload = communicatorReply();
        payload[c.index] = c.value;
        c.check(decodeCommunicatorStatus(payload));
    }
}

TEST(CommunicatorDecoder, shortReply_leavesWhatItLacksUnknown) {
    const Bytes full = communicatorReply();
    // 23 bytes keep byte 8 but lose the IMEI's last digit, so the whole IMEI is unknown rather
    // than 14 digits.
    const CommunicatorStatus status = decodeCommunicatorStatus(ReplyBytes(full).first(23));
    EXPECT_EQ(status.pgmLamp, Flag::Set);
    EXPECT_FALSE(status.imei);

    // Three bytes hold byte 1 but not byte 3, so the firmware text taken from bytes 1-3 stays
    // unknown.
    const CommunicatorStatus tiny = decodeCommunicatorStatus(ReplyBytes(full).first(3));
    EXPECT_EQ(tiny.firmware, '2');
    EXPECT_FALSE(tiny.firmwareText);
    EXPECT_EQ(tiny.digitalInput, Flag::Unknown);
}

} // namespace
} // namespace vxp::online
