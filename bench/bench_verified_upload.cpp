// bench_verified_upload: what reading an upload back costs. Each case uploads
// the configuration a simulated panel gave (whole, or one page) twice at 20 ms
// per reply: trusting the panel's acknowledgements (--no-verify), and read
// back and compared (--verify). The read-back should cost its own round trips
// and nothing more: a verified upload takes at most 2.1 times the round trips
// of a plain one (the refresh and password are shared, the read-back adds one
// read per block written and its closing refresh).
//
// Round trips are the simulator's refresh, password, read and write requests
// from the session's start to its "Transmissão concluída"; time is that span.
#include "transfer_runs.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace {

using vxp::bench::Measurement;
using vxp::bench::TransferRun;

struct UploadCase {
    int model;
    int tabIndex; // 0 = whole configuration
};

constexpr UploadCase kCases[] = {{24, 0}, {65, 0}, {65, 4}, {37, 0}};
constexpr int kRttMs = 20;
constexpr double kGoalRatio = 2.1;

std::optional<Measurement> upload(const UploadCase& c, const QString& image, const char* verification,
                                  const QTemporaryDir& home) {
    return vxp::bench::measure({c.model,
                                kRttMs,
                                {"upload", "--in", image, "--tab", QString::number(c.tabIndex), verification},
                                "Transmissão concluída"},
                               home);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!vxp::bench::prepareHome(home)) return 1;

    std::printf("Upload over loopback TCP at %d ms per reply: plain, then read back and compared\n", kRttMs);
    std::printf("%5s %4s %12s %15s %9s %12s %11s %10s\n", "model", "tab", "plain_trips", "verified_trips",
                "ratio", "plain_ms", "verified_ms", "time_ratio");
    bool goalMet = true;
    for (const UploadCase& c : kCases) {
        const QString image = home.filePath(QStringLiteral("configuration-%1.bin").arg(c.model));
        if (!vxp::bench::measure({c.model, 0, {"download", "--out", image}}, home)) return 1;
        const std::optional<Measurement> plain = upload(c, image, "--no-verify", home);
        const std::optional<Measurement> verified = upload(c, image, "--verify", home);
        if (!plain || !verified) return 1;
        const double ratio =
            static_cast<double>(verified->roundTrips) / static_cast<double>(plain->roundTrips);
        std::printf("%5d %4d %12lld %15lld %9.3f %12.1f %11.1f %10.3f\n", c.model, c.tabIndex,
                    static_cast<long long>(plain->roundTrips), static_cast<long long>(verified->roundTrips),
                    ratio, plain->sessionMs, verified->sessionMs, verified->sessionMs / plain->sessionMs);
        std::fflush(stdout);
        if (ratio > kGoalRatio) goalMet = false;
    }
    std::printf("goal: verified round trips <= %.1f x plain: %s\n", kGoalRatio, goalMet ? "met" : "NOT met");
    return goalMet ? 0 : 1;
}
