// vxp fleet backup over real simulator processes: twenty stored clients,
// backed up side by side; the failing panels are reported with their
// reasons and never stop the others, and a second run finds nothing new.
#include "database_fixture.h"
#include "panel_sim_process.h"
#include "vxp_process.h"

#include "catalog/settings_file.h"
#include "db/client_form.h"
#include "db/client_session.h"
#include "db/configuration_store.h"
#include "db/operators.h"
#include "db/transaction.h"
#include "e2e_programs.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTcpServer>

#include <csignal>

#include <map>
#include <memory>

namespace vxp::e2e {
namespace {

constexpr catalog::ModelCode kModel = 65;
constexpr int kStoredFirmware = 144; // what a new client record holds
constexpr int kLanLink = 2;
constexpr int kBackupTimeoutMs = 240'000;

// What a case's report line must show. Stored cases need "stored", an empty reason and exactly one
// CONFIGORX row by operator 1. Failed cases need "failed", a non-empty reason containing
// PanelCase::reason, and no CONFIGORX row.
enum class Expected { Stored, Failed };

struct PanelCase {
    QString name;
    // Appended after the --model and --firmware options the test always passes, so seeds, delays
    // and faults come from here.
    QStringList simOptions; // empty with refused: nothing listens
    Expected expected;
    // An empty reason matches any text, because QString::contains of an empty string is true. So
    // "Cai no meio" is checked only for having some non-empty reason.
    QString reason; // text the failure's reason holds
    // When set, no simulator is started. The case gets a nullptr in sims and a port from
    // portWhereNothingListens. Such a case is always Failed, so the final memory comparison never
    // calls stop on it.
    bool refused = false;
};

// Thirteen ordinary panels and three slow ones are backed up; a panel that
// knows another password, one that never answers, one that drops the link
// part-way through the download and an address where nothing listens fail.
std::vector<PanelCase> fleetCases() {
    // Seeds 1 to 13, 101 to 103 and 200 are all distinct, so each panel holds different memory. A
    // version stored under the wrong client would then not match its panel.
    std::vector<PanelCase> cases;
    for (int i = 1; i <= 13; ++i)
        cases.push_back({QStringLiteral("Loja %1").arg(i),
                         {"--random-memory", QString::number(i)},
                         Expected::Stored,
                         {}});
    // The 150 ms round trip slows these panels down but must still fit inside the reply time-out,
    // since they are expected to store.
    for (int i = 1; i <= 3; ++i)
        cases.push_back({QStringLiteral("Lenta %1").arg(i),
                         {"--random-memory", QString::number(100 + i), "--rtt-ms", "150"},
                         Expected::Stored,
                         {}});
    // Clients are saved with kPanelPassword, so a simulator started with another password must
    // refuse the login.
    cases.push_back({"Outra senha", {"--password", "654321"}, Expected::Failed, "Senha incorreta"});
    cases.push_back({"Muda", {"--silent"}, Expected::Failed, "Não recebeu resposta"});
    cases.push_back({"Cai no meio", {"--random-memory", "200", "--close-after", "8"}, Expected::Failed, {}});
    // The trailing true is PanelCase::refused: no process is started and the client points at an
    // empty port.
    cases.push_back({"Desligada", {}, Expected::Failed, "Falha ao conectar", true});
    return cases;
}

// Listening on port 0 lets the system choose a free local port. The server closes when it goes out
// of scope on return, so the returned port is free with nothing listening on it.
quint16 portWhereNothingListens() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The fixture makes the test connection act as operator 1. It exports VXP_PASSWORD so each vxp
// child started with "--user admin" can log in. The third test shows that a wrong value there
// makes the login fail.
class FleetBackup : public db::DatabaseFixture {
  protected:
    void SetUp() override {
        db::DatabaseFixture::SetUp();
        qputenv("VXP_PASSWORD", db::kAdministratorPassword);
        // Operator code 1 is the code the CONFIGORX and HISTORICO checks later expect on rows
        // written by the runs.
        data().setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
    }
    void TearDown() override {
        // Unset so the password does not stay in the process environment for later tests.
        qunsetenv("VXP_PASSWORD");
        db::DatabaseFixture::TearDown();
    }

