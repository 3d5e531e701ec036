/*
 * Checks the event-download store against a real database: gravaNovosEventos saves the event ring
 * cut from a panel memory image and logs a history row, listaRegistroEventos lists one client's
 * downloads newest first, and leEventos loads a download back by its code. The loaded image starts
 * with a zero byte, followed by the stored ring bytes and zero padding up to kEventImageSize. The
 * write pointer comes back as the stored pointer byte minus one, modulo 256. Every test runs as
 * administrator of client 7.
 */
#include "events/event_store.h"

#include "database_fixture.h"
#include "db/history.h"
#include "events/event_records.h"

namespace vxp::events {
namespace {

class EventStore : public db::DatabaseFixture {
  protected:
    static constexpr int kClient = 7;
    void SetUp() override {
        DatabaseFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so this stops here before
        // opening a client on a broken database.
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
    }
    // A main-family image whose event ring counts up from fill.
    static QByteArray panelMemory(char fill, char pointerByte) {
        QByteArray memory(9215, '\0');
        // Each ring byte is fill plus its offset, wrapping as char, so a slice taken from the
        // wrong place or shifted by one fails the comparison.
        for (int i = 0; i <= kEventImageSize - 1; ++i)
            memory[kEventRingAddress + i] = static_cast<char>(fill + i);
        memory[kWritePointerAddress] = pointerByte;
        return memory;
    }
};

TEST_F(EventStore, storedDownload_listsAndLoadsBack) {
    const QByteArray memory = panelMemory('\x10', '\0');
    // Truncated to whole seconds because the stored moment has no milliseconds; with them, a
    // download in the same second could compare earlier than before.
    const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());

    const auto stored = gravaNovosEventos(data(), kClient, memory, 0x21);

    ASSERT_TRUE(stored.saved);
    EXPECT_EQ(lastHistoryRow(),
              (QVariantList{static_cast<int>(db::HistoryEvent::EventsReceived), stored.code, kClient, 1}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OCTET_LENGTH(EVT_BINDADOS) FROM EVENTOORX WHERE EVT_CODIGO = ?"),
                     {stored.code})
                  .toInt(),
              kEventImageSize);

    const auto listed = listaRegistroEventos(data(), kClient);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1);
    EXPECT_EQ(listed->at(0).code, stored.code);
    EXPECT_GE(listed->at(0).moment, before);
    EXPECT_EQ(listed->at(0).moment.time().msec(), 0);
    EXPECT_EQ(listed->at(0).operatorName, QStringLiteral("Administrador"));
    EXPECT_EQ(downloadCaption(listed->at(0)),
              listed->at(0).moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                  QStringLiteral(" - Administrador"));

    const auto loaded = leEventos(data(), stored.code);
    ASSERT_TRUE(loaded);
    // Pointer byte 0 minus one wraps to 255; in the next test, byte 5 reads back as 4.
    EXPECT_EQ(loaded->writePointer, 255); // a zero byte at 1021
    EXPECT_EQ(loaded->firmware, 0x21);
    ASSERT_EQ(loaded->eventImage.size(), kEventImageSize);
    EXPECT_EQ(loaded->eventImage.at(0), '\0');
    // The ring from the panel memory fills everything after the zero first byte, so one byte fewer
    // than the image size is copied.
    EXPECT_EQ(loaded->eventImage.mid(1), memory.mid(kEventRingAddress, kEventImageSize - 1));
}

TEST_F(EventStore, listing_newestFirstOnlyTheClientsOwn) {
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE) "
                                    "VALUES (8, 'Outra', 'Bia')")));
    // Client 8's download lands between the two of client 7, so the listing must filter by client
    // as well as order by recency.
    const auto first = gravaNovosEventos(data(), kClient, panelMemory('\x01', '\x05'), 0x21);
    const auto other = gravaNovosEventos(data(), 8, panelMemory('\x02', '\x05'), 0x21);
    const auto second = gravaNovosEventos(data(), kClient, panelMemory('\x03', '\x05'), 0x21);
    ASSERT_TRUE(first.saved && other.saved && second.saved);

    const auto listed = listaRegistroEventos(data(), kClient);

    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2);
    EXPECT_EQ(listed->at(0).code, second.code);
    EXPECT_EQ(listed->at(1).code, first.code);
    EXPECT_EQ(leEventos(data(), first.code)->writePointer, 4);
}

TEST_F(EventStore, shortPanelMemoryOrStoredRow_readAsZero) {
    // 6145 bytes of 0x7F still reach the pointer address but leave only one ring byte, so the
    // pointer reads 0x7F minus one and the image is that byte padded with zeros.
    const auto stored = gravaNovosEventos(data(), kClient, QByteArray(6145, '\x7F'), 0x10);
    ASSERT_TRUE(stored.saved);
    const auto fromShortMemory = leEventos(data(), stored.code);
    ASSERT_TRUE(fromShortMemory);
    EXPECT_EQ(fromShortMemory->writePointer, 0x7E);
    EXPECT_EQ(fromShortMemory->eventImage, QByteArray(1, '\0') + '\x7F' + QByteArray(2047, '\0'));

    // Shrinking the stored blob to three bytes shows that the loader pads a short row with zeros
    // instead of failing.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE EVENTOORX SET EVT_BINDADOS = ? WHERE EVT_CODIGO = ?"),
                     {QByteArray(3, '\x55'), stored.code}));
    const auto fromShortRow = leEventos(data(), stored.code);
    ASSERT_TRUE(fromShortRow);
    EXPECT_EQ(fromShortRow->eventImage, QByteArray(1, '\0') + QByteArray(3, '\x55') + QByteArray(2045, '\0'));
    // A code with no row gives an empty result.
    EXPECT_FALSE(leEventos(data(), stored.code + 1));
}

} // namespace
} // namespace vxp::events
