/*
 * Runs the fleet backup from the command line. runFleetBackup logs in for configuration transfer
 * through OperatorRun and plans the backup over the chosen clients. It then starts a
 * FleetBackupRun and blocks in the application's event loop until the run's finished signal exits
 * the loop. SIGINT and SIGTERM interrupt the run rather than end the process, so the report is
 * still printed and written.
 */
#include "cli/fleet_command.h"

#include "catalog/termination_signals.h"
#include "cli/cli_operator.h"
#include "fleet/fleet_plan.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

namespace vxp::cli {
namespace {

void tell(const QString& text) {
    std::fprintf(stderr, "vxp: %s\n", text.toUtf8().constData());
    // Flushing at once makes each progress line appear while the loop runs, not when the process
    // ends.
    std::fflush(stderr);
}

QList<int> chosenClients(db::DataModule& data, const FleetBackupRequest& request) {
    // A request without a client list means every stored client.
    return request.clients ? *request.clients : fleet::storedClientCodes(data);
}

bool writeReport(const QString& path, const fleet::FleetReport& report) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A name ending in .json, in any letter case, gets JSON; any other name gets CSV.
    file.write(path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? fleet::reportJson(report)
                                                                          : fleet::reportCsv(report));
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing report
    // untouched.
    return file.commit();
}

} // namespace

int runFleetBackup(const FleetBackupRequest& request) {
    OperatorRun session({request.databaseFile, request.user});
    if (const std::optional<QString> refusal = session.start(db::ProgramFunction::ConfigurationTransfer)) {
        tell(*refusal);
        return 1;
    }
    db::DataModule& data = session.data();

    const fleet::FleetPlan plan = fleet::planFleetBackup(data, chosenClients(data, request));

    fleet::FleetBackupRun run(data, plan.entries, request.concurrency, request.names, plan.options);
    // After the database's attach, whose engine puts handlers of its own in place.
    catalog::TerminationSignals interrupts;
    interrupts.install();
    bool interrupted = false;
    // With the run as the context object, this connection ends with the run. The handler only
    // flags the interrupt and asks the run to stop; the loop keeps waiting for finished.
    QObject::connect(&interrupts, &catalog::TerminationSignals::requested, &run, [&] {
        interrupted = true;
        run.interrupt();
    });
    QObject::connect(&run, &fleet::FleetBackupRun::clientFinished,
                     [](const fleet::FleetClientResult& result) {
                         tell(QStringLiteral("%1 %2: %3 %4")
                                  .arg(result.id)
                                  .arg(result.description, fleet::resultName(result.result), result.reason)
                                  .trimmed());
                     });
    QObject::connect(&run, &fleet::FleetBackupRun::finished, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(0); });
    run.start();
    QCoreApplication::exec();

    const fleet::FleetReport report = run.report();
    std::fputs(fleet::reportTable(report).toUtf8().constData(), stdout);
    std::fflush(stdout);
    // An interrupted run gives 1 even when no client failed.
    int status = report.count(fleet::FleetResult::Failed) == 0 && !interrupted ? 0 : 1;
    if (!request.reportFile.isEmpty() && !writeReport(request.reportFile, report)) {
        tell(QStringLiteral("cannot write the report %1").arg(request.reportFile));
        // A report that cannot be written turns the status into 1 even when every backup
        // succeeded.
        status = 1;
    }
    return status;
}

} // namespace vxp::cli
