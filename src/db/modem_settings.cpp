/*
 * Reads and writes the MDMCONFIG row on the main connection. The two readers each take the first
 * row found. saveModemConfig updates every row, and inserts one when the update found none. Flags
 * are written as 1 or 0, and on reading any value other than 1 means off.
 */
#include "db/modem_settings.h"

#include "db/data_module.h"
#include "db/transaction.h"

#include <QSqlQuery>

#include <algorithm>

namespace vxp::db {

std::optional<link::ModemConfig> readModemConfig(DataModule& data) {
    Transaction transaction(data.mainConnection());
    QSqlQuery row = transaction.run(QStringLiteral(
        "SELECT FIRST 1 MDM_HABILITADO, MDM_PORTA, MDM_INITSTR, MDM_HABSERIAL, MDM_PRTSERIAL, MDM_DURACAO "
        "FROM MDMCONFIG"));
    // With no row there is nothing to keep, so the transaction is rolled back.
    if (!row.next()) {
        transaction.rollback();
        return std::nullopt;
    }
    link::ModemConfig config;
    config.modemEnabled = row.value(0).toInt() == 1;
    config.modemPort = row.value(1).toInt();
    config.initString = row.value(2).toString().trimmed();
    config.serialEnabled = row.value(3).toInt() == 1;
    config.serialPort = row.value(4).toInt();
    config.maxConnectionMinutes = row.value(5).toInt();
    if (!transaction.commit()) return std::nullopt;
    return config;
}

std::optional<int> readModemKind(DataModule& data) {
    Transaction transaction(data.mainConnection());
    const QVariant kind = transaction.value(QStringLiteral("SELECT FIRST 1 MDM_FABRICA FROM MDMCONFIG"));
    // When no row comes back, kind stays invalid; a failed commit also gives nothing.
    if (!transaction.commit() || !kind.isValid()) return std::nullopt;
    return kind.toInt();
}

bool saveModemConfig(DataModule& data, const link::ModemConfig& config, int modemKind) {
    // The duration is clamped, so 5 minutes is stored as 10 and 90 as 60. The list follows the
    // placeholder order of both the UPDATE and the INSERT, so one list serves both.
    const QVariantList values = {
        std::clamp(config.maxConnectionMinutes, kMinConnectionMinutes, kMaxConnectionMinutes),
        config.serialEnabled ? 1 : 0,
        config.serialPort,
        config.modemEnabled ? 1 : 0,
        config.modemPort,
        modemKind,
        config.initString.trimmed(),
    };
    Transaction transaction(data.mainConnection());
    const QSqlQuery updated = transaction.run(
        QStringLiteral("UPDATE MDMCONFIG SET MDM_DURACAO = ?, MDM_HABSERIAL = ?, MDM_PRTSERIAL = ?, "
                       "MDM_HABILITADO = ?, MDM_PORTA = ?, MDM_FABRICA = ?, MDM_INITSTR = ?"),
        values);
    // The UPDATE has no WHERE, so zero rows affected means the table has lost its row. A failed
    // update skips the insert, and the commit then reports the failure.
    if (!transaction.failed() && updated.numRowsAffected() == 0)
        transaction.run(QStringLiteral("INSERT INTO MDMCONFIG (MDM_DURACAO, MDM_HABSERIAL, MDM_PRTSERIAL, "
                                       "MDM_HABILITADO, MDM_PORTA, MDM_FABRICA, MDM_INITSTR) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        values);
    return transaction.commit();
}

} // namespace vxp::db