    // Uses EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void. If the save fails, the code is returned anyway and the later checks on it fail.
    int addLanClient(const QString& description, quint16 port) {
        db::ClientForm form;
        form.identification.description = description;
        form.identification.customer = QStringLiteral("Cliente ") + description;
        form.model = kModel;
        form.ipAddress = QStringLiteral("127.0.0.1");
        form.portText = QString::number(port);
        // The same password for every client: only the simulator started with another password is
        // meant to refuse it.
        form.newPassword = form.confirmation = QString::fromLatin1(kPanelPassword);
        form.autoDownload = false;
        const db::SaveOutcome saved = db::saveClient(data(), form);
        EXPECT_TRUE(saved.saved) << saved.message.toStdString();
        // Records the LAN link as the client's last connection. The SAUDELINK checks then look for
        // rows with SLK_TIPOCONN = 2, this same value.
        db::storeLastConnection(data(), saved.code, kLanLink);
        return saved.code;
    }

    // vxp runs on the database file while the test's own connection is closed.
    // `settings`: section, key and value lines of vxp's settings file.
    VxpResult backUp(const QStringList& options, const QList<QStringList>& settings = {}) {
        // Closed before the child starts and reopened after finish. Scalar and countOf calls after
        // backUp therefore read what vxp wrote.
        data().disconnect();
        // A fresh home on each call, so settings written for one run never reach the next.
        VxpHome home;
        EXPECT_TRUE(home.isValid());
        // Each entry must hold exactly three strings, passed as section, key and value to
        // writeString.
        for (const QStringList& line : settings)
            EXPECT_TRUE(catalog::SettingsFile(home.path()).writeString(line[0], line[1], line[2]));
        VxpResult run =
            VxpProcess(home,
                       QStringList{"fleet", "backup", "--db", databasePath(), "--user", "admin"} + options)
                .finish(kBackupTimeoutMs);
        const db::ConnectResult connected = data().conecta();
        EXPECT_TRUE(connected.connected) << connected.error.toStdString();
        return run;
    }

