// Two real starts of the program: the first logs in from its command line and
// waits; a second start with an account hands its command line over and ends,
// and the first opens that account's client through the simulated IP receiver.
#include "panel_sim_process.h"
#include "program_home.h"
#include "shell/single_instance.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace vxp::shell {
namespace {

constexpr int kStartTimeoutMs = 20000;

using SecondStart = ProgramHome;

TEST_F(SecondStart, accountHandedOverOpensTheClientInTheRunningCopy) {
    e2e::PanelSimProcess receiver({"receiver", "--account", "1A2B", "--model", "65", "--firmware", "80",
                                   "--password", "123456"});
    ASSERT_NE(receiver.port(), 0) << receiver.startError().toStdString();

    QProcess first;
    startProgram(first, {QStringLiteral("USUARIO=ADMIN"), QStringLiteral("SENHA=%1").arg(QLatin1String(kProgramAdministratorPassword))});
    ASSERT_FALSE(HasFatalFailure());

    // The first copy is up once its single-instance socket answers.
    const QString socketName = SingleInstance(e2e::programPath("vxprogrammer")).serverName();
    QElapsedTimer waited;
    waited.start();
    bool listening = false;
    while (!listening && waited.elapsed() < kStartTimeoutMs) {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        listening = socket.waitForConnected(200);
        if (!listening) QThread::msleep(200);
    }
    ASSERT_TRUE(listening);

    QProcess second;
    startProgram(second, {QStringLiteral("CONTA=1A2B"), QStringLiteral("SENHACNT=123456"), QStringLiteral("MODELO=41"),
                          QStringLiteral("RIP_PT=%1").arg(receiver.port())});
    ASSERT_TRUE(second.waitForFinished(kStartTimeoutMs));
    EXPECT_EQ(second.exitCode(), 0);

    // The panel behind the account is asked for its password once the first
    // copy has connected; give it the time of a connection.
    QThread::msleep(4000);
    first.kill();
    first.waitForFinished();
    const e2e::SimReport report = receiver.stop();
    const QJsonObject panel = report.counters.value("panels").toObject().value("1A2B").toObject();
    EXPECT_GE(panel.value("requests").toObject().value("0x11").toInt(), 1) << QJsonDocument(report.counters).toJson().toStdString();
}

} // namespace
} // namespace vxp::shell
