/*
 * Runs the simulator program as a child process for end-to-end tests. Both constructors start it
 * through start(), which waits for the first line of standard output and returns what follows the
 * announcement word. That is the TCP port in the network mode, which asks for port 0, and the
 * pseudo-terminal path in the serial and modem modes. stop() ends the process with SIGTERM, then
 * reads the last line of standard error as JSON counters and the memory dump from the temporary
 * folder; the destructor kills a process that is still running.
 */
#include "panel_sim_process.h"

#include "e2e_programs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace vxp::e2e {
namespace {

// The wait for the start and the wait for the first line each get this much time.
constexpr int kStartTimeoutMs = 10'000;
constexpr int kStopTimeoutMs = 10'000;

} // namespace

PanelSimProcess::PanelSimProcess(const QStringList& options) {
    // "LISTENING 4567" gives port 4567; a failed start returns an empty array, whose toUInt is 0,
    // so port() reports 0.
    port_ = static_cast<quint16>(
        start(options + QStringList{"--port", "0", "--dump", dir_.filePath("memory.bin")}, "LISTENING ")
            .toUInt());
}

PanelSimProcess::PanelSimProcess(OnTerminal, const QStringList& options) {
    // No --port is passed here: these modes announce a device path instead, e.g. "DEVICE
    // /dev/pts/3" gives "/dev/pts/3".
    device_ = QString::fromLocal8Bit(
        start(options + QStringList{"--dump", dir_.filePath("memory.bin")}, "DEVICE "));
}

QByteArray PanelSimProcess::start(const QStringList& arguments, const QByteArray& announcement) {
    process_.start(programPath("vxp-panelsim"), arguments);
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        startError_ = process_.errorString();
        return {};
    }
    QElapsedTimer waited;
    waited.start();
    // The time left is recomputed on each pass, so output that arrives without a newline cannot
    // stretch the wait past the timeout.
    while (!process_.canReadLine()) {
        const int left = kStartTimeoutMs - static_cast<int>(waited.elapsed());
        if (left <= 0 || !process_.waitForReadyRead(left)) {
            startError_ = QStringLiteral("no %1line; stderr: ").arg(QString::fromLatin1(announcement)) +
                          QString::fromUtf8(process_.readAllStandardError());
            return {};
        }
    }
    // Only the first line is consumed; the rest of standard output stays unread.
    const QByteArray line = process_.readLine().trimmed();
    if (!line.startsWith(announcement)) {
        startError_ = QStringLiteral("unexpected first line: ") + QString::fromUtf8(line);
        return {};
    }
    return line.mid(announcement.size());
}

PanelSimProcess::~PanelSimProcess() {
    // A process that stop() has already ended is left alone; any other is killed rather than
    // terminated, so it goes away even if it ignores SIGTERM.
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(kStopTimeoutMs);
}

SimReport PanelSimProcess::stop() {
    SimReport report;
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        // A simulator that does not exit in time gives a report with exitedCleanly false and no
        // counters or memory.
        if (!process_.waitForFinished(kStopTimeoutMs)) return report;
    }
    // FailedToStart is excluded because a process that never ran would otherwise look like a
    // normal exit with code 0.
    report.exitedCleanly = process_.error() != QProcess::FailedToStart &&
                           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    const QList<QByteArray> lines = process_.readAllStandardError().trimmed().split('\n');
    // Only the last line of standard error is parsed, so earlier diagnostic lines do no harm; a
    // last line that is not a JSON object gives an empty object.
    report.counters = QJsonDocument::fromJson(lines.last()).object();
    QFile dump(dir_.filePath("memory.bin"));
    if (dump.open(QIODevice::ReadOnly)) report.memory = dump.readAll();
    return report;
}

// Each entry is a two-element array of the first and last address; a missing key gives no ranges.
std::vector<link::AddressRange> rangesOf(const QJsonObject& counters, const char* key) {
    std::vector<link::AddressRange> ranges;
    for (const QJsonValue& pair : counters.value(QLatin1String(key)).toArray()) {
        const QJsonArray bounds = pair.toArray();
        ranges.push_back({static_cast<std::uint32_t>(bounds.at(0).toInteger()),
                          static_cast<std::uint32_t>(bounds.at(1).toInteger())});
    }
    return ranges;
}

// A missing "requests" object or a missing code gives 0.
std::int64_t requestsOf(const QJsonObject& counters, const char* code) {
    return counters.value(QLatin1String("requests")).toObject().value(QLatin1String(code)).toInteger();
}

} // namespace vxp::e2e
