/*
 * Lists and deletes a client's backup versions with one pair of SQL statements for each kind.
 * Listing runs the configuration statement and then the names statement in a single transaction.
 * Deleting binds the version's code and the client, and counts as done only when exactly one row
 * went and the commit succeeded. Only then is the removal recorded in history.
 */
#include "db/backup_versions.h"

#include "db/data_module.h"
#include "db/history.h"
#include "db/transaction.h"

namespace vxp::db {
namespace {

// The statements of one kind of version. The newest version is left out by
// its code rather than by position, so that it stays out even when its
// operator was removed and the join drops it.
struct KindStatements {
    BackupKind kind;
    const char* list;
    const char* remove;
    const char* dateFormat;
};

// The configuration entry comes first, which is why the listing returns configurations before
// names.
constexpr KindStatements kKinds[] = {
    {BackupKind::Configuration,
     "SELECT c.CFG_CODIGO, c.CFG_DATAOPE, u.USU_NOME FROM CONFIGORX c "
     "JOIN USUARIO u ON c.USUARIO_USUCODIGO = u.USU_CODIGO "
     "WHERE c.ORXCLIENTE_ORXCODIGO = ? AND c.CFG_CODIGO < "
     "(SELECT max(n.CFG_CODIGO) FROM CONFIGORX n WHERE n.ORXCLIENTE_ORXCODIGO = ?) "
     "ORDER BY c.CFG_CODIGO DESC",
     "DELETE FROM CONFIGORX WHERE CFG_CODIGO = ? AND ORXCLIENTE_ORXCODIGO = ? AND CFG_CODIGO < "
     "(SELECT max(n.CFG_CODIGO) FROM CONFIGORX n WHERE n.ORXCLIENTE_ORXCODIGO = ?)",
     "dd/MM/yyyy hh:mm:ss"},
    {BackupKind::Names,
     "SELECT m.MSG_CODIGO, m.MSG_DATARG, u.USU_NOME FROM MESSAGEORX m "
     "JOIN USUARIO u ON m.USUARIO_USUCODIGO = u.USU_CODIGO "
     "WHERE m.ORXCLIENTE_ORXCODIGO = ? AND m.MSG_CODIGO < "
     "(SELECT max(n.MSG_CODIGO) FROM MESSAGEORX n WHERE n.ORXCLIENTE_ORXCODIGO = ?) "
     "ORDER BY m.MSG_CODIGO DESC",
     "DELETE FROM MESSAGEORX WHERE MSG_CODIGO = ? AND ORXCLIENTE_ORXCODIGO = ? AND MSG_CODIGO < "
     "(SELECT max(n.MSG_CODIGO) FROM MESSAGEORX n WHERE n.ORXCLIENTE_ORXCODIGO = ?)",
     "dd/MM/yyyy hh:mm"},
};

const KindStatements& statementsOf(BackupKind kind) {
    // Any kind other than Names uses the configuration statements.
    return kind == BackupKind::Names ? kKinds[1] : kKinds[0];
}

} // namespace

QList<BackupVersion> carregaConfiguracoesBackup(DataModule& data, int client) {
    QList<BackupVersion> versions;
    Transaction transaction(data.mainConnection());
    for (const KindStatements& kind : kKinds) {
        // The client is bound twice: once for the rows and once for the subquery that finds the
        // newest code.
        QSqlQuery query = transaction.run(QString::fromLatin1(kind.list), {client, client});
        while (query.next()) {
            // A null date gives an invalid QDateTime, whose text is empty.
            const QDateTime storedAt = query.value(1).toDateTime();
            versions.append({query.value(0).toInt(), kind.kind,
                             storedAt.toString(QString::fromLatin1(kind.dateFormat)), storedAt,
                             query.value(2).toString().trimmed()});
        }
    }
    transaction.commit();
    return versions;
}

bool deleteBackup(DataModule& data, int client, BackupKind kind, int code) {
    Transaction transaction(data.mainConnection());
    const QSqlQuery query =
        transaction.run(QString::fromLatin1(statementsOf(kind).remove), {code, client, client});
    // Zero rows covers a version that is gone, one of another client, and the newest, which the
    // subquery protects.
    if (query.numRowsAffected() != 1) return false; // rolled back as the transaction ends
    if (!transaction.commit()) return false;
    // History is written only after the deletion has been committed.
    registraHistorico(data, HistoryEvent::BackupRemoved, code);
    return true;
}

} // namespace vxp::db
