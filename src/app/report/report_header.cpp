/*
 * Builds the six label/value lines shown above a client's report. They come from the client's
 * stored connection record, the firmware given, and, for a stored version, the date and operator
 * read from its configuration row.
 */
#include "app/report/report_header.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"
#include "db/client_session.h"
#include "db/data_module.h"
#include "db/transaction.h"

#include <QDateTime>

namespace vxp::app {

ReportHeader clientReportHeader(db::DataModule& data, int client, catalog::FirmwareByte firmware,
                                int version) {
    const db::ClientConnection record =
        db::readClientConnection(data, client, data.currentOperator().profile);
    QString storedAt;
    QString storedBy;
    // A version of 0 or below skips the query, so the date and operator lines keep empty values.
    if (version > 0) {
        db::Transaction transaction(data.mainConnection());
        QSqlQuery query =
            transaction.run(QStringLiteral("SELECT c.CFG_DATAOPE, u.USU_NOME FROM CONFIGORX c "
                                           "LEFT JOIN USUARIO u ON c.USUARIO_USUCODIGO = u.USU_CODIGO "
                                           "WHERE c.CFG_CODIGO = ? AND c.ORXCLIENTE_ORXCODIGO = ?"),
                            {version, client});
        // When no row matches this version and client, both values stay empty. A row with no
        // matching operator gives an empty name through the LEFT JOIN.
        if (query.next()) {
            storedAt = query.value(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            storedBy = query.value(1).toString().trimmed();
        }
        transaction.commit();
    }
    return {{catalog::lookup("Descrição"), record.description.trimmed()},
            {catalog::lookup("Conta"), db::accountText(record.account)},
            {catalog::lookup("Modelo"), catalog::modelName(record.model)},
            {catalog::lookup("Firmware"), catalog::firmwareText(firmware)},
            {catalog::lookup("Data da versão"), storedAt},
            {catalog::lookup("Operador"), storedBy}};
}

} // namespace vxp::app
