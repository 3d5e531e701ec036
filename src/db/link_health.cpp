/*
 * Writes one SAUDELINK row per connection and folds the log into a summary per client.
 * linkHealthByClient runs four grouped queries in one transaction on the main connection. Each
 * query fills one part of the client's map entry, which operator[] creates the first time any
 * query names that client. Only a successful commit returns the map, so a failure never hands out
 * a partly filled one.
 */
#include "db/link_health.h"

#include "db/data_module.h"
#include "db/transaction.h"

namespace vxp::db {
namespace {

// SLK_MOTIVO's width.
constexpr int kReasonLength = 200;

// Turns a stored SLK_RESULTADO back into the enum. Codes 1 to 3 map to their values, while 4 and
// any unknown code read as Failed.
ContactResult resultOf(int code) {
    switch (code) {
    case static_cast<int>(ContactResult::Completed):
        return ContactResult::Completed;
    case static_cast<int>(ContactResult::BackupStored):
        return ContactResult::BackupStored;
    case static_cast<int>(ContactResult::BackupUnchanged):
        return ContactResult::BackupUnchanged;
    default:
        return ContactResult::Failed;
    }
}

} // namespace

bool recordLinkContact(DataModule& data, const LinkContact& contact) {
    Transaction transaction(data.mainConnection());
    // The reason is cut to the column's 200 characters. The duration is capped at INT32_MAX, so
    // 3,000,000,000 ms is stored as 2,147,483,647.
    transaction.run(
        QStringLiteral("INSERT INTO SAUDELINK (SLK_CODIGO, ORXCLIENTE_ORXCODIGO, SLK_DATA, SLK_TIPOCONN, "
                       "SLK_RESULTADO, SLK_MOTIVO, SLK_IDAVOLTA, SLK_RETRANSM, SLK_DURACAO) "
                       "VALUES (NEXT VALUE FOR GEN_SAUDELINK_ID, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {contact.client, contact.at, contact.linkKind, static_cast<int>(contact.result),
         contact.reason.left(kReasonLength), contact.roundTrips, contact.retransmissions,
         static_cast<qlonglong>(std::min<std::int64_t>(contact.durationMs, INT32_MAX))});
    return transaction.commit();
}

std::optional<QMap<int, ClientLinkHealth>> linkHealthByClient(DataModule& data, const QDateTime& now) {
    QMap<int, ClientLinkHealth> health;
    Transaction transaction(data.mainConnection());
    // A connection reached the panel when its result is anything but Failed.
    const QVariantList reached = {static_cast<int>(ContactResult::Failed)};
    QSqlQuery contacts =
        transaction.run(QStringLiteral("SELECT ORXCLIENTE_ORXCODIGO, MAX(SLK_DATA) FROM SAUDELINK "
                                       "WHERE SLK_RESULTADO <> ? GROUP BY ORXCLIENTE_ORXCODIGO"),
                        reached);
    while (contacts.next())
        health[contacts.value(0).toInt()].lastContact = contacts.value(1).toDateTime();
    QSqlQuery backups = transaction.run(
        QStringLiteral("SELECT ORXCLIENTE_ORXCODIGO, MAX(SLK_DATA) FROM SAUDELINK "
                       "WHERE SLK_RESULTADO IN (?, ?) GROUP BY ORXCLIENTE_ORXCODIGO"),
        {static_cast<int>(ContactResult::BackupStored), static_cast<int>(ContactResult::BackupUnchanged)});
    while (backups.next())
        health[backups.value(0).toInt()].lastBackup = backups.value(1).toDateTime();
    // Only rows strictly after now minus kRetryWindowDays count. A client with no such rows keeps
    // retriesInWindow at 0.
    QSqlQuery retries =
        transaction.run(QStringLiteral("SELECT ORXCLIENTE_ORXCODIGO, SUM(SLK_RETRANSM) FROM SAUDELINK "
                                       "WHERE SLK_DATA > ? GROUP BY ORXCLIENTE_ORXCODIGO"),
                        {now.addDays(-kRetryWindowDays)});
    while (retries.next())
        health[retries.value(0).toInt()].retriesInWindow = retries.value(1).toInt();
    // The newest row of each client: the highest key, as keys are handed out in order.
    QSqlQuery newest = transaction.run(
        QStringLiteral("SELECT s.ORXCLIENTE_ORXCODIGO, s.SLK_RESULTADO, s.SLK_MOTIVO FROM SAUDELINK s "
                       "WHERE s.SLK_CODIGO = (SELECT MAX(t.SLK_CODIGO) FROM SAUDELINK t "
                       "WHERE t.ORXCLIENTE_ORXCODIGO = s.ORXCLIENTE_ORXCODIGO)"));
    while (newest.next()) {
        ClientLinkHealth& client = health[newest.value(0).toInt()];
        // Unknown stored codes become Failed here through resultOf.
        client.lastResult = resultOf(newest.value(1).toInt());
        client.lastReason = newest.value(2).toString();
    }
    // Values already read are dropped when the commit fails.
    if (!transaction.commit()) return std::nullopt;
    return health;
}

} // namespace vxp::db
