#pragma once
// One transfer as an operator runs it: vxp-panelsim on a free port with a
// reply delay, vxp against it, the session timed from vxp's "Porta conectada"
// line (the refresh leaves right after it) to the line that ends the transfer
// ("Recepção concluída", "Transmissão concluída"), and the round trips of that
// span read from the simulator's counters: refresh, password, reads and writes.
#include "bench_sim_process.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <optional>

namespace vxp::bench {

inline constexpr int kRunTimeoutMs = 300'000;

// A program folder for vxp with the language file, so status lines read as
// in the program; false when it cannot be made.
inline bool prepareHome(const QTemporaryDir& home) {
    if (home.isValid() && QFile::copy(program("VXProgrammer.LNG"), home.filePath("VXProgrammer.LNG")))
        return true;
    std::fprintf(stderr, "cannot prepare a program folder for vxp\n");
    return false;
}

struct Measurement {
    std::int64_t roundTrips = 0;
    std::int64_t bytes = 0; // read from and written to the panel
    double sessionMs = 0;
    double processMs = 0;
};

struct TransferRun {
    int model = 24;
    int rttMs = 0;
    QStringList vxpArguments; // what to do: download --out F, upload --in F ...
    const char* completion = "Recepção concluída";
};

// Reads vxp's status lines as they come and notes when the session started
// and when the transfer was done.
class StatusClock {
  public:
    StatusClock(QProcess& process, const char* completion) : process_(process), completion_(completion) {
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
        text += process_.readAllStandardError();
        if (!connectedAt && text.contains("Porta conectada")) connectedAt = now;
        if (!completedAt && text.contains(completion_)) completedAt = now;
    }

    QProcess& process_;
    QByteArray completion_;
    QElapsedTimer clock_;
};

// Nothing when either program failed or the transfer did not complete.
inline std::optional<Measurement> measure(const TransferRun& run, const QTemporaryDir& home) {
    QProcess sim;
    sim.start(program("vxp-panelsim"), {"--model", QString::number(run.model), "--random-memory", "1",
                                        "--rtt-ms", QString::number(run.rttMs), "--port", "0"});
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
    StatusClock status(vxp, run.completion);
    vxp.start(program("vxp"), run.vxpArguments + QStringList{"--model", QString::number(run.model), "--port",
                                                             QString::number(*port), "--password", "123456"});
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
        std::fprintf(stderr, "model %d, rtt %d ms, %s: the transfer did not complete:\n%s\n", run.model,
                     run.rttMs, qPrintable(run.vxpArguments.join(' ')), status.text.constData());
        return std::nullopt;
    }
    const QJsonObject requests = counters.value("requests").toObject();
    Measurement result;
    for (const char* code : {"0x10", "0x11", "0x12", "0x13", "0x1A"})
        result.roundTrips += requests.value(QLatin1String(code)).toInteger();
    result.bytes = counters.value("bytesRead").toInteger() + counters.value("bytesWritten").toInteger();
    result.sessionMs = *status.completedAt - *status.connectedAt;
    result.processMs = processMs;
    return result;
}

} // namespace vxp::bench
