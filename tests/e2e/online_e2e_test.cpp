// Live monitoring from the command line against the simulated panel: the
// status shows what the panel's live state says, and commands change it.
#include "panel_sim_process.h"
#include "vxp_process.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vxp::e2e {
namespace {

constexpr catalog::ModelCode kModel = 24;
constexpr catalog::FirmwareByte kFirmware = 0x30; // reports its bypassed zones

// A failed status run is recorded here. The parse that follows then gives an empty object, so the
// caller's comparisons fail as well.
QJsonObject statusOf(const VxpHome& home, quint16 port) {
    const VxpResult run = runVxp(home, QStringList{"status"} + connectionArguments(kModel, port, kFirmware));
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    return QJsonDocument::fromJson(run.standardOutput.toUtf8()).object();
}

// Builds a QJsonArray of integers. numbers({}) gives the empty array that the "bypassed" list is
// compared with.
QJsonArray numbers(std::initializer_list<int> values) {
    QJsonArray array;
    for (const int v : values)
        array.append(v);
    return array;
}

TEST(OnlineE2e, openZone_isBypassedThenPartitionArms) {
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    QFile live(home.filePath("live.txt"));
    ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    // The live state marks zone 3 as open, and that is what blocks arming until the zone is
    // bypassed.
    live.write("open: 3\n");
    live.close();
    // A partitioned panel (bit 0 of address 675), so that partition A is one of two.
    QFile memory(home.filePath("memory.bin"));
    ASSERT_TRUE(memory.open(QIODevice::WriteOnly));
    // 676 bytes is the least size that holds index 675, the byte whose bit 0 turns partitioning
    // on.
    QByteArray partitioned(676, '\0');
    partitioned[675] = 0x01;
    memory.write(partitioned);
    memory.close();
    PanelSimProcess sim({"--model", QString::number(kModel), "--firmware", QString::number(kFirmware),
                         "--live", live.fileName(), "--memory", memory.fileName()});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();

    const QJsonObject before = statusOf(home, sim.port());
    EXPECT_EQ(before["open"].toArray(), numbers({3}));
    EXPECT_EQ(before["bypassed"].toArray(), numbers({}));
    EXPECT_EQ(before["armed"].toArray(), QJsonArray());

    const QStringList connection = connectionArguments(kModel, sim.port(), kFirmware);
    const VxpResult refused = runVxp(home, QStringList{"command", "arm", "--partitions", "A"} + connection);
    // With zone 3 open and not bypassed, arming partition A is expected to fail with exit 1, not
    // 2: the request is well formed, but the panel state does not allow it.
    EXPECT_EQ(refused.exitCode, 1) << refused.standardError.toStdString();

    const VxpResult bypass = runVxp(home, QStringList{"command", "bypass", "--zones", "3"} + connection);
    EXPECT_EQ(bypass.exitCode, 0) << bypass.standardError.toStdString();
    const VxpResult arm = runVxp(home, QStringList{"command", "arm", "--partitions", "A"} + connection);
    EXPECT_EQ(arm.exitCode, 0) << arm.standardError.toStdString();

    // The final status shows that both commands took effect on the same simulator: zone 3 bypassed
    // and partition A armed.
    const QJsonObject after = statusOf(home, sim.port());
    EXPECT_EQ(after["bypassed"].toArray(), numbers({3}));
    EXPECT_EQ(after["armed"].toArray(), QJsonArray{"A"});
    sim.stop();
}

} // namespace
} // namespace vxp::e2e
