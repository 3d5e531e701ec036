/*
 * Tests how an event image becomes rows: after a leading byte, records of kEventRecordSize bytes
 * follow from offset 1. eventRows decodes each record with the model, firmware and the event list
 * from iniciaListaEventos, and places it on the row eventRow gives for the write pointer;
 * eventDump writes one hex line per record. The parameterised cases pin each decoding rule down
 * through a single record at index 0 with pointer 255, so the result is the first row.
 */
#include "events/event_records.h"

#include "../editor/shown_text.h"

#include <gtest/gtest.h>

namespace vxp::events {
namespace {

using editor::shownText;

// One decoding case: the record bytes for a model and firmware, and the texts expected in each
// column.
struct RecordCase {
    const char* name;
    catalog::ModelCode model;
    catalog::FirmwareByte firmware;
    EventRecord record;
    // Blocked column text, 0 or 1; 1 also sets the row's blocked flag.
    const char* blocked;
    const char* moment;
    const char* description; // [source] marks a text shown through the language file
    const char* zoneOrUser;
    // Expected in both the Partition and the Account column.
    const char* partition;
};

class RecordDecoding : public ::testing::TestWithParam<RecordCase> {
  protected:
    // A text the language file does not know yet shows differently the first
    // time only.
    static void SetUpTestSuite() { iniciaListaEventos(); }
};

// The case names give the rules for numbers and dates: on model 37 the high byte counts 256s, so
// 03 02 gives 515, and the same date bytes read by packed or compact layout depending on model,
// firmware and the month nibble; all-zero date bytes show 00/00/2000 00:00:00.
TEST_P(RecordDecoding, recordAtIndexZeroWithPointer255_fillsRowOne) {
    const RecordCase& c = GetParam();
    // The expected text is looked up first, since the first lookup of an unknown text shows
    // differently from later ones.
    const QString description = shownText(c.description);
    // Record 0 begins at offset 1, after the image's first byte.
    QByteArray image(kEventImageSize, '\0');
    for (int k = 0; k < kEventRecordSize; ++k)
        image[1 + k] = static_cast<char>(c.record[k]);

    // Record 0 with write pointer 255 lands on row 1, index 0 of the list.
    const EventRow row = eventRows(image, 255, c.firmware, c.model, iniciaListaEventos()).at(0);

    EXPECT_EQ(row.blocked, QLatin1String(c.blocked) == QLatin1String("1"));
    EXPECT_EQ(row.cells[Blocked], QLatin1String(c.blocked));
    EXPECT_EQ(row.cells[Number], QStringLiteral("1"));
    EXPECT_EQ(row.cells[Moment], QLatin1String(c.moment));
    EXPECT_EQ(row.cells[Description], description);
    EXPECT_EQ(row.cells[ZoneOrUser], QLatin1String(c.zoneOrUser));
    EXPECT_EQ(row.cells[Partition], QLatin1String(c.partition));
    EXPECT_EQ(row.cells[Account], QLatin1String(c.partition));
}

// The first record byte carries the in-use bit 7 and the partition in its low bits; bit 4 marks
// blocked on the main family but counts in the partition on 65 (0x90 gives 16), and on 37 bit 6
// marks blocked. The second byte is the event code, looked up per model, so 0x2D reads differently
// on 24 and 65, and a code past the list shows as hex in the not-found text. A partition from A to
// D is named inside the description; partition 5 leaves the text as is.
INSTANTIATE_TEST_SUITE_P(Cases, RecordDecoding,
                         ::testing::Values(RecordCase{"packedDateByClearMonthNibble",
                                                      24,
                                                      0x20,
                                                      {0x80, 0x00, 0x03, 0x00, 0x1E, 0xAB, 0x1A, 0x62},
                                                      "0",
                                                      "13/08/2024 10:44:30",
                                                      "[Ativação pelo usuário]",
                                                      "3",
                                                      "0"},
                                           RecordCase{"compactDateModel52WithPartitionA",
                                                      52,
                                                      0x10,
                                                      {0x81, 0x00, 0x03, 0x85, 0x1E, 0xAB, 0x1A, 0x18},
                                                      "0",
                                                      "13/08/2024 10:44:30",
                                                      "Ativação [partição A] [pelo usuário]",
                                                      "503",
                                                      "1"},
                                           RecordCase{"packedDateByOldFirmware",
                                                      24,
                                                      0x11,
                                                      {0x80, 0x2D, 0x00, 0x50, 0x1E, 0xAB, 0x1A, 0x62},
                                                      "0",
                                                      "13/08/2024 10:44:30",
                                                      "[Disparo 24H]",
                                                      "0",
                                                      "0"},
                                           RecordCase{"compactDateByNewFirmware",
                                                      24,
                                                      0x12,
                                                      {0x80, 0x2D, 0x00, 0x50, 0x1E, 0xAB, 0x1A, 0x18},
                                                      "0",
                                                      "13/05/2024 10:44:30",
                                                      "[Disparo 24H]",
                                                      "0",
                                                      "0"},
                                           RecordCase{"code2DOnModel65",
                                                      65,
                                                      0x50,
                                                      {0x80, 0x2D, 0x00, 0x00, 0, 0, 0, 0},
                                                      "0",
                                                      "00/00/2000 00:00:00",
                                                      "Adição de dispositivo no barramento",
                                                      "0",
                                                      "0"},
                                           RecordCase{"unknownCodeOnModel65",
                                                      65,
                                                      0x50,
                                                      {0x80, 0xB0, 0, 0, 0, 0, 0, 0},
                                                      "0",
                                                      "00/00/2000 00:00:00",
                                                      "[Evento] B0 [não encontrado]",
                                                      "0",
                                                      "0"},
                                           RecordCase{"occurrenceReadsEntry42On",
                                                      8,
                                                      0x20,
                                                      {0x82, 0x80, 0x07, 0x00, 0, 0, 0, 0},
                                                      "0",
                                                      "00/00/2000 00:00:00",
                                                      "Desativação [partição B] [pelo usuário]",
                                                      "7",
                                                      "2"},
                                           RecordCase{"lastOccurrence",
                                                      8,
                                                      0x20,
                                                      {0x80, 0xAA, 0, 0, 0, 0, 0, 0},
                                                      "0",
                                                      "00/00/2000 00:00:00",
                                                      "[Falha de supervisão Smart]",
                                                      "0",
                                                      "0"},
                                           RecordCase{"occurrenceBeyondList",
                                                      8,
                                                      0x20,
                                                      {0x80, 0xAB, 0, 0, 0, 0, 0, 0},
                                                      "0",
                                                      "00/00/2000 00:00:00",
                                                      "[Evento] AB [não encontrado]",
                                                      "0",
                                                      "0"},
                                           RecordCase{"codeBeyondListWithBit7Clear",
                                                      8,
                                                      0x20,
                                                      {0x80, 85, 0, 0, 0, 0, 0, 0},
                                                      "0",
                                                      "00/00/2000 00:00:00",
                                                      "[Evento] 55 [não encontrado]",
                                                      "0",
                                                      "0"},
                                           RecordCase{"partitionOutsideAToDLeavesText",
                                                      8,
                                                      0x20,
                                                      {0x85, 0x00, 0, 0, 0, 0, 0, 0},
                                                      "0",
                                                      "00/00/2000 00:00:00",
                                                      "[Ativação pelo usuário]",
                                                      "0",
                                                      "5"},
                                           RecordCase{"blockedBit4MainFamily",
                                                      24,
                                                      0x20,
                                                      {0x93, 0x02, 0x01, 0x02, 0, 0, 0, 0},
                                                      "1",
                                                      "00/00/2000 00:00:00",
                                                      "[Restauração]",
                                                      "201",
                                                      "3"},
                                           RecordCase{"bit4IsPartitionOnModel65",
                                                      65,
                                                      0x50,
                                                      {0x90, 0x02, 0, 0, 0, 0, 0, 0},
                                                      "0",
                                                      "00/00/2000 00:00:00",
                                                      "Restauração de Disparo de Zona",
                                                      "0",
                                                      "16"},
                                           RecordCase{"blockedBit6Model37ZoneTimes256",
                                                      37,
                                                      0x10,
                                                      {0xC2, 0x82, 0x03, 0x02, 0, 0, 0, 0},
                                                      "1",
                                                      "00/00/2000 00:00:00",
                                                      "Disparo de Zona",
                                                      "515",
                                                      "2"}),
                         [](const auto& info) { return info.param.name; });

// A first byte of 0 marks the record unused, so its code at byte 1 is ignored and every cell but
// the row number stays empty.
TEST(EventRows, unusedRecord_leavesOnlyTheRowNumber) {
    QByteArray image(kEventImageSize, '\0');
    image[1 + 1] = 0x2D; // record 0: a code, but not in use
    const EventRow row = eventRows(image, 255, 0x20, 24, iniciaListaEventos()).at(0);
    EXPECT_FALSE(row.blocked);
    for (int column = 0; column < EventColumnCount; ++column)
        EXPECT_EQ(row.cells[column].isEmpty(), column != Number) << column;
}

// Nine bytes hold only the leading byte and record 0, all 0x80 so it is in use; the rest read as
// unused, yet all kEventRecordCount rows come back. With pointer 0, record 0 is newest and lands
// on the last row, index 255.
TEST(EventRows, shortImage_readsMissingRecordsAsUnused) {
    const QList<EventRow> rows = eventRows(QByteArray(9, '\x80'), 0, 0x20, 24, iniciaListaEventos());
    ASSERT_EQ(rows.size(), kEventRecordCount);
    EXPECT_FALSE(rows.at(255).cells[Moment].isEmpty()); // record 0, written last
    EXPECT_TRUE(rows.at(0).cells[Moment].isEmpty());
}

// The row is (record - pointer - 1) mod 256 + 1: record 0 with pointer 100 gives -101 mod 256 =
// 155, so row 156, and the record at the pointer is always row 256.
TEST(EventRow, placement_runsFromTheRecordAfterThePointerToThePointer) {
    struct Case {
        int record;
        std::uint8_t writePointer;
        int row;
    };
    for (const Case& c : {Case{0, 255, 1}, Case{255, 255, 256}, Case{101, 100, 1}, Case{100, 100, 256},
                          Case{0, 100, 156}, Case{255, 100, 155}, Case{1, 0, 1}, Case{0, 0, 256}})
        EXPECT_EQ(eventRow(c.record, c.writePointer), c.row) << c.record << " " << int{c.writePointer};
}

TEST(EventDump, everyRecord_oneLineWithItsBytesAndBlockedMark) {
    QByteArray image(kEventImageSize, '\0');
    // Record 1 starts at offset 1 + 8 and begins 0xC0, which on model 65 is marked bloqueado.
    const QByteArray blocked = QByteArray::fromHex("C00A0B0C0D0E0FFF");
    image.replace(1 + 8, 8, blocked);

    // Splitting on LF leaves each line's CR and an empty piece after the final line break.
    const QList<QByteArray> lines = eventDump(image, 65).split('\n');

    ASSERT_EQ(lines.size(), kEventRecordCount + 1); // the last line ends the file
    // Each line lists the record's bytes in upper-case hex, then two spaces and liberado or
    // bloqueado.
    EXPECT_EQ(lines.at(0), "00 00 00 00 00 00 00 00  liberado\r");
    EXPECT_EQ(lines.at(1), "C0 0A 0B 0C 0D 0E 0F FF  bloqueado\r");
    EXPECT_TRUE(lines.last().isEmpty());
}

} // namespace
} // namespace vxp::events
