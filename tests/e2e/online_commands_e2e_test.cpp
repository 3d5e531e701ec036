// The command line's live monitoring against the simulated panel: what it
// arms and records, what it refuses before connecting, the firmware it
// decodes with, the settings file it follows, and upload files it will not
// read whole.
#include "panel_sim_process.h"
#include "vxp_process.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vxp::e2e {
namespace {

// The panel on the LAN without --firmware: the panel's own report counts.
QStringList withoutFirmware(catalog::ModelCode model, quint16 port) {
    // Same connection options as connectionArguments gives, minus any firmware, so vxp has to
    // learn the firmware from the panel itself.
    return {"--model", QString::number(model), "--password", kPanelPassword, "--port", QString::number(port)};
}

// A file of the program folder; its path, empty when it could not be written.
QString writeFile(const VxpHome& home, const QString& name, const QByteArray& contents) {
    // Returns an empty path if the file cannot be opened or fewer bytes are written than given.
    // Callers either assert on that, or pass the empty path on to the simulator.
    QFile file(home.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) return {};
    return file.fileName();
}

// If stdout is not a JSON object, this gives an empty object, so every key lookup below comes back
// undefined and the comparison fails rather than crashing.
QJsonObject statusJson(const VxpResult& run) {
    return QJsonDocument::fromJson(run.standardOutput.toUtf8()).object();
}

TEST(OnlineCommandsE2e, armAndDisarmOfAnUnpartitionedPanel_areTheFullArmingAndRecordIt) {
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    PanelSimProcess sim({"--model", "24", "--firmware", "0x30"});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    // Every command and status run in this test uses these options, so arm, disarm and status all
    // talk to the same simulator, and its state carries from one step to the next.
    const QStringList panel = connectionArguments(24, sim.port(), 0x30);

    // History codes: 80 "Ativação completa", 85 "Desativação completa",
    // 81 "Ativação noturno" (the "Noturno" target, --stay).
    const struct {
        QStringList command;
        const char* history;
        bool armed;
    } steps[] = {
        {{"command", "arm"}, "history event 80 ", true},
        {{"command", "disarm"}, "history event 85 ", false},
        {{"command", "arm", "--stay"}, "history event 81 ", true},
    };
    // Each step runs its command, then a separate status run that reads the result back from the
    // panel. The steps depend on order: disarm only shows a change because arm ran before it.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command.join(' ').toStdString());
        const VxpResult run = runVxp(home, step.command + panel);
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        // The trailing space in "history event 80 " keeps it from matching a longer code that
        // starts with the same digits, such as 801.
        EXPECT_TRUE(run.standardError.contains(QLatin1String(step.history)))
            << run.standardError.toStdString();
        const QJsonObject status = statusJson(runVxp(home, QStringList{"status"} + panel));
        // Both arming kinds (the full one and --stay) are expected to show partition "A" armed,
        // even though the panel is unpartitioned.
        EXPECT_EQ(status["armed"].toArray().contains("A"), step.armed);
    }
    sim.stop();
}

TEST(OnlineCommandsE2e, bypassOfAZoneTheModelLacks_isRefusedAndNothingChanges) {
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    PanelSimProcess sim({"--model", "24", "--firmware", "0x30"});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const QStringList panel = connectionArguments(24, sim.port(), 0x30);
    // Zone 3 is bypassed first so that the status check below can tell that the refused request
    // left the earlier bypass untouched.
    ASSERT_EQ(runVxp(home, QStringList{"command", "bypass", "--zones", "3"} + panel).exitCode, 0);

    const VxpResult refused = runVxp(home, QStringList{"command", "bypass", "--zones", "49"} + panel);
    // Exit 2 plus no "history event" line on stderr means the refusal happens before any command
    // reaches the panel.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.standardError.contains("zone 49")) << refused.standardError.toStdString();
    EXPECT_FALSE(refused.standardError.contains("history event")) << refused.standardError.toStdString();

    const QJsonObject status = statusJson(runVxp(home, QStringList{"status"} + panel));
    // Still exactly [3]: zone 49 was not added.
    EXPECT_EQ(status["bypassed"].toArray(), QJsonArray{3});
    sim.stop();
}

TEST(OnlineCommandsE2e, statusWithoutFirmware_decodesWithTheFirmwareThePanelReports) {
    const struct {
        catalog::ModelCode model;
        const char* firmware;
        QByteArray live;
        const char* key;
        QJsonValue expected;
    } cases[] = {
        // Before 0x12 a first-generation panel reports no siren and PGM.
        {24, "0x30", "siren = on\npgm = 1\n", "siren", QJsonValue(true)},
        {24, "0x30", "siren = on\npgm = 1\n", "pgmOnMain", QJsonArray{1}},
        // Before 3.8 model 65 has no bus devices.
        {65, "0x50", "keypads = 1, 2\n", "busDevices",
         QJsonObject{{"keypads", QJsonArray{1, 2}}, {"receivers", QJsonArray()}}},
    };
    // Each case gets its own folder and simulator, because the live-state file and the firmware
    // the panel reports differ from case to case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        VxpHome home;
        ASSERT_TRUE(home.isValid());
        PanelSimProcess sim({"--model", QString::number(c.model), "--firmware", c.firmware, "--live",
                             writeFile(home, "live.txt", c.live)});
        ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
        const VxpResult run = runVxp(home, QStringList{"status"} + withoutFirmware(c.model, sim.port()));
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        const QJsonObject status = statusJson(run);
        EXPECT_EQ(status[QLatin1String(c.key)], c.expected) << run.standardOutput.toStdString();
        sim.stop();
    }
}

// The log is turned on only by Log=true in the [Comunicacao] section of the settings file. No log
// option is passed on the command line.
TEST(OnlineCommandsE2e, settingsFileLog_writesTheConnectionLogWithoutTheOption) {
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    ASSERT_FALSE(writeFile(home, "VXProgrammer.INI", "[Comunicacao]\nLog=true\n").isEmpty());
    PanelSimProcess sim({"--model", "24", "--firmware", "0x30"});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();

    const VxpResult run = runVxp(home, QStringList{"status"} + connectionArguments(24, sim.port(), 0x30));
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // Exactly one file matching COM_vxp_*.TXT has to appear, and it must not be empty.
    const QStringList logs = QDir(home.path()).entryList({"COM_vxp_*.TXT"}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_GT(QFileInfo(QDir(home.path()).filePath(logs.first())).size(), 0);
    sim.stop();
}

TEST(OnlineCommandsE2e, uploadFromAnEndlessDevice_isRefusedBeforeConnecting) {
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    // Nothing listens on the port: the file is refused before any connection.
    const VxpResult run =
        runVxp(home, QStringList{"upload", "--in", "/dev/zero"} + connectionArguments(24, 9, 0x30));
    // Reaching the exit-code checks at all means vxp stopped on its own, without reading the
    // endless device to its end.
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardError.contains("more than 9215 bytes")) << run.standardError.toStdString();
}

} // namespace
} // namespace vxp::e2e
