/*
 * Checks decodeGeneralStatus on the first-generation, Novo and large layouts and on the
 * communicator frame, along with the text and calendar helpers for the panel clock. Payloads come
 * from payloadOf, then are cut with ReplyBytes::first or have single bytes overwritten, and
 * results are read through setNumbers and unknownNumbers. Zone bytes interleave, open at byte 3 +
 * 2k and violated at 4 + 2k, and are followed by a two-byte big-endian supply reading, the clock
 * bytes and, on Novo and large, two PGM bytes.
 */
#include "online/general_status_decoder.h"

#include "online/status_texts.h"
#include "reply_fixture.h"

#include <gtest/gtest.h>

namespace vxp::online {
namespace {

// A first-generation status: model 8, firmware 1.50, partition B armed, zones
// 1 and 3 open, zones 3 and 48 violated, 840 and 798 steps, 14:07 on 05/03/2024.
Bytes firstGenerationStatus(std::uint8_t firmware) {
    // Worked layout: byte 3 = 0x05 opens zones 1 and 3, byte 4 = 0x04 violates zone 3, and byte 14
    // = 4 + 2*5 with bit 7 violates zone 48; supply is 0x0348 = 840 and battery 0x031E = 798;
    // bytes 20-24 are hour, minute, day, month and the year past 2000.
    return payloadOf(25, {{0, 8},
                          {1, firmware},
                          {2, 0x02},
                          {3, 0x05},
                          {4, 0x04},
                          {14, 0x80},
                          {16, 0x03},
                          {17, 0x48},
                          {18, 0x03},
                          {19, 0x1E},
                          {20, 14},
                          {21, 7},
                          {22, 5},
                          {23, 3},
                          {24, 24}});
}

TEST(GeneralStatusDecoder, firstGenerationReply_decodesEveryField) {
    const GeneralStatus status = decodeGeneralStatus(FrameKind::Standard, firstGenerationStatus(0x15));
    EXPECT_EQ(status.model, 8);
    // The firmware byte is kept as received, not turned into a version.
    EXPECT_EQ(status.firmware, 0x15);
    EXPECT_EQ(status.partitionsArmed, (Flags{Flag::Clear, Flag::Set}));
    ASSERT_EQ(status.zonesOpen.size(), 48u);
    EXPECT_EQ(setNumbers(status.zonesOpen), (std::vector<int>{1, 3}));
    EXPECT_EQ(setNumbers(status.zonesViolated), (std::vector<int>{3, 48}));
    EXPECT_EQ(status.supplyRaw, 840);
    EXPECT_EQ(status.batteryRaw, 798);
    EXPECT_EQ(status.panelTime, (PanelTime{14, 7}));
    EXPECT_EQ(status.panelDate, (PanelDate{5, 3, 2024}));
    // The first-generation layout carries no PGM bytes, so the list is empty.
    EXPECT_TRUE(status.pgmOutputs.empty());
}

TEST(GeneralStatusDecoder, firstGenerationViolatedZones_onlyBelowFirmware30) {
    const struct {
        FrameKind frame;
        std::uint8_t firmware;
        std::vector<int> violated;
        std::size_t unknown;
    } cases[] = {
        {FrameKind::Standard, 0x2F, {3, 48}, 0},
        {FrameKind::Standard, 0x30, {}, 48},
        {FrameKind::Orx330Net, 0x30, {}, 48},
    };
    // 0x2F still decodes violated zones; from 0x30, on both first-generation frames, all 48
    // violated zones are unknown instead of read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        const GeneralStatus status = decodeGeneralStatus(c.frame, firstGenerationStatus(c.firmware));
        EXPECT_EQ(setNumbers(status.zonesViolated), c.violated);
        EXPECT_EQ(unknownNumbers(status.zonesViolated).size(), c.unknown);
    }
}

TEST(GeneralStatusDecoder, novoAndLargeLayouts_placeZonesClockAndOutputs) {
    const struct {
        FrameKind frame;
        Bytes payload;
        std::vector<int> armed;
        std::vector<int> open;
        std::vector<int> violated;
        std::vector<int> pgm;
        int firstPgm;
    } cases[] = {
        {FrameKind::Novo,
         payloadOf(36, {{0, 65},
                        {1, 0x50},
                        {2, 0x19},
                        {17, 0x80},
                        {18, 0x01},
                        {20, 0x03},
                        {21, 0x48},
                        {24, 23},
                        {25, 59},
                        {26, 31},
                        {27, 12},
                        {28, 23},
                        {29, 0x01},
                        {30, 0x80}}),
         {1, 4},
         {64},
         {57},
         {4, 19},
         4},
        {FrameKind::Large,
         payloadOf(80, {{0, 37},
                        {1, 0x18},
                        {2, 0x81},
                        {65, 0x80},
                        {4, 0x01},
                        {68, 0x03},
                        {69, 0x48},
                        {72, 23},
                        {73, 59},
                        {74, 31},
                        {75, 12},
                        {76, 23},
                        {77, 0x01},
                        {78, 0x80}}),
         {1, 8},
         {256},
         {1},
         {1, 16},
         1},
    };
    // Novo: byte 2 = 0x19 reports only partitions 1 and 4, with bit 4 not reported; byte 17 = 3 +
    // 2*7 with bit 7 opens zone 64 and byte 18 bit 0 violates zone 57; PGM bytes 0x01, 0x80
    // numbered from 4 give outputs 4 and 19. Large: byte 65 = 3 + 2*31 with bit 7 is zone 256, and
    // PGM numbering starts at 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.frame));
        const GeneralStatus status = decodeGeneralStatus(c.frame, c.payload);
        EXPECT_EQ(setNumbers(status.partitionsArmed), c.armed);
        EXPECT_EQ(setNumbers(status.zonesOpen), c.open);
        EXPECT_EQ(setNumbers(status.zonesViolated), c.violated);
        // Bytes 20-21 on Novo and 68-69 on large both hold 0x03, 0x48, the same 840 as the
        // first-generation reply.
        EXPECT_EQ(status.supplyRaw, 840);
        // Clock bytes start at 24 on Novo and at 72 on large; year byte 23 becomes 2023.
        EXPECT_EQ(status.panelTime, (PanelTime{23, 59}));
        EXPECT_EQ(status.panelDate, (PanelDate{31, 12, 2023}));
        EXPECT_EQ(setNumbers(status.pgmOutputs, c.firstPgm), c.pgm);
        EXPECT_EQ(status.pgmOutputs.size(), 16u);
    }
}

