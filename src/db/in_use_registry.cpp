/*
 * Keeps the ACESSOCLI rows through the data module's registry connection. Each write runs alone in
 * a transaction of its own, and its answer is that transaction's commit. Reads go through
 * readRows, which gives nothing on a failure. clientsInUse keeps only the client codes, while
 * inUseEntries joins in the client's and the operator's names.
 */
#include "db/in_use_registry.h"

#include "db/data_module.h"
#include "db/transaction.h"

namespace vxp::db {
namespace {

// Runs one statement in its own transaction on the registry connection and returns the commit's
// result, so a caller learns of a failure only as false.
bool runAlone(DataModule& data, const QString& sql, const QVariantList& values = {}) {
    Transaction transaction(data.registryConnection());
    transaction.run(sql, values);
    return transaction.commit();
}

} // namespace

bool clearInUse(DataModule& data) {
    // Deletes every row, whoever registered it.
    return runAlone(data, QStringLiteral("DELETE FROM ACESSOCLI"));
}

bool registerInUse(DataModule& data, int operatorCode, int clientCode) {
    // CURRENT_TIMESTAMP is taken from the database server's clock, so openedAt and the ordering in
    // inUseEntries follow one clock for all workstations.
    return runAlone(
        data,
        QStringLiteral(
            "INSERT INTO ACESSOCLI (USU_CODIGO, ORX_CODIGO, ACC_DATA) VALUES (?, ?, CURRENT_TIMESTAMP)"),
        {operatorCode, clientCode});
}

bool releaseInUse(DataModule& data, int operatorCode, int clientCode) {
    // The client is bound first to follow the WHERE clause's order. Only this operator's rows for
    // the client go, so the same client open at another operator stays registered.
    return runAlone(data, QStringLiteral("DELETE FROM ACESSOCLI WHERE ORX_CODIGO = ? AND USU_CODIGO = ?"),
                    {clientCode, operatorCode});
}

std::optional<QSet<int>> clientsInUse(DataModule& data) {
    const auto codes = readRows(data.registryConnection(), QStringLiteral("SELECT ORX_CODIGO FROM ACESSOCLI"),
                                {}, [](const QSqlQuery& query) { return query.value(0).toInt(); });
    if (!codes) return std::nullopt;
    // A client open at two operators appears in two rows but counts once in the set.
    return QSet<int>(codes->begin(), codes->end());
}

std::optional<QList<InUseEntry>> inUseEntries(DataModule& data) {
    // The LEFT JOINs keep a row whose client or operator record is gone, and the missing name then
    // reads as empty text. Rows come oldest opening first.
    return readRows(data.registryConnection(),
                    QStringLiteral("SELECT a.ORX_CODIGO, a.USU_CODIGO, c.ORX_CLIENTE, u.USU_NOME, a.ACC_DATA "
                                   "FROM ACESSOCLI a LEFT JOIN ORXCLIENTE c ON c.ORX_CODIGO = a.ORX_CODIGO "
                                   "LEFT JOIN USUARIO u ON u.USU_CODIGO = a.USU_CODIGO ORDER BY a.ACC_DATA"),
                    {}, [](const QSqlQuery& query) {
                        return InUseEntry{query.value(0).toInt(), query.value(1).toInt(),
                                          query.value(2).toString().trimmed(),
                                          query.value(3).toString().trimmed(), query.value(4).toDateTime()};
                    });
}

} // namespace vxp::db
