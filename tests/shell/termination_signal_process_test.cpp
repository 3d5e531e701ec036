// The real program ended by a termination signal, as a desktop logout or
// Ctrl-C in a terminal ends it: it closes as its "&Encerrar" button does
// (client released, "Logout" in the history, database closed) within two
// seconds.
#include "program_home.h"

#include "../catalog/scoped_program_folder.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/transaction.h"

#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <csignal>

namespace vxp::shell {
namespace {

constexpr int kCloseBoundMs = 2000;

class TerminationSignalProcess : public ProgramHome, public ::testing::WithParamInterface<int> {
  protected:
    // The first column of the query's first row, read once the program has ended.
    static int count(db::DataModule& data, const QString& sql, const QVariantList& values = {}) {
        db::Transaction transaction(data.mainConnection());
        const int value = transaction.value(sql, values).toInt();
        EXPECT_TRUE(transaction.commit()) << sql.toStdString() << ": " << transaction.error().toStdString();
        return value;
    }
};

TEST_P(TerminationSignalProcess, closesAsEncerrarWithinTwoSeconds) {
    // The program logs in from its command line and then opens the client of
    // an account through this receiver: its call says the login is done and
    // the client is open (in use).
    QTcpServer receiver;
    ASSERT_TRUE(receiver.listen(QHostAddress::LocalHost, 0));
    // The bound is the program's own close: a sanitizer build's leak scan at
    // exit (seconds on a loaded machine) is left out of it; other real-process
    // tests keep that scan.
    const QByteArray sanitizerOptions = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", sanitizerOptions + (sanitizerOptions.isEmpty() ? "" : ":") + "detect_leaks=0");
    QProcess program;
    startProgram(program,
                 {QStringLiteral("USUARIO=ADMIN"),
                  QStringLiteral("SENHA=%1").arg(QLatin1String(kProgramAdministratorPassword)),
                  QStringLiteral("CONTA=1A2B"), QStringLiteral("SENHACNT=123456"),
                  QStringLiteral("MODELO=41"), QStringLiteral("RIP_PT=%1").arg(receiver.serverPort())});
    qputenv("ASAN_OPTIONS", sanitizerOptions);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(receiver.waitForNewConnection(kProgramStartTimeoutMs))
        << "the program never called the receiver";

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam()), 0);
    const bool ended = program.waitForFinished(kCloseBoundMs);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    ASSERT_TRUE(ended) << "still running " << kCloseBoundMs << " ms after signal " << GetParam();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const catalog::ScopedProgramFolder folder(home_.path());
    db::DataModule data;
    ASSERT_TRUE(data.conecta().connected);
    const QString events = QStringLiteral("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO = ?");
    EXPECT_EQ(count(data, events, {static_cast<int>(db::HistoryEvent::Login)}), 1);
    EXPECT_EQ(count(data, events, {static_cast<int>(db::HistoryEvent::Logout)}), 1);
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) FROM ORXCLIENTE")), 1)
        << "the account's client was opened";
    EXPECT_EQ(count(data, QStringLiteral("SELECT COUNT(*) FROM ACESSOCLI")), 0) << "and released";
    data.disconnect();
}

INSTANTIATE_TEST_SUITE_P(EachSignal, TerminationSignalProcess, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

} // namespace
} // namespace vxp::shell