TEST(GeneralStatusDecoder, shortReply_leavesWhatItLacksUnknown) {
    // A field appears only once all its bytes arrived: two bytes give model and firmware, ten
    // bytes carry open-zone bytes 3, 5, 7 and 9 so zones 33-48 stay unknown, 17 bytes end inside
    // the supply reading, and 24 bytes give a complete time but no year for the date.
    const Bytes full = firstGenerationStatus(0x15);
    const struct {
        std::size_t length;
        bool identity;
        std::size_t unknownOpenZones;
        bool supply;
        bool time;
        bool date;
    } cases[] = {
        {0, false, 48, false, false, false}, {2, true, 48, false, false, false},
        {10, true, 16, false, false, false}, // open zones 1-32 arrived
        {17, true, 0, false, false, false},  // one byte of the supply reading
        {24, true, 0, true, true, false},    // no year
        {25, true, 0, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const GeneralStatus status =
            decodeGeneralStatus(FrameKind::Standard, ReplyBytes(full).first(c.length));
        EXPECT_EQ(status.model.has_value(), c.identity);
        EXPECT_EQ(status.firmware.has_value(), c.identity);
        EXPECT_EQ(unknownNumbers(status.zonesOpen).size(), c.unknownOpenZones);
        EXPECT_EQ(status.supplyRaw.has_value(), c.supply);
        EXPECT_EQ(status.panelTime.has_value(), c.time);
        EXPECT_EQ(status.panelDate.has_value(), c.date);
    }
}

TEST(GeneralStatusDecoder, clockThatIsNoTimeOrDate_keepsTheNumbersAsReceived) {
    // The panel holds 00/00/00 after a clock reset; the numbers are shown as
    // received, two digits each, whether or not they make a date or a time.
    const struct {
        const char* name;
        std::uint8_t hour, minute, day, month, year;
        const char* time;
        const char* date;
        const char* clock;
    } cases[] = {
        {"clock reset", 0, 0, 0, 0, 0, "00:00", "00/00/2000", "2000-00-00T00:00"},
        {"hour 24", 24, 0, 1, 1, 24, "24:00", "01/01/2024", "2024-01-01T24:00"},
        {"minute 60", 10, 60, 1, 1, 24, "10:60", "01/01/2024", "2024-01-01T10:60"},
        {"month 13", 10, 0, 1, 13, 24, "10:00", "01/13/2024", "2024-13-01T10:00"},
        {"30 February", 9, 5, 30, 2, 24, "09:05", "30/02/2024", "2024-02-30T09:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes payload = firstGenerationStatus(0x15);
        payload[20] = c.hour;
        payload[21] = c.minute;
        payload[22] = c.day;
        payload[23] = c.month;
        payload[24] = c.year;
        const GeneralStatus status = decodeGeneralStatus(FrameKind::Standard, payload);
        ASSERT_TRUE(status.panelTime && status.panelDate);
        // The date text reads day/month/year and the clock text year-month-dayThour:minute, so
        // month 13 shows up unchanged in both.
        EXPECT_EQ(panelTimeText(*status.panelTime), QLatin1String(c.time));
        EXPECT_EQ(panelDateText(*status.panelDate), QLatin1String(c.date));
        EXPECT_EQ(panelClockText(*status.panelDate, *status.panelTime), QLatin1String(c.clock));
    }
    // calendarDate gives a QDate only for a real date; 00/00/2000 yields none.
    EXPECT_EQ(calendarDate(PanelDate{5, 3, 2024}), QDate(2024, 3, 5));
    EXPECT_FALSE(calendarDate(PanelDate{0, 0, 2000}));
}

TEST(GeneralStatusDecoder, communicatorFrame_hasNoGeneralStatus) {
    // The communicator frame carries no general status: the identity stays unknown and the zone
    // lists are empty, not the 48 unknown entries a short first-generation reply has.
    const GeneralStatus status = decodeGeneralStatus(FrameKind::Communicator, firstGenerationStatus(0x15));
    EXPECT_FALSE(status.model);
    EXPECT_TRUE(status.zonesOpen.empty());
}

} // namespace
} // namespace vxp::online
