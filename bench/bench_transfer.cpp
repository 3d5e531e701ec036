// bench_transfer: how long a whole-configuration download takes against the
// panel simulator at a given reply delay, compared with the round trips it
// needs. A transfer should cost its round trips and nothing more: at 20 ms per
// reply the measured time may exceed round trips x delay by at most 10 %.
//
// Both programs run as processes, as an operator would run them. The time
// measured is the session: from vxp's "Porta conectada" line (the refresh
// leaves right after it) to its "Recepção concluída" line (the answer to the
// closing refresh). The round trips in that span are the simulator's refresh,
// password and read requests. The whole process time is shown beside it.
#include "bench_programs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using bench::program;
using bench::waitForListening;

constexpr int kModels[] = {24, 65, 37};
constexpr int kRttsMs[] = {0, 5, 20};
constexpr int kRepeats = 3;
constexpr int kGoalRttMs = 20;
constexpr double kGoalRatio = 1.10;
constexpr int kRunTimeoutMs = 120'000;

struct Measurement {
    std::int64_t roundTrips = 0;
    std::int64_t bytes = 0;
    double sessionMs = 0;
    double processMs = 0;
};

// Reads vxp's status lines as they come and notes when the session started
// and when the transfer was acknowledged.
class StatusClock {
  public:
    explicit StatusClock(QProcess& process) : process_(process) {
        QObject::connect(&process_, &QProcess::readyReadStandardError, [this] { take(); });
        clock_.start();
    }
    double sinceStartMs() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }
    std::optional<double> connectedAt;
    std::optional<double> completedAt;
    QByteArray text;

  private:
    void take() {
        const double now = sinceStartMs();
        const QByteArray chunk = process_.readAllStandardError();
        text += chunk;
        if (!connectedAt && text.contains("Porta conectada")) connectedAt = now;
        if (!completedAt && text.contains("Recepção concluída")) completedAt = now;
    }

    QProcess& process_;
    QElapsedTimer clock_;
};

std::optional<Measurement> measure(int model, int rttMs, const QTemporaryDir& home) {
    QProcess sim;
    sim.start(program("vxp-panelsim"), {"--model", QString::number(model), "--random-memory", "1", "--rtt-ms",
                                        QString::number(rttMs), "--port", "0"});
    const std::optional<quint16> port = waitForListening(sim);
    if (!port) {
        std::fprintf(stderr, "vxp-panelsim did not start: %s\n", sim.readAllStandardError().constData());
        return std::nullopt;
    }

    QProcess vxp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VXP_HOME"), home.path());
    vxp.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&vxp, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&vxp, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kRunTimeoutMs, &loop, &QEventLoop::quit);
    StatusClock status(vxp);
    vxp.start(program("vxp"),
              {"download", "--model", QString::number(model), "--port", QString::number(*port), "--password",
               "123456", "--out", home.filePath("configuration.bin")});
    loop.exec();
    const double processMs = status.sinceStartMs();
    if (vxp.state() != QProcess::NotRunning) {
        vxp.kill();
        vxp.waitForFinished();
    }

    sim.terminate();
    sim.waitForFinished();
    const QList<QByteArray> simLines = sim.readAllStandardError().trimmed().split('\n');
    const QJsonObject counters = QJsonDocument::fromJson(simLines.last()).object();

    if (vxp.exitStatus() != QProcess::NormalExit || vxp.exitCode() != 0 || !status.connectedAt ||
        !status.completedAt) {
        std::fprintf(stderr, "model %d, rtt %d ms: the download did not complete:\n%s\n", model, rttMs,
                     status.text.constData());
        return std::nullopt;
    }
    const QJsonObject requests = counters.value("requests").toObject();
    Measurement result;
    result.roundTrips = requests.value("0x10").toInteger() + requests.value("0x11").toInteger() +
                        requests.value("0x12").toInteger();
    result.bytes = counters.value("bytesRead").toInteger();
    result.sessionMs = *status.completedAt - *status.connectedAt;
    result.processMs = processMs;
    return result;
}

// The run with the median session time of a few.
std::optional<Measurement> medianOf(int model, int rttMs, const QTemporaryDir& home) {
    std::vector<Measurement> runs;
    for (int i = 0; i < kRepeats; ++i) {
        const std::optional<Measurement> run = measure(model, rttMs, home);
        if (!run) return std::nullopt;
        runs.push_back(*run);
    }
    std::sort(runs.begin(), runs.end(),
              [](const auto& a, const auto& b) { return a.sessionMs < b.sessionMs; });
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid() || !QFile::copy(program("VXProgrammer.LNG"), home.filePath("VXProgrammer.LNG"))) {
        std::fprintf(stderr, "cannot prepare a program folder for vxp\n");
        return 1;
    }

    std::printf("Whole-configuration download over loopback TCP, median of %d runs\n", kRepeats);
    std::printf("%5s %7s %11s %7s %9s %11s %6s\n", "model", "rtt_ms", "round_trips", "bytes", "time_ms",
                "process_ms", "ratio");
    bool goalMet = true;
    for (const int model : kModels) {
        for (const int rttMs : kRttsMs) {
            const std::optional<Measurement> m = medianOf(model, rttMs, home);
            if (!m) return 1;
            const double ideal = static_cast<double>(m->roundTrips) * rttMs;
            char ratio[16] = "n/a";
            if (rttMs > 0) std::snprintf(ratio, sizeof ratio, "%.3f", m->sessionMs / ideal);
            std::printf("%5d %7d %11lld %7lld %9.1f %11.1f %6s\n", model, rttMs,
                        static_cast<long long>(m->roundTrips), static_cast<long long>(m->bytes), m->sessionMs,
                        m->processMs, ratio);
            std::fflush(stdout);
            if (rttMs == kGoalRttMs && m->sessionMs > kGoalRatio * ideal) goalMet = false;
        }
    }
    std::printf("goal: ratio <= %.2f at rtt %d ms: %s\n", kGoalRatio, kGoalRttMs,
                goalMet ? "met" : "NOT met");
    return goalMet ? 0 : 1;
}
