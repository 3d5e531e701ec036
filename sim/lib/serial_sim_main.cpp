/*
 * Runs either simulator. It parses the command line, fills panel memory from a file or a random
 * seed, watches for termination signals and opens a pseudo-terminal. Then a Serve callback puts
 * the cable panel or the modem on that terminal. The event loop runs until a signal quits it.
 * Afterwards the memory is dumped if asked, and the shared counters, with the modem's own added,
 * are printed as one JSON line. The object serve returns is held until runSim returns, so it
 * serves the terminal for the whole loop.
 */
#include "serial_sim_main.h"
#include "sim_cli_support.h"

#include "catalog/termination_signals.h"
#include "hayes_modem.h"
#include "memory_file.h"
#include "pty_pair.h"
#include "serial_panel.h"
#include "serial_sim_options.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>

#include <cstdio>
#include <functional>
#include <memory>

namespace vxp::sim {
namespace {

// Prints the reason on stderr after the mode word and hands the exit code back, so callers can
// return it directly.
int refuse(SerialSimKind kind, const QString& reason, int code) {
    const char* mode = kind == SerialSimKind::Modem ? "modem" : "serial";
    printLine(stderr, QStringLiteral("vxp-panelsim %1: %2").arg(QLatin1String(mode), reason).toUtf8());
    return code;
}

QDateTime wallClock() {
    return QDateTime::currentDateTime();
}

// The panel on the cable, living as long as the terminal is served.
class SerialCable : public QObject {
  public:
    // Counts one connection for the whole run. The panel stays attached as long as this object
    // lives, since the connection captures pty and panel_ by reference.
    SerialCable(const SerialSimOptions& options, PtyPair& pty, PanelMemory& memory, SimCounters& counters)
        : behaviour_(options.panel, memory, counters, wallClock), panel_(behaviour_, counters) {
        ++counters.connections;
        attachSerialPanel(pty, panel_);
    }

  private:
    // Declared before panel_ so it is built first, because panel_ keeps a reference to it.
    PanelBehaviour behaviour_;
    SerialPanel panel_;
};

// What both simulators share: options, memory, the terminal, the signals and
// the report at exit. `serve` puts the panel (or the modem) on the terminal.
using Serve =
    std::function<std::unique_ptr<QObject>(const SerialSimOptions&, PtyPair&, PanelMemory&, SimCounters&)>;

int runSim(const QStringList& arguments, SerialSimKind kind, const Serve& serve) {
    const auto parsed = parseSerialSimOptions(arguments.mid(1), kind);
    if (const auto* usage = std::get_if<UsageText>(&parsed)) {
        printLine(stdout, usage->text.toUtf8());
        return 0;
    }
    if (const auto* error = std::get_if<QString>(&parsed)) return refuse(kind, *error, 2);
    const auto& options = std::get<SerialSimOptions>(parsed);

    PanelMemory memory;
    if (!options.memoryFile.isEmpty()) {
        if (const auto error = loadMemoryFile(memory, options.memoryFile)) return refuse(kind, *error, 1);
    }
    // Applied after any file, though the options parser refuses both together.
    if (options.randomMemorySeed) memory.fillRandom(*options.randomMemorySeed);

    catalog::TerminationSignals quitOnSignals;
    QObject::connect(&quitOnSignals, &catalog::TerminationSignals::requested, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    if (!quitOnSignals.install())
        return refuse(kind, QStringLiteral("cannot watch for SIGINT and SIGTERM"), 1);
    PtyPair pty;
    if (!pty.isValid())
        return refuse(kind, QStringLiteral("cannot make a pseudo-terminal: ") + pty.errorString(), 1);

    SimCounters counters;
    const std::unique_ptr<QObject> server = serve(options, pty, memory, counters);
    printLine(stdout, "DEVICE " + pty.slavePath().toLocal8Bit());

    // A signal ends the loop. The dump runs afterwards, and a dump failure replaces the loop's
    // exit code with 1.
    int result = QCoreApplication::exec();
    if (!options.dumpFile.isEmpty()) {
        if (const auto error = saveMemoryFile(memory, options.dumpFile)) result = refuse(kind, *error, 1);
    }
    QJsonObject report = QJsonDocument::fromJson(counters.toJson()).object();
    // Only the modem simulator returns a HayesModem, so the cable report has no "modem" key.
    if (const auto* modem = qobject_cast<const HayesModem*>(server.get()))
        report.insert(QStringLiteral("modem"), modem->counters().toJson());
    printLine(stderr, QJsonDocument(report).toJson(QJsonDocument::Compact));
    return result;
}

} // namespace

int runSerialSim(const QStringList& arguments) {
    return runSim(
        arguments, SerialSimKind::Cable,
        [](const SerialSimOptions& options, PtyPair& pty, PanelMemory& memory, SimCounters& counters) {
            return std::make_unique<SerialCable>(options, pty, memory, counters);
        });
}

int runModemSim(const QStringList& arguments) {
    return runSim(
        arguments, SerialSimKind::Modem,
        [](const SerialSimOptions& options, PtyPair& pty, PanelMemory& memory, SimCounters& counters) {
            return std::make_unique<HayesModem>(pty, options.panel, memory, counters, options.modem,
                                                wallClock);
        });
}

} // namespace vxp::sim