    // Binds client to the single "?" in sql and returns the first column as an int.
    int countOf(const char* sql, int client) { return scalar(QString::fromLatin1(sql), {client}).toInt(); }
};

QJsonObject readJson(const QString& path) {
    QFile file(path);
    // A missing file gives an empty object. clientsById then returns an empty map, so the size and
    // count assertions fail instead of reading absent data.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Keys each report line by its "id". A repeated id overwrites the earlier line, so a map size
// below the client count also exposes duplicates.
std::map<int, QJsonObject> clientsById(const QJsonObject& report) {
    std::map<int, QJsonObject> byId;
    for (const QJsonValue& client : report.value("clients").toArray())
        byId[client.toObject().value("id").toInt()] = client.toObject();
    return byId;
}

TEST_F(FleetBackup, twentyPanels_storeSixteenVersionsReportFourFailuresAndASecondRunStoresNone) {
    const std::vector<PanelCase> cases = fleetCases();
    // The concurrency of 20 and the totals 16 and 4 below all assume exactly these twenty cases.
    ASSERT_EQ(cases.size(), 20u);
    // Started while the database is closed: a child would inherit its lock.
    data().disconnect();
    // Both vectors are parallel to cases by index; a refused case holds nullptr.
    std::vector<std::unique_ptr<PanelSimProcess>> sims;
    std::vector<quint16> ports;
    for (const PanelCase& c : cases) {
        if (c.refused) {
            sims.push_back(nullptr);
            ports.push_back(portWhereNothingListens());
            continue;
        }
        sims.push_back(std::make_unique<PanelSimProcess>(
            QStringList{"--model", QString::number(kModel), "--firmware", QString::number(kStoredFirmware)} +
            c.simOptions));
        // A port of 0 means the simulator did not start; startError holds why.
        ASSERT_NE(sims.back()->port(), 0) << sims.back()->startError().toStdString();
        ports.push_back(sims.back()->port());
    }
    ASSERT_TRUE(data().conecta().connected);
    // saveClient chooses the codes, so this map leads from each report line back to its case.
    std::map<int, std::size_t> caseOf; // client code -> case
    for (std::size_t i = 0; i < cases.size(); ++i)
        caseOf[addLanClient(cases[i].name, ports[i])] = i;

    VxpHome reports;
    ASSERT_TRUE(reports.isValid());
    const QString firstReport = reports.filePath("first.json");
    // A concurrency of 20 starts every panel at once, so a slow or silent one must not hold up the
    // rest.
    const VxpResult first = backUp({"--concurrency", "20", "--report", firstReport});
    ASSERT_TRUE(first.finished) << first.standardError.toStdString();
    // Exits 1 because some panels failed, while still reporting every panel. The test with only
    // passing panels expects 0.
    EXPECT_EQ(first.exitCode, 1) << first.standardError.toStdString();
    const QJsonObject report = readJson(firstReport);
    // 16 is the thirteen ordinary panels plus the three slow ones.
    EXPECT_EQ(report.value("stored").toInt(), 16);
    EXPECT_EQ(report.value("unchanged").toInt(), 0);
    EXPECT_EQ(report.value("failed").toInt(), 4);
    EXPECT_TRUE(first.standardOutput.contains("stored: 16  unchanged: 0  failed: 4"))
        << first.standardOutput.toStdString();

    const auto results = clientsById(report);
    ASSERT_EQ(results.size(), 20u);
    for (const auto& [code, index] : caseOf) {
        const PanelCase& c = cases[index];
        SCOPED_TRACE(c.name.toStdString());
        // at throws if vxp left a stored client out of the report.
        const QJsonObject& line = results.at(code);
        EXPECT_EQ(line.value("description").toString(), c.name);
        if (c.expected == Expected::Stored) {
            EXPECT_EQ(line.value("result").toString(), "stored");
            EXPECT_EQ(line.value("reason").toString(), "");
            EXPECT_GT(line.value("round_trips").toInt(), 2);
            // Exactly one configuration row per stored panel, written under operator 1 from the
            // run's "--user admin".
            EXPECT_EQ(countOf("SELECT COUNT(*) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ? "
                              "AND USUARIO_USUCODIGO = 1",
                              code),
                      1);
        } else {
            EXPECT_EQ(line.value("result").toString(), "failed");
            EXPECT_FALSE(line.value("reason").toString().isEmpty());
            EXPECT_TRUE(line.value("reason").toString().contains(c.reason))
                << line.value("reason").toString().toStdString();
            EXPECT_EQ(countOf("SELECT COUNT(*) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?", code), 0);
        }
        EXPECT_TRUE(line.contains("retransmissions"));
        EXPECT_TRUE(line.contains("duration_ms"));
        // Every client, the refused one included, gets exactly one link log row for this run,
        // typed as the LAN link stored by addLanClient.
        EXPECT_EQ(
            countOf("SELECT COUNT(*) FROM SAUDELINK WHERE ORXCLIENTE_ORXCODIGO = ? AND SLK_TIPOCONN = 2",
                    code),
            1);
    }

    // The second run finds every panel as the first left it.
    const QString secondReport = reports.filePath("second.csv");
    // The same option with a .csv path yields a CSV report, which is parsed below with CRLF line
    // ends.
    const VxpResult second = backUp({"--concurrency", "20", "--report", secondReport});
    ASSERT_TRUE(second.finished) << second.standardError.toStdString();
    // Still 1: the four failing panels fail again.
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.standardOutput.contains("stored: 0  unchanged: 16  failed: 4"))
        << second.standardOutput.toStdString();
    QFile csv(secondReport);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList rows =
        QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header row plus one row per client: 1 + 20.
    ASSERT_EQ(rows.size(), 21);
    EXPECT_EQ(rows.first(), "id,description,result,reason,round_trips,retransmissions,duration_ms");
    // The commas on both sides match the result column only, not a description containing the
    // word.
    EXPECT_EQ(rows.filter(",unchanged,").size(), 16);
    // The total stays at 16, so an unchanged panel adds no new configuration version.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CONFIGORX").toInt(), 16);
    // Both runs recorded the reception of each panel that answered, by the operator of the run.
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO = 66 AND USUARIO_USUCODIGO = 1").toInt(), 32);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SAUDELINK WHERE SLK_RESULTADO = 4").toInt(), 8);

