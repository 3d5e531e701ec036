/*
 * Saves and reads a client's wireless-device block in DISPRFORX. Each call runs in one Transaction
 * of its own on the data module's main connection, and failures are reported through the commit
 * result.
 */
#include "devices/device_store.h"

#include "catalog/language.h"
#include "db/data_module.h"
#include "db/transaction.h"

namespace vxp::devices {

int deviceBlockSize(catalog::ModelCode model) {
    return catalog::isLargePanel(model) ? 97238 : 513;
}

// If the DELETE fails, the INSERT is skipped by the transaction and commit() rolls back, so the
// old row stays. The message comes from storeFailureMessage, with the given text as its fallback.
db::SaveOutcome storeDevices(db::DataModule& data, int client, const QByteArray& block) {
    db::Transaction transaction(data.mainConnection());
    // Removes every row of the client, so any duplicates disappear along with the old copy.
    transaction.run(QStringLiteral("DELETE FROM DISPRFORX WHERE ORXCLIENTE_ORXCODIGO = ?"), {client});
    transaction.run(
        QStringLiteral("INSERT INTO DISPRFORX (ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, DRF_DATARG, "
                       "DRF_BINDADOS) VALUES (?, ?, CURRENT_TIMESTAMP, ?)"),
        {client, data.currentOperator().code, block});
    if (!transaction.commit())
        return {false, client,
                db::storeFailureMessage(transaction,
                                        catalog::lookup("Não foi possível gravar os dispositivos sem fio."))};
    return {true, client, {}};
}

std::optional<StoredDevices> readDevices(db::DataModule& data, int client) {
    db::Transaction transaction(data.mainConnection());
    // The newest, should the database hold more than one row for the client.
    QSqlQuery query =
        transaction.run(QStringLiteral("SELECT FIRST 1 DRF_BINDADOS, DRF_DATARG, USUARIO_USUCODIGO "
                                       "FROM DISPRFORX WHERE ORXCLIENTE_ORXCODIGO = ? "
                                       "ORDER BY DRF_DATARG DESC"),
                        {client});
    std::optional<StoredDevices> stored;
    // No row leaves stored empty, which a caller cannot tell apart from a failed read.
    if (query.next())
        stored =
            StoredDevices{query.value(0).toByteArray(), query.value(1).toDateTime(), query.value(2).toInt()};
    // A failed commit discards a row already read.
    if (!transaction.commit()) return std::nullopt;
    return stored;
}

} // namespace vxp::devices
