// Two real starts of the program: the first logs in from its command line and
// waits; a second start with an account hands its command line over and ends,
// and the first opens that account's client through the simulated IP receiver.
#include "e2e_programs.h"
#include "panel_sim_process.h"
#include "shell/single_instance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace vxp::shell {
namespace {

constexpr int kStartTimeoutMs = 20000;

constexpr char kAdministratorPassword[] = "Segredo1";

// The database is made by `vxp db init`, not by this process: the embedded
// engine keeps a file it has opened to its own process.
class SecondStart : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QFile settings(home_.filePath(QStringLiteral("VXProgrammer.INI")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[BD]\nLocal=1\n");
        settings.close();
        QProcess init;
        init.setProcessEnvironment(environment());
        init.start(e2e::programPath("vxp"), {"db", "init", "--admin-password", kAdministratorPassword});
        ASSERT_TRUE(init.waitForFinished(kStartTimeoutMs));
        ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VXP_HOME"), home_.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    void startProgram(QProcess& program, const QStringList& arguments) {
        program.setProgram(e2e::programPath("vxprogrammer"));
        program.setArguments(arguments);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setProcessEnvironment(environment());
        program.start();
        ASSERT_TRUE(program.waitForStarted(kStartTimeoutMs));
    }

    QTemporaryDir home_;
};

TEST_F(SecondStart, accountHandedOverOpensTheClientInTheRunningCopy) {
    e2e::PanelSimProcess receiver({"receiver", "--account", "1A2B", "--model", "65", "--firmware", "80",
                                   "--password", "123456"});
    ASSERT_NE(receiver.port(), 0) << receiver.startError().toStdString();

    QProcess first;
    startProgram(first, {QStringLiteral("USUARIO=ADMIN"), QStringLiteral("SENHA=%1").arg(QLatin1String(kAdministratorPassword))});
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