    // What was stored is what each panel holds.
    for (const auto& [code, index] : caseOf) {
        // Only stored cases are compared, so sims[index] is never the refused case's nullptr.
        if (cases[index].expected != Expected::Stored) continue;
        const QByteArray memory = sims[index]->stop().memory;
        const QByteArray stored = db::lerConfiguracoes(data(), code, 0).image;
        ASSERT_FALSE(stored.isEmpty());
        // The stored form keeps the editor's addresses only, a few of them
        // mirrored from others: nearly every byte it holds is the panel's own.
        int matching = 0;
        int differing = 0;
        for (qsizetype address = 0; address < stored.size(); ++address) {
            // Zero bytes are left out of both counts, so addresses the stored form does not keep
            // are not counted as differences. A panel byte that really is zero is skipped too.
            if (stored[address] == 0) continue;
            // The ternary picks which counter to increment. memory.at requires the panel memory to
            // be at least as long as the stored image.
            ++(stored[address] == memory.at(address) ? matching : differing);
        }
        EXPECT_GT(matching, 1000) << "client " << code;
        // Fewer than one differing byte in twenty matching. For example, 1200 matching bytes allow
        // at most 59 differing.
        EXPECT_LT(differing * 20, matching) << "client " << code;
    }
}

// The client is saved with no address or port. vxp must report it without trying a contact: no
// round trips and no link log row at all.
TEST_F(FleetBackup, clientWithIncompleteLinkFields_isReportedNotTried) {
    db::ClientForm form;
    form.identification.description = QStringLiteral("Sem endereço");
    form.identification.customer = QStringLiteral("Ana");
    form.model = kModel;
    form.newPassword = form.confirmation = QString::fromLatin1(kPanelPassword);
    const db::SaveOutcome saved = db::saveClient(data(), form);
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    db::storeLastConnection(data(), saved.code, kLanLink);

    VxpHome reports;
    const VxpResult run =
        backUp({"--clients", QString::number(saved.code), "--report", reports.filePath("r.json")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject line = clientsById(readJson(reports.filePath("r.json"))).at(saved.code);
    EXPECT_EQ(line.value("result").toString(), "failed");
    EXPECT_EQ(line.value("reason").toString(),
              "Dados de conexão incompletos: Endereço ou porta da central não informados");
    EXPECT_EQ(line.value("round_trips").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SAUDELINK").toInt(), 0);
}

// Creates a supervisor and an operator whose login and name are the same string, both with the
// password "Senha9".
TEST_F(FleetBackup, operatorOfTheRun_needsTheirPasswordAndTheRightToTransfer) {
    for (const auto& [login, profile] :
         {std::pair{"SUPERV", db::Profile::Supervisor}, std::pair{"OPERA", db::Profile::Operador}}) {
        const db::SaveOutcome saved = db::saveOperator(
            data(), {0, QString::fromLatin1(login), QString::fromLatin1(login), "Senha9", profile});
        ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    }
    const struct {
        const char* login;
        const char* password;
        int exitCode;
        // Checked as a substring of stderr after converting from UTF-8, since the expected texts
        // carry accented letters.
        const char* says; // on stderr; null: nothing in particular
    } cases[] = {
        {"admin", "errada", 1, "Login inexistente ou senha incorreta"},
        {"OPERA", "Senha9", 1, "Usuário não possui autorização de acesso à esta função"},
        {"SUPERV", "Senha9", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        // Set before each run. TearDown unsets it after the last case.
        qputenv("VXP_PASSWORD", c.password);
        data().disconnect();
        VxpHome home;
        const VxpResult run = VxpProcess(home, {"fleet", "backup", "--db", databasePath(), "--user",
                                                QString::fromLatin1(c.login)})
                                  .finish();
        // Reopened before any assertion, so an ASSERT that ends the test still leaves the fixture
        // connected for TearDown.
        ASSERT_TRUE(data().conecta().connected);
        ASSERT_TRUE(run.finished);
        // No clients are stored in this test, so an allowed run has nothing to back up and exits
        // 0.
        EXPECT_EQ(run.exitCode, c.exitCode) << run.standardError.toStdString();
        if (c.says) {
            EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(c.says)))
                << run.standardError.toStdString();
        }
        // None of the runs may echo the password it was given, whether the login passed or failed.
        EXPECT_FALSE(run.standardError.contains(QString::fromLatin1(c.password)));
    }
    // Only the operator let in logged in and out, named by the history.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HISTORICO h JOIN USUARIO u ON u.USU_CODIGO = h.USUARIO_USUCODIGO "
                     "WHERE h.HST_EVENTO IN (1, 2) AND u.USU_LOGIN = 'SUPERV'")
                  .toInt(),
              2);
    // A total of two events 1 and 2 across all operators: the refused login and the unauthorized
    // operator add none.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO IN (1, 2)").toInt(), 2);
}

