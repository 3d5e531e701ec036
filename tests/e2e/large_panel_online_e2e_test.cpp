// The large panel (model 37) from the command line against the simulated
// panel: one status shows its 250 zones, eight partitions, expander outputs,
// troubles and bus devices; its commands reach the panel.
#include "panel_sim_process.h"
#include "vxp_process.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vxp::e2e {
namespace {

// The same firmware byte goes to both the simulator and the connection arguments, so the panel's
// firmware and the one vxp is told agree.
constexpr catalog::ModelCode kModel = 37;
constexpr catalog::FirmwareByte kFirmware = 0x18;

// Returns an empty path when the file cannot be written, and that empty path is passed straight
// into the simulator's options.
QString writeFile(const VxpHome& home, const QString& name, const QByteArray& contents) {
    QFile file(home.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) return {};
    return file.fileName();
}

TEST(LargePanelOnlineE2e, statusShowsEveryFieldAndCommandsReachThePanel) {
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    // Each line sets one live field on the simulated panel, and the "before" expectations mirror
    // them one by one.
    const QString live =
        writeFile(home, "live.txt",
                  "open = 1, 128, 250\nviolated = 200\narmed = B\nexpander-pgm = 3\nsiren = on\n"
                  "troubles = 48\nshort = 224\nkeypads = 2\ncpu-receiver = on\nzone-expanders = 12\n");
    // The memory image is all zeros except its last byte, at index 675.
    QByteArray partitioned(676, '\0');
    partitioned[675] = 0x01; // partitioned: the arm mask names partitions A-H
    const QString memory = writeFile(home, "memory.bin", partitioned);
    PanelSimProcess sim({"--model", QString::number(kModel), "--firmware", QString::number(kFirmware),
                         "--live", live, "--memory", memory});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const QStringList connection = connectionArguments(kModel, sim.port(), kFirmware);
    // An exit code other than 0 is recorded but does not stop the test. Output that is not valid
    // JSON parses to an empty object, so the field checks that follow fail instead of crashing.
    const auto status = [&] {
        const VxpResult run = runVxp(home, QStringList{"status"} + connection);
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        return QJsonDocument::fromJson(run.standardOutput.toUtf8()).object();
    };

    const QJsonObject before = status();
    EXPECT_EQ(before["modelText"].toString(), QLatin1String("ORX 600"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(before["open"].toArray(), (QJsonArray{1, 128, 250}));
    EXPECT_EQ(before["violated"].toArray(), QJsonArray{200});
    EXPECT_EQ(before["armed"].toArray(), QJsonArray{"B"});
    EXPECT_EQ(before["expanderPgmOn"].toArray(), QJsonArray{3});
    EXPECT_EQ(before["siren"], QJsonValue(true));
    // "troubles = 48" and "short = 224" come back as two kinds of trouble, in that order.
    EXPECT_EQ(before["troubles"].toArray(),
              (QJsonArray{QJsonObject{{"kind", "system"}, {"number", 48}},
                          QJsonObject{{"kind", "zone-short-circuit"}, {"number", 224}}}));
    // Only the devices named in the live file appear: keypad 2, the board receiver from
    // cpu-receiver, and zone expander 12. The other lists stay empty.
    EXPECT_EQ(before["busDevices"].toObject(), (QJsonObject{{"keypads", QJsonArray{2}},
                                                            {"receivers", QJsonArray()},
                                                            {"boardReceiver", true},
                                                            {"pgmExpanders", QJsonArray()},
                                                            {"zoneExpanders", QJsonArray{12}}}));

    const QStringList commands[] = {
        {"bypass", "--zones", "1,128,250"},
        {"arm", "--partitions", "H"},
        {"pgm", "--expander-pgm", "5"},
        {"pgm", "--wireless-pgm", "15"},
        {"siren-off"},
        {"clock", "--time", "2024-03-05T10:20:30"},
    };
    // Each command runs as a separate vxp process with its own session, and its effect is checked
    // only in the later status.
    for (const QStringList& command : commands) {
        const VxpResult run = runVxp(home, QStringList{"command"} + command + connection);
        EXPECT_EQ(run.exitCode, 0) << command.join(' ').toStdString() << run.standardError.toStdString();
    }

    const QJsonObject after = status();
    EXPECT_EQ(after["bypassed"].toArray(), (QJsonArray{1, 128, 250}));
    // B from the live file is still armed after H is added, so arming one partition leaves the
    // others as they were.
    EXPECT_EQ(after["armed"].toArray(), (QJsonArray{"B", "H"}));
    // The expander PGM switched on by command joins the 3 that was already on.
    EXPECT_EQ(after["expanderPgmOn"].toArray(), (QJsonArray{3, 5}));
    EXPECT_EQ(after["siren"], QJsonValue(false));
    // Only the prefix up to the tens digit of the minutes is compared, so the panel clock moving
    // on by some seconds between setting and reading still matches.
    EXPECT_TRUE(after["panelClock"].toString().startsWith(QLatin1String("2024-03-05T10:2")));
    sim.stop();
}

} // namespace
} // namespace vxp::e2e
