// vxp download and vxp status with --db FILE --client ID --user LOGIN: the
// real vxp against a simulated panel records its connection in the database's
// link-health log for the stored client, as the window and the fleet do;
// what cannot be recorded is refused before the panel is dialled.
#include "database_fixture.h"
#include "panel_sim_process.h"
#include "vxp_process.h"

#include "db/client_form.h"
#include "db/operators.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSqlQuery>
#include <QTcpServer>

#include <optional>

namespace vxp::e2e {
namespace {

constexpr catalog::ModelCode kModel = 65;
constexpr int kLanLink = 2;
constexpr int kCompleted = 1;
constexpr int kFailed = 4;
constexpr char kMonitorLogin[] = "monica";
constexpr char kMonitorPassword[] = "vigia-42";

struct Contact {
    int client = 0;
    int linkKind = 0;
    int result = 0;
    QString reason;
    int roundTrips = 0;
    int retransmissions = 0;
    int durationMs = -1;
};

class ContactRecording : public db::DatabaseFixture {
  protected:
    void SetUp() override {
        db::DatabaseFixture::SetUp();
        data().setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
        db::ClientForm form;
        form.identification.description = QStringLiteral("Loja do centro");
        form.identification.customer = QStringLiteral("Ana");
        form.model = kModel;
        form.newPassword = form.confirmation = QString::fromLatin1(kPanelPassword);
        const db::SaveOutcome saved = db::saveClient(data(), form);
        ASSERT_TRUE(saved.saved) << saved.message.toStdString();
        client_ = saved.code;
        ASSERT_TRUE(
            db::saveOperator(data(), {0, "Mônica", kMonitorLogin, kMonitorPassword, db::Profile::Monitor})
                .saved);
        // Panels are started while the database is closed: a child would inherit its lock.
        data().disconnect();
    }

    // vxp ARGUMENTS --db FILE --user LOGIN, the operator's password in
    // VXP_PASSWORD; the test's own connection is closed meanwhile.
    VxpResult vxp(const QStringList& arguments, const QString& login = QStringLiteral("admin"),
                  const QByteArray& password = db::kAdministratorPassword) {
        data().disconnect();
        qputenv("VXP_PASSWORD", password);
        const VxpResult run = runVxp(home_, arguments + QStringList{"--db", databasePath(), "--user", login});
        qunsetenv("VXP_PASSWORD");
        const db::ConnectResult connected = data().conecta();
        EXPECT_TRUE(connected.connected) << connected.error.toStdString();
        EXPECT_TRUE(run.finished) << run.standardError.toStdString();
        return run;
    }

    QList<Contact> contacts() {
        QList<Contact> rows;
        QSqlQuery query(data().mainConnection());
        query.exec(
            QStringLiteral("SELECT ORXCLIENTE_ORXCODIGO, SLK_TIPOCONN, SLK_RESULTADO, SLK_MOTIVO, "
                           "SLK_IDAVOLTA, SLK_RETRANSM, SLK_DURACAO FROM SAUDELINK ORDER BY SLK_CODIGO"));
        while (query.next())
            rows.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                         query.value(3).toString(), query.value(4).toInt(), query.value(5).toInt(),
                         query.value(6).toInt()});
        return rows;
    }

    int historyRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORICO")).toInt(); }

    // A download of the configuration for the stored client, unless another id is given.
    QStringList download(quint16 port, int client = 0) {
        return QStringList{"download", "--out", home_.filePath("configuration.bin"), "--client",
                           QString::number(client != 0 ? client : client_)} +
               connectionArguments(kModel, port);
    }

    VxpHome home_;
    int client_ = 0;
};

quint16 portWhereNothingListens() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

