// vxp: moves a panel's configuration, names, events or wireless devices
// between the panel and a file, headless, over the program's own link; and
// creates the installation database; watches the panel live and sends it
// the operator's commands; backs up the stored clients' panels; tells a
// configuration, or what differs between two, in words.
#include "cli/cli_options.h"
#include "cli/db_client_command.h"
#include "cli/db_init_command.h"
#include "cli/demo_client_command.h"
#include "cli/fleet_command.h"
#include "cli/image_files.h"
#include "cli/remote_command_run.h"
#include "cli/report_command.h"
#include "cli/transfer_run.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    using namespace vxp::cli;
    QCoreApplication app(argc, argv);
    if (isDbClientCommand(app.arguments())) return runDbClientCommand(app.arguments());
    if (isReportCommand(app.arguments())) return runReportCommand(app.arguments());

    if (isFleetCommand(app.arguments())) {
        const auto fleet = parseFleetCommand(app.arguments());
        if (const auto* usage = std::get_if<FleetUsage>(&fleet)) {
            std::puts(usage->text.toUtf8().constData());
            return 0;
        }
        if (const auto* error = std::get_if<QString>(&fleet)) {
            std::fprintf(stderr, "vxp: %s\n", error->toUtf8().constData());
            return 2;
        }
        return runFleetBackup(std::get<FleetBackupRequest>(fleet));
    }
    const auto parsed = parseCommandLine(app.arguments());
    if (const auto* help = std::get_if<HelpRequested>(&parsed)) {
        std::puts(help->text.toUtf8().constData());
        return 0;
    }
    if (const auto* error = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "vxp: %s\n", error->toUtf8().constData());
        return 2;
    }
    if (const auto* dbInit = std::get_if<DbInitRequest>(&parsed)) {
        DbInitOptions options;
        options.path = dbInit->path;
        if (dbInit->administratorPassword) options.administratorPassword = *dbInit->administratorPassword;
        return runDbInit(options);
    }
    if (const auto* demo = std::get_if<DbDemoClientRequest>(&parsed))
        return runDemoClient({demo->host, demo->port});
    if (const auto* online = std::get_if<OnlineRequest>(&parsed)) {
        OnlineRun run(*online);
        QObject::connect(
            &run, &OnlineRun::finished, &app, [&app](int status) { app.exit(status); }, Qt::QueuedConnection);
        run.start();
        return app.exec();
    }
    const auto& options = std::get<TransferOptions>(parsed);

    ImageSet images(options.model);
    if (options.upload) {
        if (const auto error = loadUploadFile(options, images)) {
            std::fprintf(stderr, "vxp: %s\n", error->toUtf8().constData());
            return 2;
        }
    }
    TransferRun run(options, images);
    QObject::connect(
        &run, &TransferRun::finished, &app, [&app](int status) { app.exit(status); }, Qt::QueuedConnection);
    run.start();
    return app.exec();
}
