#pragma once
// What the benchmarks share: the programs of this build and the start of the
// panel simulator, which prints "LISTENING <port>" once it accepts links.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <optional>

namespace vxp::bench {

inline constexpr int kSimStartTimeoutMs = 10'000;

inline QString program(const char* name) {
    return QStringLiteral(VXP_BINARY_DIR "/bin/") + QLatin1String(name);
}

inline std::optional<quint16> waitForListening(QProcess& sim) {
    QElapsedTimer waited;
    waited.start();
    while (!sim.canReadLine()) {
        const qint64 left = kSimStartTimeoutMs - waited.elapsed();
        if (left <= 0 || !sim.waitForReadyRead(static_cast<int>(left))) return std::nullopt;
    }
    const QByteArray line = sim.readLine().trimmed();
    if (!line.startsWith("LISTENING ")) return std::nullopt;
    return static_cast<quint16>(line.mid(10).toUInt());
}

} // namespace vxp::bench
