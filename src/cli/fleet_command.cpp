#include "cli/fleet_command.h"

#include "catalog/termination_signals.h"
#include "cli/cli_operator.h"
#include "cli/fleet_backup_run.h"
#include "db/client_session.h"
#include "db/clients.h"
#include "db/modem_settings.h"
#include "link/link_settings.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace vxp::cli {
namespace {

constexpr std::int64_t kMinuteMs = 60'000;

void tell(const QString& text) {
    std::fprintf(stderr, "vxp: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

QList<int> chosenClients(db::DataModule& data, const FleetBackupRequest& request) {
    if (request.clients) return *request.clients;
    QList<int> codes;
    for (const db::ClientSummary& client : db::listClients(data).value_or(QList<db::ClientSummary>{}))
        codes.append(client.code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

QList<FleetEntry> entriesOf(db::DataModule& data, const QList<int>& codes, const LocalLinkSettings& local) {
    QList<FleetEntry> entries;
    for (const int code : codes) {
        const db::ClientConnection stored =
            db::readClientConnection(data, code, data.currentOperator().profile);
        FleetEntry entry{code, stored.description, std::nullopt, {}};
        auto target = fleetTargetOf(code, stored, local);
        if (auto* reachable = std::get_if<FleetTarget>(&target))
            entry.target = std::move(*reachable);
        else
            entry.notTried = std::get<QString>(target);
        entries.append(std::move(entry));
    }
    return entries;
}

bool writeReport(const QString& path, const FleetReport& report) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? reportJson(report)
                                                                          : reportCsv(report));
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

    const link::ModemConfig modem = db::readModemConfig(data).value_or(link::ModemConfig{});
    link::LinkOptions options = link::linkOptionsFromSettings(data.settingsFile());
    if (modem.maxConnectionMinutes > 0) options.maxConnectionMs = modem.maxConnectionMinutes * kMinuteMs;
    const QList<FleetEntry> entries =
        entriesOf(data, chosenClients(data, request), localLinkSettings(data.settingsFile(), modem));

    FleetBackupRun run(data, entries, request.concurrency, request.names, options);
    // After the database's attach, whose engine puts handlers of its own in place.
    catalog::TerminationSignals interrupts;
    interrupts.install();
    bool interrupted = false;
    QObject::connect(&interrupts, &catalog::TerminationSignals::requested, &run, [&] {
        interrupted = true;
        run.interrupt();
    });
    QObject::connect(&run, &FleetBackupRun::clientFinished, [](const FleetClientResult& result) {
        tell(QStringLiteral("%1 %2: %3 %4")
                 .arg(result.id)
                 .arg(result.description, resultName(result.result), result.reason)
                 .trimmed());
    });
    QObject::connect(&run, &FleetBackupRun::finished, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(0); });
    run.start();
    QCoreApplication::exec();

    const FleetReport report = run.report();
    std::fputs(reportTable(report).toUtf8().constData(), stdout);
    std::fflush(stdout);
    int status = report.count(FleetResult::Failed) == 0 && !interrupted ? 0 : 1;
    if (!request.reportFile.isEmpty() && !writeReport(request.reportFile, report)) {
        tell(QStringLiteral("cannot write the report %1").arg(request.reportFile));
        status = 1;
    }
    return status;
}

} // namespace vxp::cli
