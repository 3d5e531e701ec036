/*
 * Creates the first stored rows of a new installation: one configuration row, then one names row.
 * Each is written in its own transaction with the client code, the logged-in operator's code and
 * the image bound in that order. The names image is derived from the same configuration bytes just
 * built.
 */
#include "names/default_installation.h"

#include "db/data_module.h"
#include "db/transaction.h"
#include "editor/defaults/default_configuration.h"
#include "editor/ip_monitoring/ip_monitoring_settings.h"
#include "names/default_names.h"

namespace vxp::names {
namespace {

// The result is whatever commit reports, so the caller learns of a failure only through the
// returned flag.
bool insertVersion(db::DataModule& data, const QString& sql, int client, const QByteArray& image) {
    db::Transaction transaction(data.mainConnection());
    transaction.run(sql, {client, data.currentOperator().code, image});
    return transaction.commit();
}

} // namespace

DefaultVersionsStored salvaConfiguracaoPadrao(db::DataModule& data, int client, catalog::ModelCode model) {
    // The configuration is built once and reused below, so the stored names come from exactly the
    // bytes stored as configuration.
    const QByteArray configuration =
        editor::defaultConfiguration(model, editor::readDefaultSecrets(data.settingsFile()),
                                     editor::makerMonitoringServer(data.settingsFile()));
    DefaultVersionsStored stored;
    stored.configuration = insertVersion(
        data,
        QStringLiteral("INSERT INTO CONFIGORX (CFG_CODIGO, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, "
                       "CFG_DATAOPE, CFG_CHECKSUM, CFG_BINDADOS) "
                       "VALUES (NEXT VALUE FOR GEN_CONFIGORX_ID, ?, ?, CURRENT_TIMESTAMP, 0, ?)"),
        client, configuration);
    // This store runs even when the first one failed, since the names come from the in-memory
    // configuration, not from the table.
    stored.names =
        insertVersion(data,
                      QStringLiteral("INSERT INTO MESSAGEORX (MSG_CODIGO, ORXCLIENTE_ORXCODIGO, "
                                     "USUARIO_USUCODIGO, MSG_DATARG, MSG_BINDADOS) "
                                     "VALUES (NEXT VALUE FOR GEN_MESSAGEORX_ID, ?, ?, CURRENT_TIMESTAMP, ?)"),
                      client, defaultNamesImage(model, configuration));
    return stored;
}

} // namespace vxp::names
