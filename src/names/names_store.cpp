/*
 * Reads and adds rows of the stored names table, with each call running in its own transaction on
 * the main connection. A read either resolves code 0 to the client's highest code first or uses
 * the given code directly. A store takes the new code from the generator before inserting, so the
 * caller gets the row's code without a second query. History is written only after the insert has
 * been committed.
 */
#include "names/names_store.h"

#include "catalog/language.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/transaction.h"

namespace vxp::names {

StoredNames readStoredNames(db::DataModule& data, int client, int code) {
    StoredNames stored;
    db::Transaction transaction(data.mainConnection());
    // For a client without rows, max() gives NULL, which toInt reads as 0. The code then stays 0,
    // no query runs, and the result has code 0.
    if (code == 0)
        code = transaction
                   .value(QStringLiteral(
                              "SELECT max(MSG_CODIGO) FROM MESSAGEORX WHERE ORXCLIENTE_ORXCODIGO = ?"),
                          {client})
                   .toInt();
    if (code > 0) {
        QSqlQuery query = transaction.run(
            QStringLiteral("SELECT MSG_BINDADOS FROM MESSAGEORX WHERE MSG_CODIGO = ?"), {code});
        // A code with no matching row leaves the result empty, with code 0.
        if (query.next()) stored = {code, query.value(0).toByteArray()};
    }
    // A failed commit discards anything already read and returns code 0 with an empty image.
    if (!transaction.commit()) return {};
    return stored;
}

db::SaveOutcome storeNames(db::DataModule& data, int client, const QByteArray& image) {
    db::Transaction transaction(data.mainConnection());
    // The code is taken first, so the new row is known without asking which
    // row of the client is the newest (another station may store one too).
    const int code =
        transaction.value(QStringLiteral("SELECT NEXT VALUE FOR GEN_MESSAGEORX_ID FROM RDB$DATABASE"))
            .toInt();
    transaction.run(
        QStringLiteral("INSERT INTO MESSAGEORX (MSG_CODIGO, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, "
                       "MSG_DATARG, MSG_BINDADOS) VALUES (?, ?, ?, CURRENT_TIMESTAMP, ?)"),
        {code, client, data.currentOperator().code, image});
    // A code of 0 or below from the generator is treated as a failure as well, so no history is
    // written for it.
    if (!transaction.commit() || code <= 0)
        return {
            false, 0,
            db::storeFailureMessage(transaction, catalog::lookup("Não foi possível salvar as mensagens."))};
    db::registraHistorico(data, db::HistoryEvent::NamesChanged, code);
    return {true, code, {}};
}

} // namespace vxp::names
