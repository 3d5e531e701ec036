#pragma once
// vxp fleet backup: logs the operator in, picks the clients, runs the
// backup on the application's event loop, prints the table and writes the
// report. The exit status: 0 when no client failed, 1 when some did or the
// run could not start (database, login, rights), 2 for a missing password.
#include "cli/fleet_options.h"

namespace vxp::cli {

int runFleetBackup(const FleetBackupRequest& request);

} // namespace vxp::cli
