/*
 * Runs the two simulator entry points, runSerialSim and runModemSim, inside the test process and
 * plays the program's side against them. runWith queues the driver on the event loop and captures
 * stdout so the device path the simulator prints can be read back. Once the driver is done it
 * raises SIGTERM, and the last stderr line is parsed as the JSON counters the simulator writes on
 * exit. Help and refused command lines are checked only by their exit codes.
 */
#include "serial_sim_main.h"

#include "panel_memory.h"
#include "serial_link_rig.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace vxp::sim {
namespace {

using testing::CableProgram;
using testing::ModemProgram;

constexpr int kWaitMs = 10'000;

// The device a simulator announced on stdout; stdout is no longer captured after this.
QString announcedDevice() {
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    // The captured output must start with "DEVICE "; the rest, trimmed, is the path. Any other
    // output gives an empty path.
    return out.startsWith(u"DEVICE ") ? out.mid(7).trimmed() : QString();
}

struct SimRun {
    int exitCode = -1;
    QJsonObject counters;
    QString err;
};

// Runs the simulator with the program's part played, once it has announced
// its device, by `program`; ends it with SIGTERM as a test harness would.
SimRun runWith(int (*run)(const QStringList&), const QStringList& arguments,
               const std::function<void(const QString&)>& program) {
    // A zero-delay timer, so the driver runs only once run() has entered its event loop. Capture
    // starts before run() is called, which is why the lambda, and not this function, reads the
    // device.
    QTimer::singleShot(0, [&] {
        program(announcedDevice());
        std::raise(SIGTERM);
    });
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    SimRun result;
    result.exitCode = run(arguments);
    result.err = QString::fromStdString(::testing::internal::GetCapturedStderr());
    // Only the last non-empty stderr line is parsed, so earlier diagnostics do not spoil it; a
    // line that is not JSON yields an empty object.
    result.counters = QJsonDocument::fromJson(result.err.trimmed().split(u'\n').last().toUtf8()).object();
    return result;
}

TEST(SerialSimMain, serialRun_servesUntilSigtermThenDumpsAndCounts) {
    test_support::CoreApplication app;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dump = folder.filePath(QStringLiteral("cable.bin"));
    bool connected = false;
    // --random-memory 4 seeds the panel memory, so the dump written on exit must equal a fresh
    // PanelMemory filled with seed 4.
    const SimRun run = runWith(
        runSerialSim, {"vxp-panelsim", "--random-memory", "4", "--dump", dump}, [&](const QString& device) {
            CableProgram program(device);
            program.port.open();
            program.engine.start(program.config);
            connected = QTest::qWaitFor([&] { return program.completed == 1; }, kWaitMs);
        });

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(connected);
    EXPECT_EQ(run.counters["requests"]["0x11"].toInt(), 1);
    // The cable simulator counts one password request (0x11) and writes no modem section.
    EXPECT_FALSE(run.counters.contains(u"modem"));
    PanelMemory expected;
    expected.fillRandom(4);
    QFile dumped(dump);
    ASSERT_TRUE(dumped.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dumped.readAll() == expected.bytes());
}

TEST(SerialSimMain, modemRun_reportsItsOwnCounters) {
    test_support::CoreApplication app;
    bool connected = false;
    const SimRun run =
        runWith(runModemSim, {"vxp-panelsim", "--connect-delay-ms", "10"}, [&](const QString& device) {
            ModemProgram program(device);
            program.modem.initialise(program.setup);
            if (!QTest::qWaitFor([&] { return program.ready(); }, kWaitMs)) return;
            program.modem.dial(QStringLiteral("5551234"));
            connected = QTest::qWaitFor([&] { return program.completed == 1; }, kWaitMs);
        });

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(connected);
    EXPECT_EQ(run.counters["modem"]["dials"].toInt(), 1);
    EXPECT_EQ(run.counters["connections"].toInt(), 1);
}

TEST(SerialSimMain, helpOrRefusedCommandLine_endsAtOnce) {
    test_support::CoreApplication app;
    // Help exits with 0 for either simulator. A modem option given to the cable simulator exits
    // with 2, and a memory file that cannot be read exits with 1.
    const struct {
        int (*run)(const QStringList&);
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {runSerialSim, {"vxp-panelsim", "--help"}, 0},
        {runModemSim, {"vxp-panelsim", "--help"}, 0},
        {runSerialSim, {"vxp-panelsim", "--busy"}, 2},
        {runModemSim, {"vxp-panelsim", "--memory", "/nonexistent/panel.bin"}, 1},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Output is captured and thrown away so that usage and error text stay out of the test
        // log.
        EXPECT_EQ(c.run(c.arguments), c.exitCode) << c.arguments.join(' ').toStdString();
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
    }
}

} // namespace
} // namespace vxp::sim
