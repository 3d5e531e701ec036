// The end of a modem session through the vxp program: after the panel's
// hang-up request the program hangs its own modem up (the escape with its
// guard times, then ATH0) before it closes the port and ends, so the line is
// never left off-hook. The simulated panel here keeps its line up after the
// request, as a real one may for a while.
#include "panel_sim_process.h"
#include "vxp_process.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vxp::e2e {
namespace {

TEST(ModemHangUp, endOfTheSession_modemEscapesAndHangsUpBeforeVxpClosesThePort) {
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    PanelSimProcess sim(PanelSimProcess::OnTerminal{},
                        {"modem", "--panel-keeps-line", "--guard-ms", "1000", "--random-memory", "7"});
    ASSERT_FALSE(sim.device().isEmpty()) << sim.startError().toStdString();

    const QString out = home.filePath("configuration.bin");
    const VxpResult vxp = runVxp(
        home, QStringList{"download", "--out", out} + panelArguments(24) +
                  QStringList{"--link", "modem", "--modem-device", sim.device(), "--phone", "5551234"});
    // Once vxp has ended its port is closed: what the modem counted came before.
    const SimReport report = sim.stop();
    EXPECT_TRUE(vxp.finished);
    EXPECT_EQ(vxp.exitCode, 0) << vxp.standardError.toStdString();
    EXPECT_TRUE(vxp.standardError.contains(QString::fromUtf8("Recepção concluída")))
        << vxp.standardError.toStdString();
    EXPECT_EQ(requestsOf(report.counters, "0x15"), 1) << "the panel was asked to hang up";
    const QJsonObject modem = report.counters.value("modem").toObject();
    EXPECT_EQ(modem.value("escapes").toInteger(), 1) << QJsonDocument(modem).toJson().toStdString();
    EXPECT_EQ(modem.value("hangUps").toInteger(), 1) << QJsonDocument(modem).toJson().toStdString();
    EXPECT_EQ(modem.value("panelHangUps").toInteger(), 0);
    EXPECT_EQ(modem.value("onHookCommands").toInteger(), 1);
}

} // namespace
} // namespace vxp::e2e
