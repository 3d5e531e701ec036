// bench_fleet: a fleet backup of 50 simulated panels that each answer after
// 50 ms. With all 50 at once the backup should take no more than 1.3 times
// the slowest panel's own session; one at a time, about the sum of them.
//
// Every program runs as a process, as an operator would run it. The single
// sessions are the duration_ms of each client in the one-at-a-time run's
// report (nothing else runs beside them then). The backup's time is vxp's
// process time less its fixed part (opening the database, logging in,
// printing), measured by a run that backs up no panel; both the median of a
// few runs. The one-at-a-time run stores the first versions, the runs side
// by side find them unchanged. Peak memory is the largest resident size any
// vxp run reached.
#include "bench_sim_process.h"
#include "db/client_form.h"
#include "db/client_session.h"
#include "db/data_module.h"
#include "db/database_creation.h"
#include "db/server_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using vxp::bench::program;

constexpr int kPanels = 50;
constexpr int kReplyDelayMs = 50;
constexpr int kModel = 65;
constexpr int kStoredFirmware = 144;
constexpr double kGoalParallelRatio = 1.3;
constexpr int kRunTimeoutMs = 600'000;
constexpr int kRepeats = 3;
constexpr char kAdministratorPassword[] = "Segredo1";
constexpr char kPanelPassword[] = "123456";
constexpr int kLanLink = 2;

std::optional<quint16> startSim(QProcess& sim, int seed) {
    sim.start(program("vxp-panelsim"),
              {"--model", QString::number(kModel), "--firmware", QString::number(kStoredFirmware),
               "--random-memory", QString::number(seed), "--rtt-ms", QString::number(kReplyDelayMs), "--port",
               "0"});
    return vxp::bench::waitForListening(sim);
}

// The installation database of the program folder with one LAN client per port.
bool createClients(const QString& home, const std::vector<quint16>& ports) {
    const QString path = QDir(home).filePath(QString::fromLatin1(vxp::db::kDatabaseFileName));
    const auto created = vxp::db::createDeliveredDatabase(path, QStringLiteral("VXPORXUS"),
                                                          QString::fromLatin1(kAdministratorPassword));
    if (!created.created) {
        std::fprintf(stderr, "cannot create the database: %s\n", created.error.toUtf8().constData());
        return false;
    }
    vxp::db::DataModule data{vxp::catalog::SettingsFile(home)};
    if (!data.conecta().connected) return false;
    data.setCurrentOperator({1, QStringLiteral("Administrador"), vxp::db::Profile::Administrador});
    for (std::size_t i = 0; i < ports.size(); ++i) {
        vxp::db::ClientForm form;
        form.identification.description = QStringLiteral("Painel %1").arg(i + 1);
        form.identification.customer = form.identification.description;
        form.model = kModel;
        form.ipAddress = QStringLiteral("127.0.0.1");
        form.portText = QString::number(ports[i]);
        form.newPassword = form.confirmation = QString::fromLatin1(kPanelPassword);
        form.autoDownload = false;
        const vxp::db::SaveOutcome saved = vxp::db::saveClient(data, form);
        if (!saved.saved) return false;
        vxp::db::storeLastConnection(data, saved.code, kLanLink);
    }
    data.disconnect();
    return true;
}

struct Run {
    double processMs = 0;
    QJsonObject report;
};

std::optional<Run> backUp(const QString& home, const QStringList& options) {
    QProcess vxp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VXP_HOME"), home);
    environment.insert(QStringLiteral("VXP_PASSWORD"), QString::fromLatin1(kAdministratorPassword));
    vxp.setProcessEnvironment(environment);
    const QString reportPath = QDir(home).filePath(QStringLiteral("report.json"));
    QFile::remove(reportPath);
    QElapsedTimer clock;
    clock.start();
    vxp.start(program("vxp"),
              QStringList{"fleet", "backup", "--user", "admin", "--report", reportPath} + options);
    if (!vxp.waitForFinished(kRunTimeoutMs)) {
        vxp.kill();
        vxp.waitForFinished();
        return std::nullopt;
    }
    Run run;
    run.processMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QFile file(reportPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no report: %s\n", vxp.readAllStandardError().constData());
        return std::nullopt;
    }
    run.report = QJsonDocument::fromJson(file.readAll()).object();
    return run;
}

