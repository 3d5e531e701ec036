#pragma once
// The command line of vxp fleet backup: which clients of which database to
// back up, how many at a time, and where the report goes.
#include "fleet/fleet_plan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace vxp::cli {

inline constexpr int kMaxFleetConcurrency = 256;

struct FleetBackupRequest {
    QString databaseFile;              // empty: the database of the settings file
    std::optional<QList<int>> clients; // nothing: every client
    int concurrency = fleet::kDefaultFleetConcurrency;
    bool names = false; // the names too
    QString reportFile; // .json or .csv; empty: the table on stdout only
    QString user;       // the operator's login
};

struct FleetUsage {
    QString text;
};

// Whether the command line is a fleet command (arguments[0] is the program).
bool isFleetCommand(const QStringList& arguments);

// The request, the usage text, or the reason the line is refused.
std::variant<FleetBackupRequest, FleetUsage, QString> parseFleetCommand(const QStringList& arguments);

} // namespace vxp::cli
