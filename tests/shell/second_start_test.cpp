// Two real starts of the program: the first logs in from its command line and
// waits; a second start with an account hands its command line over and ends,
// and the first opens that account's client through the simulated IP receiver.
#include "panel_sim_process.h"
#include "program_home.h"
#include "shell/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace vxp::shell {
namespace {

constexpr int kStartTimeoutMs = 20000;

// Polls condition until it holds or timeoutMs have passed; whether it held.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    return true;
}

class SecondStart : public ProgramHome {
  protected:
    void SetUp() override {
        ProgramHome::SetUp();
        if (HasFatalFailure()) return;
        // The connection log shows when the first copy has reached the panel.
        QFile settings(home_.filePath(QStringLiteral("VXProgrammer.INI")));
        ASSERT_TRUE(settings.open(QIODevice::Append));
        settings.write("[Comunicacao]\nLog=true\n");
    }

    // Every connection log the program wrote in its folder, one after the other.
    QByteArray connectionLog() const {
        QByteArray text;
        const QDir home(home_.path());
        for (const QString& name : home.entryList({QStringLiteral("COM_*.TXT")}, QDir::Files)) {
            QFile log(home.filePath(name));
            if (log.open(QIODevice::ReadOnly)) text += log.readAll();
        }
        return text;
    }
};

TEST_F(SecondStart, accountHandedOverOpensTheClientInTheRunningCopy) {
    e2e::PanelSimProcess receiver(
        {"receiver", "--account", "1A2B", "--model", "65", "--firmware", "80", "--password", "123456"});
    ASSERT_NE(receiver.port(), 0) << receiver.startError().toStdString();

    QProcess first;
    startProgram(first, {QStringLiteral("USUARIO=ADMIN"),
                         QStringLiteral("SENHA=%1").arg(QLatin1String(kProgramAdministratorPassword))});
    ASSERT_FALSE(HasFatalFailure());

    // The first copy is up once its single-instance socket answers.
    const QString socketName = SingleInstance(QDir(home_.path()).absolutePath()).serverName();
    ASSERT_TRUE(waitFor(
        [&] {
            QLocalSocket socket;
            socket.connectToServer(socketName);
            return socket.waitForConnected(200);
        },
        kStartTimeoutMs));

    QProcess second;
    startProgram(second, {QStringLiteral("CONTA=1A2B"), QStringLiteral("SENHACNT=123456"),
                          QStringLiteral("MODELO=41"), QStringLiteral("RIP_PT=%1").arg(receiver.port())});
    ASSERT_TRUE(second.waitForFinished(kStartTimeoutMs));
    EXPECT_EQ(second.exitCode(), 0);

    // The first copy connects through the receiver and identifies itself to
    // the panel behind the account; its connection log records the request
    // and then the panel's reply.
    const auto identified = [&] {
        const QByteArray log = connectionLog();
        const qsizetype request = log.indexOf("TX: ACC FORWARD  IDENTIFY");
        return request >= 0 && log.indexOf("RX:", request) >= 0;
    };
    EXPECT_TRUE(waitFor(identified, kStartTimeoutMs)) << connectionLog().toStdString();
    first.kill();
    first.waitForFinished();
    const e2e::SimReport report = receiver.stop();
    const QJsonObject panel = report.counters.value("panels").toObject().value("1A2B").toObject();
    EXPECT_GE(panel.value("requests").toObject().value("0x11").toInt(), 1)
        << QJsonDocument(report.counters).toJson().toStdString();
}

} // namespace
} // namespace vxp::shell