TEST_F(ContactRecording, downloadAndStatus_recordWhatTheLinkDidForTheClient) {
    // Lost replies are sent again after a short time-out: the retransmissions
    // the log records are the replies the panel's side dropped.
    PanelSimProcess sim(
        {"--model", QString::number(kModel), "--random-memory", "3", "--drop", "5", "--seed", "2"});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    ASSERT_TRUE(data().conecta().connected);
    const int historyBefore = historyRows();

    const VxpResult downloaded =
        vxp(download(sim.port()) + QStringList{"--reply-timeout-ms", "300", "--log"});
    EXPECT_EQ(downloaded.exitCode, 0) << downloaded.standardError.toStdString();
    EXPECT_TRUE(QFile::exists(home_.filePath("configuration.bin")));
    // The connection log is named after the stored client, as in the program.
    const QStringList logs = QDir(home_.path()).entryList({QStringLiteral("COM_*.TXT")});
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.first().startsWith(QStringLiteral("COM_Lojadocentro_"))) << logs.first().toStdString();
    // Live monitoring is open to every profile, the Monitor's too.
    // Without --firmware the panel's report decides, and goes into the client's record.
    const VxpResult status =
        vxp(QStringList{"status", "--client", QString::number(client_), "--reply-timeout-ms", "300",
                        "--model", QString::number(kModel), "--password", kPanelPassword, "--port",
                        QString::number(sim.port())},
            QString::fromLatin1(kMonitorLogin), kMonitorPassword);
    EXPECT_EQ(status.exitCode, 0) << status.standardError.toStdString();
    EXPECT_TRUE(status.standardOutput.startsWith("{")) << status.standardOutput.toStdString();
    const VxpResult cleared = vxp(
        QStringList{"command", "clear", "--client", QString::number(client_), "--reply-timeout-ms", "300"} +
        connectionArguments(kModel, sim.port()));
    EXPECT_EQ(cleared.exitCode, 0) << cleared.standardError.toStdString();
    const SimReport panel = sim.stop();

    const QList<Contact> rows = contacts();
    ASSERT_EQ(rows.size(), 3);
    int requestsSent = 0;
    int retransmissions = 0;
    for (const Contact& row : rows) {
        EXPECT_EQ(row.client, client_);
        EXPECT_EQ(row.linkKind, kLanLink);
        EXPECT_EQ(row.result, kCompleted);
        EXPECT_EQ(row.reason, "");
        EXPECT_GT(row.roundTrips, 2); // refresh, password, and what was asked
        EXPECT_GE(row.durationMs, 0);
        requestsSent += row.roundTrips + row.retransmissions;
        retransmissions += row.retransmissions;
    }
    int requestsReceived = 0;
    for (const QJsonValue count : panel.counters.value("requests").toObject())
        requestsReceived += count.toInt();
    EXPECT_EQ(requestsSent, requestsReceived);
    EXPECT_GT(retransmissions, 0);
    EXPECT_EQ(retransmissions, panel.counters.value("repliesDropped").toInt());
    // A connection writes no history of its own: each run's operator logs in
    // and out, and the command is recorded for the client as the window does.
    EXPECT_EQ(historyRows(), historyBefore + 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO IN (1, 2)")).toInt(), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO = 90 AND "
                                    "ORXCLIENTE_ORXCODIGO = ? AND USUARIO_USUCODIGO = 1"),
                     {client_})
                  .toInt(),
              1);
    EXPECT_FALSE(cleared.standardError.contains("not recorded")) << cleared.standardError.toStdString();
    // The simulator's firmware, 0x15.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORX_VFIRMWARE FROM ORXCLIENTE WHERE ORX_CODIGO = ?"), {client_})
                  .toInt(),
              0x15);
}

