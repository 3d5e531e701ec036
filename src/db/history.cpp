/*
 * Writes rows of HISTORICO and DELHISTOR and reads back names for history entries. Every call uses
 * a transaction of its own on the main connection. Write failures are never reported. Name
 * look-ups fall back to the description kept in DELHISTOR once the live row is gone.
 */
#include "db/history.h"

#include "db/data_module.h"
#include "db/transaction.h"

namespace vxp::db {
namespace {

QString nameOrDeleted(DataModule& data, const QString& sql, int code, DeletedItem kind) {
    // Code 0 stands for no record, so it returns empty without querying.
    if (code == 0) return {};
    Transaction transaction(data.mainConnection());
    QVariant name = transaction.value(sql, {code});
    // An invalid value means the live table has no such row. The deleted-item records for this
    // code and kind are then read, newest first.
    if (!name.isValid())
        name = transaction.value(
            QStringLiteral("SELECT DEL_DESCRICAO FROM DELHISTOR "
                           "WHERE DEL_CODITEM = ? AND DEL_OCORRENCIA = ? ORDER BY DEL_CODIGO DESC"),
            {code, static_cast<int>(kind)});
    // A failed commit gives an empty name, even if a value was read.
    return transaction.commit() ? name.toString().trimmed() : QString();
}

} // namespace

void registraHistorico(DataModule& data, HistoryEvent event, int itemCode) {
    const int code = static_cast<int>(event);
    // Events up to 34 are stored with client 0, client events 16 to 18 included. For example,
    // ClientConnected (48) stores the open client.
    const int client = code <= kLastProgramRecordEvent ? 0 : data.openClient();
    Transaction transaction(data.mainConnection());
    transaction.run(QStringLiteral("INSERT INTO HISTORICO (HST_CODIGO, HST_DATARG, ORXCLIENTE_ORXCODIGO, "
                                   "USUARIO_USUCODIGO, HST_EVENTO, HST_CODITEM) "
                                   "VALUES (NEXT VALUE FOR GEN_HISTORICO_ID, CURRENT_TIMESTAMP, ?, ?, ?, ?)"),
                    {client, data.currentOperator().code, code, itemCode});
    // The commit result is ignored, so a history row that fails never stops the caller.
    transaction.commit();
}

void registraItemRemovido(DataModule& data, DeletedItem kind, int itemCode, const QString& description) {
    Transaction transaction(data.mainConnection());
    transaction.run(
        QStringLiteral("INSERT INTO DELHISTOR (DEL_CODIGO, DEL_OCORRENCIA, DEL_CODITEM, DEL_DESCRICAO) "
                       "VALUES (NEXT VALUE FOR GEN_DELHISTOR_ID, ?, ?, ?)"),
        {static_cast<int>(kind), itemCode, description});
    transaction.commit();
}

// Operator names come from USUARIO, or from DELHISTOR rows of kind Operator.
QString operatorName(DataModule& data, int code) {
    return nameOrDeleted(data, QStringLiteral("SELECT USU_NOME FROM USUARIO WHERE USU_CODIGO = ?"), code,
                         DeletedItem::Operator);
}

QString clientName(DataModule& data, int code) {
    return nameOrDeleted(data, QStringLiteral("SELECT ORX_CLIENTE FROM ORXCLIENTE WHERE ORX_CODIGO = ?"),
                         code, DeletedItem::Client);
}

} // namespace vxp::db
