/*
 * Runs one relay mode end to end. The parsed command line gives help, a refusal or options, and
 * the options build a RelaySimulator. Termination signals are routed to QCoreApplication::quit.
 * The relay then listens and reports its port. After the event loop returns, panel memories are
 * dumped and the counters printed.
 */
#include "relay_sim_main.h"
#include "sim_cli_support.h"

#include "catalog/termination_signals.h"
#include "relay_sim_options.h"
#include "relay_simulator.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <optional>
#include <variant>

namespace vxp::sim {
namespace {

void printError(const QString& mode, const QString& text) {
    printLine(stderr, QStringLiteral("vxp-panelsim %1: %2").arg(mode, text).toUtf8());
}

// Panels are given the real local time.
QDateTime wallClock() {
    return QDateTime::currentDateTime();
}

// Parses the command line, sets the simulator up and runs it.
template <typename Options>
int run(const QString& mode, const std::variant<Options, UsageText, QString>& parsed,
        RelaySimulator::Created (*create)(const Options&, PanelBehaviour::WallClock)) {
    // Help goes to stdout with exit code 0; a refused command line goes to stderr with 2.
    if (const auto* usage = std::get_if<UsageText>(&parsed)) {
        printLine(stdout, usage->text.toUtf8());
        return 0;
    }
    if (const auto* error = std::get_if<QString>(&parsed)) {
        printError(mode, *error);
        return 2;
    }
    const auto& options = std::get<Options>(parsed);
    auto created = create(options, wallClock);
    if (const auto* error = std::get_if<QString>(&created)) {
        printError(mode, *error);
        return 1;
    }
    RelaySimulator& simulator = *std::get<std::unique_ptr<RelaySimulator>>(created);
    catalog::TerminationSignals quitOnSignals;
    QObject::connect(&quitOnSignals, &catalog::TerminationSignals::requested, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    if (!quitOnSignals.install()) {
        printError(mode, QStringLiteral("cannot watch for SIGINT and SIGTERM"));
        return 1;
    }
    // Signals are watched before listening, so once "LISTENING" is printed, SIGINT or SIGTERM can
    // already stop the loop.
    if (!simulator.listen(options.port)) {
        printError(mode, QStringLiteral("cannot listen: ") + simulator.errorString());
        return 1;
    }
    printLine(stdout, "LISTENING " + QByteArray::number(simulator.port()));

    int result = QCoreApplication::exec();
    // Any failed dump turns the exit code into 1, even after a clean quit; the counters are
    // printed either way.
    for (const QString& error : simulator.dumpMemories()) {
        printError(mode, error);
        result = 1;
    }
    printLine(stderr, simulator.countersJson());
    return result;
}

} // namespace

int runReceiverSim(const QStringList& arguments) {
    return run(QStringLiteral("receiver"), parseReceiverSimOptions(arguments), &RelaySimulator::receiver);
}

int runCloudSim(const QStringList& arguments) {
    return run(QStringLiteral("cloud"), parseCloudSimOptions(arguments), &RelaySimulator::cloud);
}

} // namespace vxp::sim
