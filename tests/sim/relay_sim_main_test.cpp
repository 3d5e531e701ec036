/*
 * Runs the receiver and cloud simulator entry points as the program would. One test serves a real
 * account link until SIGTERM, then checks stdout, the JSON counters on the last line of stderr and
 * the memory dump file. The other checks exit codes for help and for refused command lines. Output
 * is captured in both, so each run's text can be inspected or dropped.
 */
#include "relay_sim_main.h"

#include "panel_memory.h"
#include "relay_link_driver.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace vxp::sim {
namespace {

using testing::AccountLinkDriver;

// Listening on port 0 makes the system pick a free port; the probe closes when it goes out of
// scope, leaving the port for the simulator.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST(RelaySimMain, receiverRun_servesUntilSigtermThenDumpsAndCounts) {
    test_support::CoreApplication loop;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dump = folder.filePath(QStringLiteral("12AB.bin"));
    const quint16 port = freePort();
    bool programConnected = false;
    // Runs from the event loop, so the program side connects while runReceiverSim is serving.
    QTimer::singleShot(0, [&] {
        // Account 0x12AB is the panel the command line adds with --account 12AB.
        AccountLinkDriver program(port, {0x12AB, false, {}});
        programConnected = program.waitFor([&] { return program.connected(); });
        // Ending the session sends the 0x15 request counted below; the driver then waits until the
        // relay closes its socket.
        program.engine.endSession();
        program.waitFor([&] { return program.closedByPeer > 0; });
        // SIGTERM makes runReceiverSim return, after it has written its dump and counters.
        std::raise(SIGTERM);
    });

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // --random-memory 4 seeds the panel's memory; the dump is compared with a PanelMemory filled
    // from the same seed.
    const int exitCode = runReceiverSim({"vxp-panelsim", "--port", QString::number(port), "--account", "12AB",
                                         "--random-memory", "4", "--dump", dump});
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    const QString err = QString::fromStdString(::testing::internal::GetCapturedStderr());

    EXPECT_EQ(exitCode, 0) << err.toStdString();
    EXPECT_TRUE(programConnected);
    // Stdout holds only the listening line with the port.
    EXPECT_EQ(out, QStringLiteral("LISTENING %1\n").arg(port));
    // The counters are the JSON object on the last line of the trimmed stderr.
    const QJsonObject counters =
        QJsonDocument::fromJson(err.trimmed().split(QLatin1Char('\n')).last().toUtf8()).object();
    EXPECT_EQ(counters["relay"]["links"].toInt(), 1);
    EXPECT_EQ(counters["panels"]["12AB"]["requests"]["0x15"].toInt(), 1);

    PanelMemory expected;
    expected.fillRandom(4);
    QFile dumped(dump);
    ASSERT_TRUE(dumped.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dumped.readAll() == expected.bytes());
}

TEST(RelaySimMain, helpOrRefusedCommandLine_endsAtOnce) {
    test_support::CoreApplication loop;
    // Exit codes: 0 for --help, 2 for a refused command line (no account, or a bad MAC), 1 when
    // the memory file cannot be read.
    const struct {
        int (*run)(const QStringList&);
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {runReceiverSim, {"vxp-panelsim", "--help"}, 0},
        {runCloudSim, {"vxp-panelsim", "--help"}, 0},
        {runReceiverSim, {"vxp-panelsim"}, 2},
        {runCloudSim, {"vxp-panelsim", "--mac", "nonsense"}, 2},
        {runReceiverSim, {"vxp-panelsim", "--account", "12AB", "--memory", "/nonexistent/panel.bin"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The captured output is read and discarded, so usage and error text stay out of the test
        // log.
        EXPECT_EQ(c.run(c.arguments), c.exitCode);
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
    }
}

} // namespace
} // namespace vxp::sim