TEST_F(FleetBackup, names_areKeptBesideTheConfigurationAndOnlyWhenChanged) {
    data().disconnect();
    PanelSimProcess sim({"--model", QString::number(kModel), "--firmware", QString::number(kStoredFirmware),
                         "--random-memory", "5"});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    ASSERT_TRUE(data().conecta().connected);
    const int client = addLanClient(QStringLiteral("Loja"), sim.port());

    // Two runs against an unchanged panel. The first stores the configuration and the second finds
    // it unchanged.
    for (const char* expected :
         {"stored: 1  unchanged: 0  failed: 0", "stored: 0  unchanged: 1  failed: 0"}) {
        const VxpResult run = backUp({"--names"});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardOutput.contains(QLatin1String(expected))) << run.standardOutput.toStdString();
    }
    // Still one names row after two runs: the unchanged second run adds none.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM MESSAGEORX WHERE ORXCLIENTE_ORXCODIGO = ?", client), 1);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?", client), 1);
    // "Recepção mensagens" at each run, "Alteração mensagens" once.
    EXPECT_EQ(
        countOf("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO = 73 AND ORXCLIENTE_ORXCODIGO = ?", client),
        2);
    EXPECT_EQ(
        countOf("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO = 70 AND ORXCLIENTE_ORXCODIGO = ?", client),
        1);
}

