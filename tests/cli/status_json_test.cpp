// What `vxp status` prints for the replies of one cycle: every key of the
// frame is there, and what the panel did not report is null, never an empty
// list that reads as "all clear".
#include "cli/status_command.h"

#include "online/general_status_decoder.h"
#include "online/panel_reply_decoders.h"
#include "online/trouble_decoder.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vxp::cli {
namespace {

using online::FrameKind;
using Bytes = std::vector<std::uint8_t>;

// Passes the vector's data pointer and size as the reply; an empty vector gives a size of zero.
online::ReplyBytes view(const Bytes& bytes) {
    return {bytes.data(), bytes.size()};
}

// First-generation status (25 payload bytes): model 24, firmware 0x15,
// partition B armed, zone 1 open, supply 0x0348, the clock bytes given.
Bytes firstGenerationStatus(std::uint8_t hour, std::uint8_t day, std::uint8_t month, std::uint8_t year) {
    // Every byte not set below stays zero; 0x02 in byte 2 is bit 1, the second partition, which
    // the JSON prints as B.
    Bytes b(25, 0);
    b[0] = 24;
    b[1] = 0x15;
    b[2] = 0x02;
    b[3] = 0x01;
    b[16] = 0x03;
    b[17] = 0x48;
    b[20] = hour;
    b[22] = day;
    b[23] = month;
    b[24] = year;
    return b;
}

// Copies the first count bytes to make a truncated reply; count must not exceed bytes.size().
Bytes firstBytes(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

// Feeds the three decoded replies into one StatusCollector, function status first and general
// status last, stores whether the collector calls the cycle complete, then renders the JSON with
// firmware 0x15 and default partition settings.
QJsonObject jsonOf(FrameKind frame, catalog::ModelCode model, const Bytes& status, const Bytes& troubles,
                   const Bytes& functions, bool& complete) {
    StatusCollector collector;
    collector.functionStatusReceived(online::decodeFunctionStatus(frame, model, view(functions)));
    collector.troublesReceived(online::decodeTroubles(frame, model, view(troubles)));
    collector.generalStatusReceived(online::decodeGeneralStatus(frame, view(status)));
    complete = collector.complete(frame);
    return collector.toJson(frame, model, 0x15, online::PartitionSettings{});
}

// Every key must be present either way, null where its data is missing or cut short; in the short
// case only armed, siren and pgmOnMain keep values, and open is null even though the ten bytes
// include zone 1, so a partial zone list is never printed.
TEST(StatusJson, emptyOrShortReplies_printNullNotAllClear) {
    const char* const keys[] = {"armed",      "open",     "violated", "supply",    "battery",
                                "panelClock", "troubles", "siren",    "pgmOnMain", "bypassed"};
    const struct {
        const char* name;
        Bytes status;
        Bytes troubles;
        Bytes functions;
        std::vector<const char*> nullKeys;
    } cases[] = {
        {"empty replies",
         {},
         {},
         {},
         {"armed", "open", "violated", "supply", "battery", "panelClock", "troubles", "siren", "pgmOnMain",
          "bypassed"}},
        // Ten status bytes: partitions and open zones 1-24 only; eight trouble bytes of fifteen.
        {"short replies",
         firstBytes(firstGenerationStatus(10, 5, 3, 24), 10),
         Bytes(8, 0),
         {0x04},
         {"open", "violated", "supply", "battery", "panelClock", "troubles", "bypassed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // complete starts true so that a false afterwards can only come from the collector.
        bool complete = true;
        const QJsonObject json = jsonOf(FrameKind::Standard, 24, c.status, c.troubles, c.functions, complete);
        EXPECT_FALSE(complete);
        for (const char* key : keys) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(json.contains(QLatin1String(key)));
            // Compares the text of the keys, not their pointers.
            const bool expectNull = std::find_if(c.nullKeys.begin(), c.nullKeys.end(), [&](const char* k) {
                                        return QByteArrayView(k) == QByteArrayView(key);
                                    }) != c.nullKeys.end();
            EXPECT_EQ(json[QLatin1String(key)].isNull(), expectNull);
        }
    }
}

// The clock is printed from the raw bytes as 20YY-MM-DDTHH:00 with no checking, so a reset clock
// gives month and day 00 and hour 24 stays 24.
TEST(StatusJson, wholeReplies_listWhatIsSetAndTheClockAsReceived) {
    const struct {
        const char* name;
        std::uint8_t hour, day, month, year;
        const char* clock;
    } cases[] = {
        {"a date", 14, 5, 3, 24, "2024-03-05T14:00"},
        {"clock reset", 0, 0, 0, 0, "2000-00-00T00:00"},
        {"hour 24", 24, 31, 12, 23, "2023-12-31T24:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // complete starts false so that a true afterwards can only come from the collector.
        bool complete = false;
        const QJsonObject json =
            jsonOf(FrameKind::Standard, 24, firstGenerationStatus(c.hour, c.day, c.month, c.year),
                   Bytes(15, 0), {0x04}, complete);
        EXPECT_TRUE(complete);
        EXPECT_EQ(json["panelClock"].toString(), QLatin1String(c.clock));
        EXPECT_EQ(json["armed"].toArray(), QJsonArray{"B"});
        EXPECT_EQ(json["open"].toArray(), QJsonArray{1});
        // Fifteen zero trouble bytes give an empty list, which is how a full reply with nothing
        // set differs from the null printed for a short one.
        EXPECT_EQ(json["troubles"].toArray(), QJsonArray());
        EXPECT_EQ(json["siren"], QJsonValue(true));
        // Supply bytes 0x03 0x48 print as 13.79 V, and firmware byte 0x15 prints as 1.50.
        EXPECT_EQ(json["supply"].toString(), QLatin1String("13.79 V"));
        EXPECT_EQ(json["firmware"].toString(), QLatin1String("1.50"));
    }
}

// The large panel (37): status of 80 payload bytes, troubles of 117, bus of 4.
TEST(StatusJson, largePanel_listsZonesPartitionsOutputsTroublesAndBusDevices) {
    // Zone n sits at bit (n - 1) % 8 of byte 3 + 2 * ((n - 1) / 8) for open, and one byte later
    // for violated; zone 250 gives 249 / 8 = 31, byte 65, bit 1.
    Bytes status(80, 0);
    status[0] = 37;
    status[1] = 0x18;
    status[2] = 0x80;  // partition H
    status[3] = 0x01;  // zone 1 open
    status[33] = 0x80; // zone 128 open: byte 3 + 2 * 15, bit 7
    status[52] = 0x80; // zone 200 violated: byte 4 + 2 * 24, bit 7
    status[65] = 0x02; // zone 250 open: byte 3 + 2 * 31, bit 1
    status[68] = 0x03; // supply 0x0348
    status[69] = 0x48;
    // Clock bytes 72 and 74 to 76 give hour 9, day 5, month 3 and year 24, printed as
    // 2024-03-05T09:00.
    status[72] = 9;
    status[74] = 5;
    status[75] = 3;
    status[76] = 24;
    status[77] = 0x04; // expander PGM 3
    // Trouble flags count bit by bit from byte 0, so bit 0 of byte 6 is flag 6 * 8 = 48; flag 6
    // names nothing, so it stays out of the list.
    Bytes troubles(117, 0);
    troubles[0] = 0x40;  // flag 6 names nothing
    troubles[6] = 0x01;  // flag 48, the siren wire cut
    troubles[7] = 0x01;  // sensor battery of zone 65
    troubles[67] = 0x80; // short circuit of zone 224

    StatusCollector collector;
    collector.functionStatusReceived(online::decodeFunctionStatus(FrameKind::Large, 37, view(Bytes{0x44})));
    collector.troublesReceived(online::decodeTroubles(FrameKind::Large, 37, view(troubles)));
    collector.generalStatusReceived(online::decodeGeneralStatus(FrameKind::Large, view(status)));
    // Byte 2 at 0x40 gives only the board receiver; the lists of keypads, receivers and expanders
    // stay present but empty.
    collector.busDevicesReceived(online::decodeBusDevices(FrameKind::Large, view(Bytes{0, 0, 0x40, 0})));
    // All four replies, bus devices included, are fed before completeness is checked.
    EXPECT_TRUE(collector.complete(FrameKind::Large));
    const QJsonObject json = collector.toJson(FrameKind::Large, 37, 0x18, online::PartitionSettings{});

    EXPECT_EQ(json["modelText"].toString(), QLatin1String("ORX 600"));
    // Firmware 0x18 prints as 1.80, the same way 0x15 gives 1.50.
    EXPECT_EQ(json["firmware"].toString(), QLatin1String("1.80"));
    EXPECT_EQ(json["armed"].toArray(), QJsonArray{"H"});
    // Open zones come out in ascending order and reach zone 250 on this model.
    EXPECT_EQ(json["open"].toArray(), (QJsonArray{1, 128, 250}));
    EXPECT_EQ(json["violated"].toArray(), QJsonArray{200});
    EXPECT_EQ(json["expanderPgmOn"].toArray(), QJsonArray{3});
    EXPECT_EQ(json["siren"], QJsonValue(true));
    // Function byte 0x44 gives both siren true and PGM 1 on the main board.
    EXPECT_EQ(json["pgmOnMain"].toArray(), QJsonArray{1});
    EXPECT_EQ(json["supply"].toString(), QLatin1String("13.79 V"));
    EXPECT_EQ(json["panelClock"].toString(), QLatin1String("2024-03-05T09:00"));
    const QJsonArray expectedTroubles{
        QJsonObject{{"kind", "system"}, {"number", 48}},
        QJsonObject{{"kind", "sensor-low-battery"}, {"number", 65}},
        QJsonObject{{"kind", "zone-short-circuit"}, {"number", 224}},
    };
    EXPECT_EQ(json["troubles"].toArray(), expectedTroubles);
    EXPECT_EQ(json["busDevices"].toObject(), (QJsonObject{{"keypads", QJsonArray()},
                                                          {"receivers", QJsonArray()},
                                                          {"boardReceiver", true},
                                                          {"pgmExpanders", QJsonArray()},
                                                          {"zoneExpanders", QJsonArray()}}));
}

} // namespace
} // namespace vxp::cli
