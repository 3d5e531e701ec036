#pragma once
// What the benchmarks share: where the programs under test live, and the
// port a started simulator announces.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <optional>

namespace bench {

inline constexpr int kStartTimeoutMs = 10'000;

inline QString program(const char* name) { return QStringLiteral(VXP_BINARY_DIR "/bin/") + QLatin1String(name); }

// The port of vxp-panelsim's "LISTENING <port>" line; nothing when it does not come in time.
inline std::optional<quint16> waitForListening(QProcess& sim) {
    QElapsedTimer waited;
    waited.start();
    while (!sim.canReadLine()) {
        const qint64 left = kStartTimeoutMs - waited.elapsed();
        if (left <= 0 || !sim.waitForReadyRead(static_cast<int>(left))) return std::nullopt;
    }
    const QByteArray line = sim.readLine().trimmed();
    if (!line.startsWith("LISTENING ")) return std::nullopt;
    return static_cast<quint16>(line.mid(10).toUInt());
}

} // namespace bench
