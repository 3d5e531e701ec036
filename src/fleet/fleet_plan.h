#pragma once
// What a fleet backup of chosen clients works from: each client's stored link
// with the computer's side of it (the settings file, the modem and serial
// settings of the database), and the link options of every session.
#include "fleet/fleet_backup_run.h"
#include "link/panel_link.h"

#include <QList>

namespace vxp::db {
class DataModule;
}

namespace vxp::fleet {

// Panels connected at a time unless the operator says otherwise.
inline constexpr int kDefaultFleetConcurrency = 4;

struct FleetPlan {
    QList<FleetEntry> entries; // in the order of the codes given
    link::LinkOptions options;
};

// Every stored client's code, lowest first; empty when the database failed.
QList<int> storedClientCodes(db::DataModule& data);

// The clients as the operator logged in on the data module reaches them.
FleetPlan planFleetBackup(db::DataModule& data, const QList<int>& clients);

} // namespace vxp::fleet
