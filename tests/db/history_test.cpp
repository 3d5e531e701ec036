/*
 * Tests registraHistorico, which stamps each record with the current operator and, for most
 * events, the open client. It also tests the operator and client name lookups with their fallback
 * to deleted items, quiet failure when disconnected, and the registry of clients in use per
 * operator.
 */
#include "database_fixture.h"

#include "db/history.h"
#include "db/in_use_registry.h"

namespace vxp::db {
namespace {

using History = DatabaseFixture;

// Rows read as event, item, client, operator: Login and OperatorChanged store client 0 even though
// client 9 is open, while the other events store 9.
TEST_F(History, programRecordsHaveNoClientOtherEventsTheOpenOne) {
    data().setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
    data().setOpenClient(9);
    const struct {
        HistoryEvent event;
        int item;
        QVariantList expected;
    } cases[] = {
        {HistoryEvent::Login, 0, {1, 0, 0, 1}},
        {HistoryEvent::OperatorChanged, 4, {34, 4, 0, 1}},
        {HistoryEvent::ClientConnected, 0, {48, 0, 9, 1}},
        {HistoryEvent::BackupRemoved, 12, {94, 12, 9, 1}},
        {HistoryEvent::ReportExported, 12, {98, 12, 9, 1}},
        {HistoryEvent::ReportPrinted, 12, {99, 12, 9, 1}},
        {HistoryEvent::DifferencesShown, 11, {100, 11, 9, 1}},
    };
    for (const auto& c : cases) {
        registraHistorico(data(), c.event, c.item);
        EXPECT_EQ(lastHistoryRow(), c.expected);
    }
}

// Codes 8 exist only as deleted items, so the names come from there; code 0 and unknown code 99
// give empty text.
TEST_F(History, nameLookUps_fallBackToDeletedItemsAndEmptyText) {
    registraItemRemovido(data(), DeletedItem::Operator, 8, QStringLiteral("Antigo"));
    registraItemRemovido(data(), DeletedItem::Client, 8, QStringLiteral("Loja velha"));
    EXPECT_EQ(operatorName(data(), 1), QStringLiteral("Administrador"));
    EXPECT_EQ(operatorName(data(), 8), QStringLiteral("Antigo"));
    EXPECT_EQ(clientName(data(), 8), QStringLiteral("Loja velha"));
    EXPECT_EQ(operatorName(data(), 0), QString());
    EXPECT_EQ(clientName(data(), 99), QString());
}

// With the database gone, recording silently does nothing, the lookup gives empty text and the
// registry calls report failure.
TEST_F(History, withTheDatabaseGone_recordingAndLookUpsStayQuiet) {
    data().disconnect();
    registraHistorico(data(), HistoryEvent::Logout, 0);
    registraItemRemovido(data(), DeletedItem::Client, 1, QStringLiteral("x"));
    EXPECT_EQ(operatorName(data(), 1), QString());
    EXPECT_FALSE(clearInUse(data()));
    EXPECT_FALSE(clientsInUse(data()));
}

// Registration succeeds even for operator 2 and client 6, which have no rows here.
TEST_F(History, inUseRegistry_tracksOpenClientsPerOperator) {
    ASSERT_TRUE(exec(QStringLiteral(
        "INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE) VALUES (5, 'L', 'Ana')")));
    ASSERT_TRUE(registerInUse(data(), 1, 5));
    ASSERT_TRUE(registerInUse(data(), 2, 6));
    EXPECT_EQ(*clientsInUse(data()), (QSet<int>{5, 6}));
    const QList<InUseEntry> entries = *inUseEntries(data());
    ASSERT_EQ(entries.size(), 2);
    // Entry order is not fixed, so the client 5 entry is picked by its code.
    const InUseEntry& mine = entries[0].clientCode == 5 ? entries[0] : entries[1];
    EXPECT_EQ(mine.clientName, QStringLiteral("Ana"));
    EXPECT_EQ(mine.operatorName, QStringLiteral("Administrador"));
    EXPECT_TRUE(mine.openedAt.isValid());

    ASSERT_TRUE(releaseInUse(data(), 1, 5));
    EXPECT_EQ(*clientsInUse(data()), (QSet<int>{6}));
    ASSERT_TRUE(clearInUse(data()));
    EXPECT_TRUE(clientsInUse(data())->isEmpty());
}

} // namespace
} // namespace vxp::db
