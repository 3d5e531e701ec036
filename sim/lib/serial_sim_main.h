#pragma once
// "vxp-panelsim serial" and "vxp-panelsim modem": the panel on a serial cable,
// or behind a Hayes modem, on a pseudo-terminal. Each prints
// "DEVICE <slave path>" on stdout once the program may open the device, runs
// until SIGINT or SIGTERM, then dumps the memory (--dump) and prints its
// counters as one JSON line on stderr (the modem's own under "modem").
//
// A QCoreApplication must exist. arguments[0] is the program and the mode
// word is left out; see serial_sim_options.h for the rest. Returns the exit
// code: 0, 1 when the simulator cannot run, 2 for a refused command line.
#include <QStringList>

namespace vxp::sim {

int runSerialSim(const QStringList& arguments);
int runModemSim(const QStringList& arguments);

} // namespace vxp::sim
