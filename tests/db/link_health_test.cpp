/*
 * Tests recordLinkContact, which writes one SAUDELINK row per contact, and linkHealthByClient,
 * which summarizes each client's contacts relative to a given moment. The summary gives the last
 * contact, the last backup, the last result and reason, and the retransmissions within a recent
 * window.
 */
#include "database_fixture.h"

#include "db/link_health.h"

namespace vxp::db {
namespace {

class LinkHealth : public DatabaseFixture {};

// A fixed moment, so every contact's age is an exact number of days.
const QDateTime kNow(QDate(2026, 12, 13), QTime(12, 0));

// Link kind, round trips and duration are fixed; the other arguments vary per case.
LinkContact contact(int client, int daysAgo, ContactResult result, int retransmissions, QString reason = {}) {
    LinkContact c;
    c.client = client;
    c.at = kNow.addDays(-daysAgo);
    c.linkKind = 2;
    c.result = result;
    c.reason = std::move(reason);
    c.roundTrips = 40;
    c.retransmissions = retransmissions;
    c.durationMs = 1500;
    return c;
}

// Client 5's failed contact today sets the last result and reason but not the last contact, which
// is the backup of 1 day ago. Retries add 2 + 1 + 3 = 6, leaving out the 7 from 40 days ago.
// Client 6 has only a failure, so it has no contact or backup.
TEST_F(LinkHealth, contactsOfEachClient_giveLastContactBackupResultAndRecentRetries) {
    const QString reason = QStringLiteral("Não recebeu resposta'; DROP TABLE SAUDELINK; --");
    const LinkContact contacts[] = {
        contact(5, 40, ContactResult::Failed, 7),
        contact(5, 10, ContactResult::BackupStored, 2),
        contact(5, 1, ContactResult::BackupUnchanged, 1),
        contact(5, 0, ContactResult::Failed, 3, reason),
        contact(6, 2, ContactResult::Failed, 4, QStringLiteral("Senha incorreta")),
        contact(7, 3, ContactResult::Completed, 0),
    };
    for (const LinkContact& c : contacts)
        ASSERT_TRUE(recordLinkContact(data(), c));

    const auto health = linkHealthByClient(data(), kNow);
    ASSERT_TRUE(health);
    // Clients come back in ascending code order.
    ASSERT_EQ(health->keys(), (QList<int>{5, 6, 7}));

    const ClientLinkHealth& five = health->value(5);
    EXPECT_EQ(five.lastContact, kNow.addDays(-1));
    EXPECT_EQ(five.lastBackup, kNow.addDays(-1));
    EXPECT_EQ(five.lastResult, ContactResult::Failed);
    EXPECT_EQ(five.lastReason, reason);
    EXPECT_EQ(five.retriesInWindow, 2 + 1 + 3);

    const ClientLinkHealth& six = health->value(6);
    EXPECT_FALSE(six.lastContact);
    EXPECT_FALSE(six.lastBackup);
    EXPECT_EQ(six.lastReason, QStringLiteral("Senha incorreta"));

    const ClientLinkHealth& seven = health->value(7);
    EXPECT_EQ(seven.lastContact, kNow.addDays(-3));
    EXPECT_FALSE(seven.lastBackup);
    EXPECT_EQ(seven.lastResult, ContactResult::Completed);
}

TEST_F(LinkHealth, oneContact_isOneRowWithEveryFigure) {
    LinkContact c = contact(9, 0, ContactResult::BackupStored, 2);
    c.linkKind = 4;
    c.roundTrips = 123;
    c.durationMs = 4567;
    ASSERT_TRUE(recordLinkContact(data(), c));
    // BackupStored is stored as result 2, and every other figure is stored exactly as given.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT SLK_TIPOCONN || '/' || SLK_RESULTADO || '/' || SLK_IDAVOLTA || '/' || "
                         "SLK_RETRANSM || '/' || SLK_DURACAO FROM SAUDELINK WHERE ORXCLIENTE_ORXCODIGO = 9"))
                  .toString(),
              QStringLiteral("4/2/123/2/4567"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT SLK_DATA FROM SAUDELINK WHERE ORXCLIENTE_ORXCODIGO = 9")).toDateTime(),
        kNow);
}

} // namespace
} // namespace vxp::db
