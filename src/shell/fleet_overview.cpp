/*
 * Builds the Frota rows by joining the client records with each client's link-health summary, and
 * turns a contact result into the translated text the grids show. A failure in either read yields
 * nothing rather than a partial list.
 */
#include "shell/fleet_overview.h"

#include "catalog/language.h"
#include "catalog/model_catalog.h"
#include "db/clients.h"
#include "fleet/fleet_backup_run.h"

namespace vxp::shell {

std::optional<QList<FleetOverviewRow>> fleetOverview(db::DataModule& data, const QDateTime& now) {
    const std::optional<QList<db::ClientRecord>> clients = db::readClients(data);
    const std::optional<QMap<int, db::ClientLinkHealth>> health = db::linkHealthByClient(data, now);
    if (!clients || !health) return std::nullopt;
    QList<FleetOverviewRow> rows;
    for (const db::ClientRecord& client : *clients) {
        // A client with no entry in the log gets a default-constructed summary, so its moments and
        // result stay empty.
        const db::ClientLinkHealth logged = health->value(client.code);
        rows.append({client.code, client.identification.description,
                     catalog::modelName(static_cast<catalog::ModelCode>(client.model)), logged.lastContact,
                     logged.lastBackup,
                     logged.lastResult ? contactResultText(*logged.lastResult, logged.lastReason) : QString(),
                     logged.retriesInWindow});
    }
    return rows;
}

// The reason is used only for a failure: Failed leaves the switch to reach the shared failure
// text. An empty reason gives just "Falha", any other gives "Falha: " followed by the reason.
QString contactResultText(db::ContactResult result, const QString& reason) {
    switch (result) {
    case db::ContactResult::Completed:
        return catalog::lookup("Conexão concluída");
    case db::ContactResult::BackupStored:
        return catalog::lookup("Backup armazenado");
    case db::ContactResult::BackupUnchanged:
        return catalog::lookup("Backup sem alterações");
    case db::ContactResult::Failed:
        break;
    }
    const QString failed = catalog::lookup("Falha");
    return reason.isEmpty() ? failed : failed + QStringLiteral(": ") + reason;
}

QString fleetResultText(const fleet::FleetClientResult& result) {
    return contactResultText(fleet::contactResultOf(result.result), result.reason);
}

// Day, month, year and time to the second; a missing moment gives an empty cell.
QString momentText(const std::optional<QDateTime>& moment) {
    return moment ? moment->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

} // namespace vxp::shell
