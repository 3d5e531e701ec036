/*
 * Stores and reads configuration images and their comments. An image is always inserted as a new
 * CONFIGORX row whose code, taken from a generator, is its version. A version's comment is the
 * CONFIGCMT row with the lowest code for that version, held as UTF-8 text with one line per '\n'.
 * Each function is one transaction on the main connection; the write functions return a
 * SaveOutcome that carries the version, and a failed write carries the operator's message from
 * storeFailureMessage.
 */
#include "db/configuration_store.h"

#include "catalog/language.h"

#include "db/data_module.h"
#include "db/history.h"
#include "db/transaction.h"

namespace vxp::db {

StoredConfiguration lerConfiguracoes(DataModule& data, int client, int version) {
    StoredConfiguration stored;
    Transaction transaction(data.mainConnection());
    // Only version 0 uses the client. max() over a client with no rows gives NULL, which toInt
    // turns into 0, so nothing further is read.
    if (version == 0)
        version =
            transaction
                .value(QStringLiteral("SELECT max(CFG_CODIGO) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?"),
                       {client})
                .toInt();
    if (version > 0) {
        // A nonzero version is looked up by its code alone, without checking that it belongs to
        // this client.
        QSqlQuery query = transaction.run(
            QStringLiteral("SELECT CFG_BINDADOS FROM CONFIGORX WHERE CFG_CODIGO = ?"), {version});
        if (query.next()) {
            stored.version = version;
            stored.image = query.value(0).toByteArray();
        }
    }
    // The commit's result is ignored, so a read that succeeds is returned whatever the commit
    // does.
    transaction.commit();
    return stored;
}

SaveOutcome salvarConfiguracoes(DataModule& data, int client, const QByteArray& image) {
    Transaction transaction(data.mainConnection());
    // The number is taken first, so the new row is known without asking which
    // row of the client is the newest (another station may store one too).
    const int version =
        transaction.value(QStringLiteral("SELECT NEXT VALUE FOR GEN_CONFIGORX_ID FROM RDB$DATABASE")).toInt();
    // The checksum column is always stored as 0, and the timestamp comes from the server.
    transaction.run(
        QStringLiteral("INSERT INTO CONFIGORX (CFG_CODIGO, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, "
                       "CFG_DATAOPE, CFG_CHECKSUM, CFG_BINDADOS) "
                       "VALUES (?, ?, ?, CURRENT_TIMESTAMP, 0, ?)"),
        {version, client, data.currentOperator().code, image});
    // A generator value of 0 or less is also treated as a failure, even when the commit succeeds.
    if (!transaction.commit() || version <= 0)
        return {false, 0,
                storeFailureMessage(transaction, catalog::lookup("Não foi possível salvar a configuração."))};
    registraHistorico(data, HistoryEvent::ConfigurationChanged, version);
    return {true, version, {}};
}

QStringList lerComentarios(DataModule& data, int version) {
    Transaction transaction(data.mainConnection());
    const QVariant text = transaction.value(
        QStringLiteral(
            "SELECT FIRST 1 CMT_COMENT FROM CONFIGCMT WHERE CONFIGORX_CFGCODIGO = ? ORDER BY CMT_CODIGO"),
        {version});
    transaction.commit();
    // A missing row and a NULL comment both give an empty list. An empty stored text gives one
    // empty line, because splitting "" yields [""].
    if (!text.isValid() || text.isNull()) return {};
    return QString::fromUtf8(text.toByteArray()).split(u'\n');
}

SaveOutcome salvarComentarios(DataModule& data, int client, int version, bool newVersion,
                              const QStringList& lines) {
    const QByteArray text = lines.join(u'\n').toUtf8();
    const int operatorCode = data.currentOperator().code;
    Transaction transaction(data.mainConnection());
    // A new version skips the lookup, so it always gets an insert.
    const QVariant existing =
        newVersion ? QVariant()
                   : transaction.value(QStringLiteral("SELECT FIRST 1 CMT_CODIGO FROM CONFIGCMT "
                                                      "WHERE CONFIGORX_CFGCODIGO = ? ORDER BY CMT_CODIGO"),
                                       {version});
    // The row rewritten is the lowest-code one, the same row lerComentarios reads.
    if (existing.isValid())
        transaction.run(
            QStringLiteral("UPDATE CONFIGCMT SET ORXCLIENTE_ORXCODIGO = ?, USUARIO_USUCODIGO = ?, "
                           "CONFIGORX_CFGCODIGO = ?, CMT_DATARG = CURRENT_TIMESTAMP, CMT_COMENT = ? "
                           "WHERE CMT_CODIGO = ?"),
            {client, operatorCode, version, text, existing});
    else
        transaction.run(
            QStringLiteral("INSERT INTO CONFIGCMT (CMT_CODIGO, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, "
                           "CONFIGORX_CFGCODIGO, CMT_DATARG, CMT_COMENT) "
                           "VALUES (NEXT VALUE FOR GEN_CONFIGCMT_ID, ?, ?, ?, CURRENT_TIMESTAMP, ?)"),
            {client, operatorCode, version, text});
    if (!transaction.commit())
        return {false, version,
                storeFailureMessage(transaction, catalog::lookup("Não foi possível salvar os comentários."))};
    return {true, version, {}};
}

} // namespace vxp::db