TEST_F(ContactRecording, failedRuns_areReportedAsWithoutTheDatabaseAndRecordedWithTheirReason) {
    const QString upload = home_.filePath("upload.bin");
    {
        QFile file(upload);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(9215, '\x5A')), 9215);
    }
    const struct {
        const char* name;
        QStringList simOptions; // empty: nothing listens
        bool upload;
        const char* reason; // how the recorded reason begins
        bool reachedThePanel;
    } cases[] = {
        {"nothing listening", {}, false, "Falha ao conectar", false},
        {"a panel that keeps its old memory",
         {"--model", QString::number(kModel), "--random-memory", "4", "--forget-writes"},
         true,
         "Falha na verificação do envio: primeiro endereço diferente ",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<PanelSimProcess> sim;
        data().disconnect(); // a child would inherit the database's lock
        if (!c.simOptions.isEmpty()) {
            sim.emplace(c.simOptions);
            ASSERT_NE(sim->port(), 0) << sim->startError().toStdString();
        }
        const quint16 port = sim ? sim->port() : portWhereNothingListens();
        const QStringList line =
            c.upload ? QStringList{"upload", "--in", upload, "--client", QString::number(client_)} +
                           connectionArguments(kModel, port)
                     : download(port);
        const VxpResult plain = runVxp(home_, line);
        ASSERT_TRUE(plain.finished);
        const VxpResult recorded = vxp(line);
        EXPECT_EQ(recorded.exitCode, 1);
        EXPECT_EQ(recorded.exitCode, plain.exitCode);
        // The same lines, in the same order (a sanitizer's summary may follow them).
        EXPECT_TRUE(recorded.standardError.startsWith(plain.standardError))
            << recorded.standardError.toStdString() << "\nwithout the database:\n"
            << plain.standardError.toStdString();

        const QList<Contact> rows = contacts();
        ASSERT_FALSE(rows.isEmpty());
        const Contact& row = rows.last();
        EXPECT_EQ(row.client, client_);
        EXPECT_EQ(row.linkKind, kLanLink);
        EXPECT_EQ(row.result, kFailed);
        EXPECT_TRUE(row.reason.startsWith(QString::fromUtf8(c.reason))) << row.reason.toStdString();
        EXPECT_TRUE(plain.standardError.contains(row.reason)) << row.reason.toStdString();
        EXPECT_EQ(row.roundTrips > 0, c.reachedThePanel) << row.roundTrips;
    }
    EXPECT_EQ(contacts().size(), 2);
}

TEST_F(ContactRecording, whatCannotBeRecorded_isRefusedBeforeThePanelIsDialled) {
    QTcpServer panel;
    ASSERT_TRUE(panel.listen(QHostAddress::LocalHost, 0));
    const QStringList line = download(panel.serverPort());
    const struct {
        const char* name;
        QStringList arguments;
        const char* login;
        QByteArray password;
        int exitCode;
        const char* says;
    } cases[] = {
        {"client the database does not hold", download(panel.serverPort(), 999), "admin",
         db::kAdministratorPassword, 2, "no client 999 in the database"},
        {"wrong password", line, "admin", "errada", 3, "Login inexistente ou senha incorreta"},
        {"profile without the right to transfer", line, kMonitorLogin, kMonitorPassword, 3,
         "Usuário não possui autorização de acesso à esta função"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VxpResult run = vxp(c.arguments, QString::fromLatin1(c.login), c.password);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.startsWith("vxp: ")) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(c.says))) << run.standardError.toStdString();
        EXPECT_FALSE(run.standardError.contains("Situação")) << run.standardError.toStdString();
        EXPECT_FALSE(panel.waitForNewConnection(0)) << "the panel was dialled";
    }
    EXPECT_TRUE(contacts().isEmpty());
}

TEST_F(ContactRecording, aRecordTheDatabaseRefuses_isToldAndLeavesTheTransfersExitStatus) {
    PanelSimProcess sim({"--model", QString::number(kModel)});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    ASSERT_TRUE(data().conecta().connected);
    // A log that takes no more rows.
    ASSERT_TRUE(
        exec(QStringLiteral("ALTER TABLE SAUDELINK ADD CONSTRAINT SAUDELINK_CHEIA CHECK (SLK_CODIGO < 0)")));

    const VxpResult run = vxp(download(sim.port()));
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(QFileInfo(home_.filePath("configuration.bin")).size(), 9215);
    EXPECT_TRUE(run.standardError.contains("vxp: the connection could not be recorded in the database"))
        << run.standardError.toStdString();
}

} // namespace
} // namespace vxp::e2e
