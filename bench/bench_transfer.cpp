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
#include "transfer_runs.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using vxp::bench::Measurement;

constexpr int kModels[] = {24, 65, 37};
constexpr int kRttsMs[] = {0, 5, 20};
constexpr int kRepeats = 3;
constexpr int kGoalRttMs = 20;
constexpr double kGoalRatio = 1.10;

std::optional<Measurement> measure(int model, int rttMs, const QTemporaryDir& home) {
    return vxp::bench::measure({model, rttMs, {"download", "--out", home.filePath("configuration.bin")}},
                               home);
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
    if (!vxp::bench::prepareHome(home)) return 1;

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
