// vxp-panelsim: an alarm panel on TCP 127.0.0.1 for tests and benchmarks.
// Prints "LISTENING <port>" once it accepts connections; on SIGINT or SIGTERM
// it dumps the memory (--dump) and prints its counters as one JSON line on stderr.
// A first word picks another mode: `receiver` (an IP receiver with panels
// behind accounts), `cloud` (the cloud relay), `serial` (a panel on a serial
// cable, a pseudo-terminal) and `modem` (a panel behind a Hayes modem on a
// pseudo-terminal); each has its own --help.
#include "catalog/termination_signals.h"
#include "memory_file.h"
#include "panel_server.h"
#include "panelsim_options.h"
#include "relay_sim_main.h"
#include "serial_sim_main.h"
#include "sim_cli_support.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

int main(int argc, char* argv[]) {
    using namespace vxp::sim;
    QCoreApplication app(argc, argv);

    QStringList arguments = app.arguments();
    if (arguments.size() > 1) {
        using Mode = int (*)(const QStringList&);
        const std::pair<const char*, Mode> modes[] = {{"receiver", &runReceiverSim},
                                                      {"cloud", &runCloudSim},
                                                      {"serial", &runSerialSim},
                                                      {"modem", &runModemSim}};
        for (const auto& [word, run] : modes) {
            if (arguments[1] == QLatin1String(word)) {
                arguments.removeAt(1);
                return run(arguments);
            }
        }
    }

    const auto parsed = parsePanelSimOptions(app.arguments());
    if (const auto* usage = std::get_if<UsageText>(&parsed)) {
        printLine(stdout, usage->text.toUtf8());
        return 0;
    }
    if (const auto* error = std::get_if<QString>(&parsed)) {
        printLine(stderr, ("vxp-panelsim: " + *error).toUtf8());
        return 2;
    }
    const auto& options = std::get<PanelSimOptions>(parsed);

    PanelMemory memory;
    if (!options.memoryFile.isEmpty()) {
        if (const auto error = loadMemoryFile(memory, options.memoryFile)) {
            printLine(stderr, ("vxp-panelsim: " + *error).toUtf8());
            return 2;
        }
    }
    if (options.randomMemorySeed) memory.fillRandom(*options.randomMemorySeed);

    SimCounters counters;
    PanelBehaviour behaviour(options.panel, memory, counters, [] { return QDateTime::currentDateTime(); });
    FaultInjector faults(options.faults);
    PanelServer server(behaviour, faults, counters);
    vxp::catalog::TerminationSignals quitOnSignals;
    QObject::connect(&quitOnSignals, &vxp::catalog::TerminationSignals::requested, &app,
                     &QCoreApplication::quit);
    if (!quitOnSignals.install()) {
        printLine(stderr, "vxp-panelsim: cannot watch for SIGINT and SIGTERM");
        return 1;
    }
    if (!server.listen(options.port)) {
        printLine(stderr, ("vxp-panelsim: cannot listen: " + server.errorString()).toUtf8());
        return 1;
    }
    printLine(stdout, "LISTENING " + QByteArray::number(server.port()));

    int result = app.exec();
    if (!options.dumpFile.isEmpty()) {
        if (const auto error = saveMemoryFile(memory, options.dumpFile)) {
            printLine(stderr, ("vxp-panelsim: " + *error).toUtf8());
            result = 1;
        }
    }
    printLine(stderr, counters.toJson());
    return result;
}