// With a 3000 ms round trip, the slow panel is still downloading when the quick one finishes. This
// gives the signal a moment that falls between the two.
TEST_F(FleetBackup, interruption_endsTheRunWithTheReportOfWhatFinishedAndStoresNothingHalfDone) {
    data().disconnect();
    PanelSimProcess quick({"--model", QString::number(kModel), "--firmware", QString::number(kStoredFirmware),
                           "--random-memory", "6"});
    PanelSimProcess slow({"--model", QString::number(kModel), "--firmware", QString::number(kStoredFirmware),
                          "--random-memory", "7", "--rtt-ms", "3000"});
    ASSERT_NE(quick.port(), 0);
    ASSERT_NE(slow.port(), 0);
    ASSERT_TRUE(data().conecta().connected);
    const int quickClient = addLanClient(QStringLiteral("Rápida"), quick.port());
    const int slowClient = addLanClient(QStringLiteral("Lenta"), slow.port());
    data().disconnect();

    VxpHome home;
    // A raw QProcess instead of VxpProcess, so stderr can be read while it runs and the process
    // can be signalled by its pid.
    QProcess vxp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // systemEnvironment also carries the VXP_PASSWORD that SetUp put into this process's
    // environment.
    environment.insert(QStringLiteral("VXP_HOME"), home.path());
    vxp.setProcessEnvironment(environment);
    const QString report = home.filePath("report.json");
    vxp.start(programPath("vxp"), {"fleet", "backup", "--db", databasePath(), "--user", "admin",
                                   "--concurrency", "2", "--report", report});
    // Interrupted once the quick panel is done and the slow one is under way.
    vxp.setReadChannel(QProcess::StandardError);
    QByteArray said;
    const QDeadlineTimer deadline(60'000);
    // Polls in one-second waits until the quick panel's line appears or 60 s pass. Output is
    // gathered in said because a line can arrive split over several reads.
    while (!said.contains("Rápida: stored") && !deadline.hasExpired()) {
        vxp.waitForReadyRead(1000);
        said += vxp.readAllStandardError();
    }
    // One last read after the loop, so the check below sees everything written so far.
    said += vxp.readAllStandardError();
    ASSERT_TRUE(said.contains("Rápida: stored")) << said.toStdString();
    ::kill(static_cast<pid_t>(vxp.processId()), SIGINT);
    ASSERT_TRUE(vxp.waitForFinished(30'000));
    // NormalExit with code 1 means vxp handled SIGINT and ended itself, rather than being killed
    // by the signal.
    EXPECT_EQ(vxp.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vxp.exitCode(), 1);
    ASSERT_TRUE(data().conecta().connected);

    const auto lines = clientsById(readJson(report));
    // Checked with count before at, so a missing line fails the assertion instead of throwing.
    ASSERT_EQ(lines.count(quickClient), 1u);
    EXPECT_EQ(lines.at(quickClient).value("result").toString(), "stored");
    ASSERT_EQ(lines.count(slowClient), 1u);
    EXPECT_EQ(lines.at(slowClient).value("result").toString(), "failed");
    EXPECT_EQ(lines.at(slowClient).value("reason").toString(), "Interrompido pelo operador");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?", quickClient), 1);
    // The interrupted download leaves no configuration row for the slow client.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?", slowClient), 0);
}

// The serial cable is one port: its clients take turns, whatever the concurrency.
TEST_F(FleetBackup, clientsOnTheSerialCable_takeTurnsOnThePort) {
    data().disconnect();
    // This simulator serves a terminal device rather than a TCP port; the device path is read back
    // below.
    PanelSimProcess panel(PanelSimProcess::OnTerminal{},
                          {"serial", "--model", QString::number(kModel), "--firmware",
                           QString::number(kStoredFirmware), "--random-memory", "9"});
    // An empty device path means the simulator failed to start.
    ASSERT_FALSE(panel.device().isEmpty()) << panel.startError().toStdString();
    ASSERT_TRUE(data().conecta().connected);
    ASSERT_TRUE(exec("UPDATE MDMCONFIG SET MDM_HABSERIAL = 1, MDM_PRTSERIAL = 1"));
    constexpr int kSerialLink = 5;
    // Clients are saved through the LAN helper with a port that is never used. Their last
    // connection is then overwritten with kSerialLink, so each one goes through the one serial
    // port.
    for (const char* name : {"Caixa 1", "Caixa 2", "Caixa 3"})
        db::storeLastConnection(data(), addLanClient(QString::fromUtf8(name), 9009), kSerialLink);

    // The settings file points the COM1 entry of the SERIAL section at the simulator's terminal. A
    // concurrency of 3 would let all three start at once if the port did not serialize them.
    const VxpResult run = backUp({"--concurrency", "3"}, {{"SERIAL", "COM1", panel.device()}});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardOutput.contains("stored: 3  unchanged: 0  failed: 0"))
        << run.standardOutput.toStdString();
    // Each session began once the one before had ended (the log's times
    // come from two clocks: a millisecond apart at most).
    db::Transaction transaction(data().mainConnection());
    // Ordered by start time, so each session is compared with the one that began just before it.
    QSqlQuery contacts = transaction.run("SELECT SLK_DATA, SLK_DURACAO FROM SAUDELINK WHERE SLK_TIPOCONN = 5 "
                                         "AND SLK_RESULTADO = 2 ORDER BY SLK_DATA");
    QList<std::pair<QDateTime, int>> sessions;
    while (contacts.next())
        sessions.append({contacts.value(0).toDateTime(), contacts.value(1).toInt()});
    ASSERT_TRUE(transaction.commit());
    ASSERT_EQ(sessions.size(), 3);
    for (qsizetype i = 1; i < sessions.size(); ++i)
        EXPECT_GE(sessions[i].first, sessions[i - 1].first.addMSecs(sessions[i - 1].second - 1)) << i;
}

} // namespace
} // namespace vxp::e2e
