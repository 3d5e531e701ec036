#pragma once
// The two relay modes of vxp-panelsim: `receiver` (an IP receiver with
// panels behind accounts) and `cloud` (the cloud relay with panels behind
// MAC addresses). Each prints "LISTENING <port>" on stdout once it accepts
// connections, runs until SIGINT or SIGTERM, then writes each panel's --dump
// file and prints one JSON line of counters on stderr:
// {"relay": {...}, "panels": {"<account or MAC>": {...}}}.
//
// A QCoreApplication must exist. arguments[0] is the program and the mode
// word is left out; see relay_sim_options.h for the rest. Returns the exit
// code: 0, 1 when the simulator cannot run, 2 for a refused command line.
#include <QStringList>

namespace vxp::sim {

int runReceiverSim(const QStringList& arguments);
int runCloudSim(const QStringList& arguments);

} // namespace vxp::sim
