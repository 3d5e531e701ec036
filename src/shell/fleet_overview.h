#pragma once
// What the "Frota" window lists: every client with its model and what the
// link-health log says of it (last contact, last backup, last result,
// retransmissions of the last 30 days), and the texts of a result.
#include "db/link_health.h"
#include "fleet/fleet_report.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vxp::db {
class DataModule;
}

namespace vxp::shell {

struct FleetOverviewRow {
    int client = 0;
    QString name; // the client's description
    QString model;
    std::optional<QDateTime> lastContact;
    std::optional<QDateTime> lastBackup;
    QString lastResult; // empty while the client was never tried
    int retries = 0;
};

// Every client ordered by code; nothing on a database failure.
std::optional<QList<FleetOverviewRow>> fleetOverview(db::DataModule& data, const QDateTime& now);

// "Backup armazenado", "Backup sem alterações", "Conexão concluída", or
// "Falha" followed by the reason when there is one.
QString contactResultText(db::ContactResult result, const QString& reason);
QString fleetResultText(const fleet::FleetClientResult& result);

// A moment as the grids show it, empty for none.
QString momentText(const std::optional<QDateTime>& moment);

} // namespace vxp::shell
