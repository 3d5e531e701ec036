// bench_online_cycle: how long one poll cycle of the large panel's online
// loop (model 37: function status, troubles, status, bus devices) takes
// against the panel simulator at 20 ms a reply, compared with its round
// trips. The cycle should cost its round trips: time / (requests x 20 ms)
// may be at most 1.15.
//
// The simulator runs as a process; the loop runs here over the real LAN
// link, as the online frame drives it. A cycle is timed from its first
// request to the handling of its last reply; the next cycle is asked for at
// once instead of one poll interval later.
#include "bench_sim_process.h"
#include "cli/remote_command_run.h"
#include "link/clock.h"
#include "link/panel_link.h"
#include "online/online_loop.h"
#include "online/online_requests.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using vxp::bench::program;
using vxp::bench::waitForListening;

constexpr vxp::catalog::ModelCode kModel = 37;
constexpr vxp::catalog::FirmwareByte kFirmware = 0x18; // 1.80: the cycle ends with the bus devices
constexpr int kReplyDelayMs = 20;
constexpr int kCycles = 7;
constexpr double kGoalRatio = 1.15;
constexpr int kRunTimeoutMs = 60'000;

struct Cycle {
    int requests = 0;
    double ms = 0;
};

// The link as the loop sees it, noting when each cycle's requests leave.
class TimedRequests final : public vxp::online::OnlineRequests {
  public:
    TimedRequests(vxp::online::OnlineRequests& link, const QElapsedTimer& clock)
        : link_(link), clock_(clock) {}

    bool sendOnlineRequest(const QByteArray& message) override {
        if (!link_.sendOnlineRequest(message)) return false;
        if (requests_ == 0) firstAt_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        ++requests_;
        return true;
    }
    bool requestPartition(std::uint8_t marker) override { return link_.requestPartition(marker); }
    std::optional<vxp::link::QueuedReply> takeReply() override { return link_.takeReply(); }
    bool replyWaiting() const override { return link_.replyWaiting(); }
    void clearReplies() override { link_.clearReplies(); }
    bool onlineAllowed() const override { return link_.onlineAllowed(); }
    void setOnlineAllowed(bool allowed) override { link_.setOnlineAllowed(allowed); }
    bool connected() const override { return link_.connected(); }
    void hangUp() override { link_.hangUp(); }

    // The cycle that just ended; counting starts again.
    Cycle endCycle() {
        const Cycle cycle{requests_, static_cast<double>(clock_.nsecsElapsed()) / 1e6 - firstAt_};
        requests_ = 0;
        return cycle;
    }

  private:
    vxp::online::OnlineRequests& link_;
    const QElapsedTimer& clock_;
    int requests_ = 0;
    double firstAt_ = 0;
};

class CycleListener final : public vxp::online::OnlineListener, public vxp::online::OnlineRecords {
  public:
    std::function<void()> onCycle;
    void pollCycleAnswered() override { onCycle(); }
    void storeFirmware(vxp::catalog::FirmwareByte) override {}
    void recordHistory(const vxp::online::HistoryEntry&) override {}
};

std::optional<std::vector<Cycle>> measure(quint16 port) {
    using namespace vxp;
    link::SteadyClock clock;
    link::PanelLink link(clock);
    cli::PartitionBytes partitions;
    online::ConnectedPanel panel;
    panel.firmware = kFirmware;
    CycleListener listener;
    QElapsedTimer elapsed;
    elapsed.start();
    std::unique_ptr<online::SessionEngineRequests> engine;
    std::unique_ptr<TimedRequests> timed;
    std::unique_ptr<online::OnlineLoop> loop;
    std::vector<Cycle> cycles;
    QTimer ticker;
    QEventLoop done;

    listener.onCycle = [&] {
        const Cycle cycle = timed->endCycle();
        // The first cycle begins with the partition read, which is not a poll request.
        if (cycle.requests > 0) cycles.push_back(cycle);
        if (static_cast<int>(cycles.size()) == kCycles) {
            loop->requestHangUp();
            return;
        }
        loop->pollNow();
    };
    QObject::connect(&link, &link::PanelLink::actionCompleted, [&] {
        if (loop || !link.engine()) return;
        engine = std::make_unique<online::SessionEngineRequests>(*link.engine(), partitions);
        timed = std::make_unique<TimedRequests>(*engine, elapsed);
        loop = std::make_unique<online::OnlineLoop>(clock, *timed, listener, listener, panel,
                                                    online::OnlineLoopConfig{kModel, link::LinkKind::LanTcp});
        loop->start();
        ticker.start(static_cast<int>(online::OnlineLoop::kTickMs));
    });
    QObject::connect(&link, &link::PanelLink::replyQueued, [&] {
        if (loop) loop->onReplyQueued();
    });
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (loop) loop->tick();
    });
    QObject::connect(&link, &link::PanelLink::linkClosed, &done, &QEventLoop::quit);
    QTimer::singleShot(kRunTimeoutMs, &done, &QEventLoop::quit);

    link::PanelConnection connection;
    connection.model = kModel;
    connection.firmware = kFirmware;
    connection.remotePassword = QStringLiteral("123456");
    connection.panelHost = QStringLiteral("127.0.0.1");
    connection.panelPort = port;
    link.connectVia(link::LinkKind::LanTcp, connection, link::LinkOptions{});
    done.exec();
    ticker.stop();
    if (loop) loop->stop();
    if (static_cast<int>(cycles.size()) < kCycles) return std::nullopt;
    return cycles;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QProcess sim;
    sim.start(program("vxp-panelsim"),
              {"--model", QString::number(kModel), "--firmware", QString::number(kFirmware), "--rtt-ms",
               QString::number(kReplyDelayMs), "--port", "0"});
    const std::optional<quint16> port = waitForListening(sim);
    if (!port) {
        std::fprintf(stderr, "vxp-panelsim did not start: %s\n", sim.readAllStandardError().constData());
        return 1;
    }
    const auto cycles = measure(*port);
    sim.terminate();
    sim.waitForFinished();
    if (!cycles) {
        std::fprintf(stderr, "the online loop did not complete %d cycles\n", kCycles);
        return 1;
    }

    std::printf("Model 37 poll cycles over loopback TCP at %d ms a reply\n", kReplyDelayMs);
    std::printf("%5s %8s %9s %6s\n", "cycle", "requests", "time_ms", "ratio");
    std::vector<double> ratios;
    for (std::size_t i = 0; i < cycles->size(); ++i) {
        const Cycle& c = (*cycles)[i];
        const double ratio = c.ms / (c.requests * kReplyDelayMs);
        ratios.push_back(ratio);
        std::printf("%5zu %8d %9.1f %6.3f\n", i + 1, c.requests, c.ms, ratio);
    }
    // The first cycle, the one with the bus devices, is the full one.
    const double full = ratios.front();
    std::sort(ratios.begin(), ratios.end());
    std::printf("full cycle ratio %.3f, median %.3f; goal: ratio <= %.2f: %s\n", full,
                ratios[ratios.size() / 2], kGoalRatio, full <= kGoalRatio ? "met" : "NOT met");
    return full <= kGoalRatio ? 0 : 1;
}
