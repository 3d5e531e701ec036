// vxp: moves a panel's configuration, names, events or wireless devices
// between the panel and a file, headless, over the program's own link; and
// creates the installation database; watches the panel live and sends it
// the operator's commands; backs up the stored clients' panels; tells a
// configuration, or what differs between two, in words.
#include "cli/cli_options.h"
#include "cli/contact_recorder.h"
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
#include <optional>

namespace {

void tell(const QString& text) {
    std::fprintf(stderr, "vxp: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

// Runs a panel session to its end; with --db its connection is then recorded.
// A record the database refuses is told but leaves the run's own exit status.
template <typename Run> int runSession(QCoreApplication& app, Run& run, vxp::cli::ContactRecorder* recorder) {
    QObject::connect(
        &run, &Run::finished, &app, [&app](int status) { app.exit(status); }, Qt::QueuedConnection);
    run.start();
    const int status = app.exec();
    if (recorder && !recorder->record(run.contact().contact(status == 0)))
        tell(QStringLiteral("the connection could not be recorded in the database"));
    return status;
}

} // namespace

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
            tell(*error);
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
        tell(*error);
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
    const auto* online = std::get_if<OnlineRequest>(&parsed);
    TransferOptions options = online ? online->link : std::get<TransferOptions>(parsed);
    // A file that cannot be sent is refused before the database or the panel is touched.
    ImageSet images(options.model);
    if (!online && options.upload) {
        if (const auto error = loadUploadFile(options, images)) {
            tell(*error);
            return 2;
        }
    }
    std::optional<ContactRecorder> recorder;
    if (options.recording) {
        recorder.emplace(*options.recording);
        if (const auto refusal = recorder->open(requiredLevelOf(options, online != nullptr))) {
            tell(refusal->reason);
            return refusal->exitStatus;
        }
        options.clientName = recorder->clientName();
    }
    ContactRecorder* recording = recorder ? &*recorder : nullptr;
    if (online) {
        OnlineRequest request = *online;
        request.link = options;
        OnlineRun run(request, recording);
        return runSession(app, run, recording);
    }
    TransferRun run(options, images);
    return runSession(app, run, recording);
}