// The run of median process time of a few: the machine's other work varies.
std::optional<Run> medianOf(const QString& home, const QStringList& options) {
    std::vector<Run> runs;
    for (int i = 0; i < kRepeats; ++i) {
        std::optional<Run> run = backUp(home, options);
        if (!run) return std::nullopt;
        runs.push_back(std::move(*run));
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.processMs < b.processMs; });
    return runs[runs.size() / 2];
}

std::vector<double> sessionTimes(const QJsonObject& report) {
    std::vector<double> times;
    for (const QJsonValue& client : report.value("clients").toArray())
        times.push_back(client.toObject().value("duration_ms").toDouble());
    return times;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QDir memory(QStringLiteral("/dev/shm"));
    QTemporaryDir home(
        (memory.exists() ? memory : QDir::temp()).filePath(QStringLiteral("bench-fleet-XXXXXX")));
    if (!home.isValid() || !QFile::copy(program("VXProgrammer.LNG"), home.filePath("VXProgrammer.LNG")) ||
        !vxp::catalog::SettingsFile(home.path())
             .writeString(QStringLiteral("BD"), QStringLiteral("Local"), QStringLiteral("1"))) {
        std::fprintf(stderr, "cannot prepare a program folder\n");
        return 1;
    }
    qputenv("VXP_HOME", home.path().toUtf8());

    // The panels first: a child started later would inherit the database's lock.
    std::vector<std::unique_ptr<QProcess>> sims;
    std::vector<quint16> ports;
    for (int i = 0; i < kPanels; ++i) {
        sims.push_back(std::make_unique<QProcess>());
        const std::optional<quint16> port = startSim(*sims.back(), i + 1);
        if (!port) {
            std::fprintf(stderr, "vxp-panelsim did not start\n");
            return 1;
        }
        ports.push_back(*port);
    }
    if (!createClients(home.path(), ports)) return 1;

    const std::optional<Run> oneAtATime = backUp(home.path(), {"--concurrency", "1"});
    const std::optional<Run> fixed = medianOf(home.path(), {"--clients", "999999"});
    const std::optional<Run> allAtOnce = medianOf(home.path(), {"--concurrency", QString::number(kPanels)});
    // Before the panels end: only the vxp runs have been waited for so far.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    for (auto& sim : sims) {
        sim->terminate();
        sim->waitForFinished();
    }
    if (!fixed || !oneAtATime || !allAtOnce) {
        std::fprintf(stderr, "a backup run did not finish\n");
        return 1;
    }
    for (const Run* run : {&*oneAtATime, &*allAtOnce})
        if (run->report.value("failed").toInt() != 0) {
            std::fprintf(stderr, "a panel failed:\n%s\n", QJsonDocument(run->report).toJson().constData());
            return 1;
        }

    const std::vector<double> singles = sessionTimes(oneAtATime->report);
    const double slowest = *std::max_element(singles.begin(), singles.end());
    double sum = 0;
    for (const double t : singles)
        sum += t;
    const double serialMs = oneAtATime->processMs - fixed->processMs;
    const double parallelMs = allAtOnce->processMs - fixed->processMs;

    std::printf("Fleet backup of %d panels at %d ms reply delay (model %d)\n", kPanels, kReplyDelayMs,
                kModel);
    std::printf("fixed part of a run (database, login), median of %d: %9.1f ms\n", kRepeats,
                fixed->processMs);
    std::printf("slowest single session:                   %9.1f ms\n", slowest);
    std::printf("sum of the single sessions:               %9.1f ms\n", sum);
    std::printf("--concurrency 1:  %9.1f ms  ratio to the sum:            %.3f\n", serialMs, serialMs / sum);
    std::printf("--concurrency %d (median of %d): %9.1f ms  ratio to the slowest session: %.3f\n", kPanels,
                kRepeats, parallelMs, parallelMs / slowest);
    std::vector<double> side = sessionTimes(allAtOnce->report);
    std::sort(side.begin(), side.end());
    std::printf("sessions side by side: fastest %.1f ms, median %.1f ms, slowest %.1f ms\n", side.front(),
                side[side.size() / 2], side.back());
    std::printf("peak memory of vxp (largest run): %ld KiB\n", usage.ru_maxrss);
    const bool goalMet = parallelMs <= kGoalParallelRatio * slowest;
    std::printf("goal: --concurrency %d <= %.1f x the slowest session: %s\n", kPanels, kGoalParallelRatio,
                goalMet ? "met" : "NOT met");
    return goalMet ? 0 : 1;
}
