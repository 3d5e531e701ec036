// vxp db client add|list|import as scripts run it: the real vxp on a real
// embedded database, as an operator whose password comes from VXP_PASSWORD.
#include "database_fixture.h"

#include "catalog/text_protection.h"
#include "db/client_form.h"
#include "db/clients.h"
#include "db/operators.h"
#include "db/receivers.h"
#include "db/transaction.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace vxp::db {
namespace {

// Password of the supervisor created in SetUp, and the VXP_PASSWORD that vxp() passes by default.
constexpr char kSupervisorPassword[] = "chefe-77";
// Six digits; the refusal cases show that five digits or a letter are rejected.
constexpr char kPanelPassword[] = "908172";

// Exit code plus the child's stdout and stderr decoded as UTF-8.
struct VxpRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class DbClientCommand : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The program's texts as the operator reads them.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VXP_BINARY_DIR "/bin/VXProgrammer.LNG"),
                                QDir(folderPath()).filePath(QStringLiteral("VXProgrammer.LNG"))));
        // Operators are saved with the Administrador, code 1, as the current operator.
        data().setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
        supervisor_ =
            saveOperator(data(), {0, "Sílvia", "silvia", kSupervisorPassword, Profile::Supervisor}).code;
        // The supervisor must get a code other than the administrator's 1, so the history checks
        // can tell whose events they are.
        ASSERT_GT(supervisor_, 1);
        // otto has the Operador profile, the one refused in the permission test.
        ASSERT_TRUE(saveOperator(data(), {0, "Otto", "otto", "otto-pass", Profile::Operador}).saved);
    }

    // vxp db client ARGUMENTS --db FILE --user LOGIN; the password in
    // VXP_PASSWORD unless it is nothing.
    VxpRun vxp(const QStringList& arguments, const QString& login = QStringLiteral("silvia"),
               const std::optional<QString>& password = QString::fromLatin1(kSupervisorPassword)) {
        // VXP_HOME points the program at the folder holding the language file and the database.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VXP_HOME"), folderPath());
        // Removed first so that an inherited VXP_PASSWORD never reaches the child when password is
        // nullopt; the "no password" case needs the variable absent.
        environment.remove(QStringLiteral("VXP_PASSWORD"));
        if (password) environment.insert(QStringLiteral("VXP_PASSWORD"), *password);
        // The embedded engine lets one process at a time open the file.
        data().disconnect();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VXP_BINARY_DIR "/bin/vxp"),
                      QStringList{"db", "client"} + arguments +
                          QStringList{"--db", databasePath(), "--user", login});
        // Closing stdin gives the child end-of-file at once, so a prompt for the password cannot
        // hang the test.
        process.closeWriteChannel();
        // After 60 s the child is killed and the test fails, but the database is still reconnected
        // so later checks can run.
        const bool finished = process.waitForFinished(60'000);
        EXPECT_TRUE(finished) << arguments.join(u' ').toStdString();
        if (!finished) process.kill();
        // Reconnects after each run so that scalar and readClient work on what the child wrote.
        EXPECT_TRUE(data().conecta().connected);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Writes the bytes as given and truncates any earlier clients.csv, so every case reuses the
    // same path.
    QString csvFile(const QByteArray& text) {
        const QString path = QDir(folderPath()).filePath(QStringLiteral("clients.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }

    int clientCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM ORXCLIENTE")).toInt(); }

    int supervisor_ = 0;
};

TEST_F(DbClientCommand, add_storesWhatTheEditorStoresUnderTheOperator) {
    const VxpRun run = vxp({"add",
                            "--description",
                            "Loja Centro",
                            "--model",
                            "65",
                            "--firmware",
                            "0x51",
                            "--link",
                            "account",
                            "--host",
                            "10.0.0.7",
                            "--port",
                            "9100",
                            "--account",
                            "1bcf",
                            "--receiver-host",
                            "127.0.0.2",
                            "--receiver-port",
                            "9011",
                            "--mac",
                            "aa:bb:cc:dd:ee:0f",
                            "--phone",
                            "0,1234",
                            "--password",
                            kPanelPassword});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    bool isNumber = false;
    // Standard output holds only the new client's code; trimmed drops the newline.
    const int code = run.out.trimmed().toInt(&isNumber);
    ASSERT_TRUE(isNumber) << run.out.toStdString();

    const std::optional<ClientRecord> client = readClient(data(), code);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->identification.description, QStringLiteral("Loja Centro"));
    // With no customer given, the customer is stored as the description.
    EXPECT_EQ(client->identification.customer, QStringLiteral("Loja Centro"));
    EXPECT_EQ(client->model, 65);
    EXPECT_EQ(client->firmware, 0x51);
    // The "account" link is stored as last connection 4.
    EXPECT_EQ(client->lastConnection, 4); // IP receiver account
    EXPECT_EQ(client->ipAddress, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(client->port, 9100);
    // The account text "1bcf" is read as hexadecimal, 0x1BCF.
    EXPECT_EQ(client->account, 0x1BCF);
    // The MAC is stored in upper case.
    EXPECT_EQ(client->mac, QStringLiteral("AA:BB:CC:DD:EE:0F"));
    EXPECT_EQ(client->phone, QStringLiteral("0,1234"));
    // Automatic download is on although no option asked for it.
    EXPECT_TRUE(client->autoDownload);
    EXPECT_EQ(catalog::unprotect(client->storedPassword, data().protectionPassPhrase()),
              QString::fromLatin1(kPanelPassword));
    // The receiver given by --receiver-host and --receiver-port is reached through the client's
    // receiver code.
    const std::optional<Receiver> receiver = readReceiver(data(), client->receiverCode);
    ASSERT_TRUE(receiver);
    EXPECT_EQ(receiver->address, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(receiver->port, 9011);

    // Login, the new client (16) and logout, all under the operator.
    Transaction transaction(data().mainConnection());
    // Only login (1), logout (2) and new-client (16) events, in the order they were written.
    QSqlQuery history = transaction.run(QStringLiteral(
        "SELECT HST_EVENTO, HST_CODITEM, USUARIO_USUCODIGO FROM HISTORICO WHERE HST_EVENTO IN (1, 2, 16) "
        "ORDER BY HST_CODIGO"));
    QList<QVariantList> rows;
    while (history.next())
        rows.append(
            QVariantList{history.value(0).toInt(), history.value(1).toInt(), history.value(2).toInt()});
    // The new-client event carries the client's code as its item; all three belong to the
    // supervisor.
    EXPECT_EQ(rows, (QList<QVariantList>{{1, 0, supervisor_}, {16, code, supervisor_}, {2, 0, supervisor_}}));
}

// Exit 1 is for values the client rules refuse, with the editor's messages; exit 2 is for a bad
// command line, such as a firmware over 255 or a missing link.
TEST_F(DbClientCommand, refusedClient_isNotStoredAndTheExitSaysWhy) {
    const QStringList client = {"add", "--description", "Loja", "--model", "65", "--link", "tcp"};
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {client + QStringList{"--password", "12345"}, 1, "Nova senha necessita de 6 dígitos"},
        {client + QStringList{"--password", "123456", "--port", "70000"}, 1,
         "O número da porta deve ser entre 1 e 65535"},
        {client + QStringList{"--password", "123456", "--firmware", "256"}, 2,
         "firmware: a byte 0..255 expected"},
        {{"add", "--description", "Loja", "--model", "65", "--password", "123456"}, 2, "link is required"},
    };
    for (const auto& c : cases) {
        const VxpRun run = vxp(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        // A refused run prints no client code.
        EXPECT_TRUE(run.out.isEmpty()) << c.message;
    }
    // No operator named: a bad command line (exit 2), the database untouched.
    const VxpRun noOperator = vxp(client + QStringList{"--password", "123456"}, QString());
    EXPECT_EQ(noOperator.exitCode, 2) << noOperator.err.toStdString();
    EXPECT_TRUE(noOperator.err.contains(QStringLiteral("--user"))) << noOperator.err.toStdString();
    // None of the refused runs stored a client.
    EXPECT_EQ(clientCount(), 0);
}

TEST_F(DbClientCommand, list_givesEveryClientWithoutItsPassword) {
    // The receiver is saved first so that the form can name it by description.
    ASSERT_TRUE(saveReceiver(data(), {0, "Central RX", "rx.example", 9010}).saved);
    ClientForm form;
    // A comma and double quotes test quoting in the CSV output and escaping in JSON.
    form.identification.description = QStringLiteral("Loja, \"Norte\"");
    form.identification.customer = QStringLiteral("Ana");
    form.model = 52;
    form.ipAddress = QStringLiteral("192.168.0.9");
    form.portText = QStringLiteral("9009");
    form.receiverDescription = QStringLiteral("Central RX");
    form.accountText = QStringLiteral("c0de");
    form.phone = QStringLiteral("5551234");
    form.newPassword = form.confirmation = QString::fromLatin1(kPanelPassword);
    const int code = saveClient(data(), form).code;
    ASSERT_GT(code, 0);
    // The protected password is kept to show that neither form of it appears in any listing.
    const QString stored = readClient(data(), code)->storedPassword;

    const VxpRun json = vxp({"list", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray clients = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(clients.size(), 1) << json.out.toStdString();
    // firmware 144 is expected although the form sets none; link and mac stay empty; the account
    // "c0de" comes back upper-cased.
    const QJsonObject expected{{"id", code},
                               {"description", "Loja, \"Norte\""},
                               {"model", 52},
                               {"firmware", 144},
                               {"link", ""},
                               {"host", "192.168.0.9"},
                               {"port", 9009},
                               {"account", "C0DE"},
                               {"receiver_host", "rx.example"},
                               {"receiver_port", 9010},
                               {"mac", ""},
                               {"phone", "5551234"}};
    EXPECT_EQ(clients.first().toObject(), expected);

    const VxpRun csv = vxp({"list", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // The description is quoted because of its comma and its quotes are doubled; empty link and
    // mac stay empty fields.
    EXPECT_EQ(csv.out,
              QStringLiteral("id,description,model,firmware,link,host,port,account,receiver_host,"
                             "receiver_port,mac,phone\n%1,\"Loja, \"\"Norte\"\"\",52,144,,192.168.0.9,"
                             "9009,C0DE,rx.example,9010,,5551234\n")
                  .arg(code));
    const VxpRun text = vxp({"list"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Loja, \"Norte\""))) << text.out.toStdString();
    // No format shows the panel password, plain or protected.
    for (const VxpRun& run : {json, csv, text}) {
        EXPECT_FALSE(run.out.contains(QString::fromLatin1(kPanelPassword)));
        EXPECT_FALSE(run.out.contains(stored));
    }
}

// Every case exits with 3; the last one ends with the login check because no password can be had.
TEST_F(DbClientCommand, operatorWithoutTheRightOrPassword_isRefusedAndNothingStored) {
    const QStringList add = {"add",    "--description", "X",          "--model", "65",
                             "--link", "tcp",           "--password", "123456"};
    const struct {
        const char* name;
        QStringList arguments;
        const char* login;
        std::optional<QString> password;
        const char* message;
        // clang-format off
    } cases[] = {
        {"Operador may not edit clients", add, "otto", QStringLiteral("otto-pass"),
         "Usuário não possui autorização de acesso à esta função"},
        {"Operador may not list them", {"list"}, "otto", QStringLiteral("otto-pass"),
         "Usuário não possui autorização de acesso à esta função"},
        {"wrong password", add, "silvia", QStringLiteral("chefe-78"), "Login inexistente ou senha incorreta"},
        {"login in another case", add, "SILVIA", QString::fromLatin1(kSupervisorPassword),
         "Login inexistente ou senha incorreta"},
        {"no password and no terminal", add, "silvia", std::nullopt,
         "no password: set VXP_PASSWORD or run on a terminal"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // password nullopt leaves VXP_PASSWORD unset, and stdin is already closed.
        const VxpRun run = vxp(c.arguments, QString::fromLatin1(c.login), c.password);
        EXPECT_EQ(run.exitCode, 3) << c.name;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
    }
    EXPECT_EQ(clientCount(), 0);
    // No refused run wrote a new-client event.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO = 16")).toInt(), 0);
}

// One CSV record and what the import must do with it.
struct ImportRow {
    const char* text;   // one CSV record (may span lines)
    const char* stored; // the description stored verbatim; nullptr: the row is refused
    const char* reason; // refused: what the line's report says
};

TEST_F(DbClientCommand, import_storesTheGoodRowsVerbatimAndNamesEveryBadLine) {
    // Columns are found by the header's names, not by a fixed order; the last test uses another
    // order.
    const char header[] = "password,description,link,model,account,receiver_host,host,port,mac\n";
    // "0x41" as model is stored as 65, and "00b1" is refused because "00B1" is already taken; the
    // other refusals each break one rule.
    const ImportRow rows[] = {
        {"123456,Loja Simples,tcp,65,,,10.0.0.1,9009,", "Loja Simples", nullptr},
        {"123456,\"Duas\nlinhas\",tcp,65,,,10.0.0.2,,", "Duas\nlinhas", nullptr},
        {"123456,\"Loja \"\"Central\"\", bloco; 2\",tcp,0x41,,,10.0.0.3,,", "Loja \"Central\", bloco; 2",
         nullptr},
        {"123456,\"x'); DROP TABLE ORXCLIENTE; --\",tcp,65,,,h,,", "x'); DROP TABLE ORXCLIENTE; --", nullptr},
        {"654321,Conta 1,account,65,00B1,127.0.0.1,,,", "Conta 1", nullptr},
        {"654321,Nuvem,cloud,65,,,,,00:1a:3f:ff:0b:c2", "Nuvem", nullptr},
        {"654321,Conta 2,account,65,00b1,127.0.0.1,,,", nullptr,
         "account 00B1 is already the account of client"},
        {"123456,Curta,tcp", nullptr, "3 fields where the header has 9"},
        {"123456,Modelo,tcp,abc,,,h,,", nullptr,
         "model: a model code of the catalogue expected, not \"abc\""},
        {"123456,Porta,tcp,65,,,h,porta,", nullptr, "O número da porta deve ser entre 1 e 65535"},
        {"123456,Conta A,account,65,00A1,127.0.0.1,,,", nullptr, "account: up to four hexadecimal digits"},
        {"12345,Senha curta,tcp,65,,,h,,", nullptr, "Nova senha necessita de 6 dígitos"},
        {"12345a,Senha letra,tcp,65,,,h,,", nullptr, "password: digits expected"},
        {"123456,Sem conta,account,65,,127.0.0.1,,,", nullptr,
         "Informe telefone, endereço IP ou conta para conexão com a central"},
        {"123456,Mac,cloud,65,,,,,AA:BB", nullptr, "Informe MAC corretamente"},
        {"123456,Link,wifi,65,,,,,", nullptr, "link: tcp, account, cloud, serial or modem expected"},
        {"123456,,tcp,65,,,h,,", nullptr, "description is required"},
        // Longer than the description column: the whole row is rolled back,
        // the receiver it would have created too.
        {"654321,Descrição com mais de quarenta caracteres.,account,65,00C1,rx.rollback,,,", nullptr,
         "Não foi possível salvar informações da central"},
        {"123456,\"fim\"x,tcp,65,,,h,,", nullptr, "text after a closing quote"},
        {"123456,\"aberto,tcp,65,,,h,,", nullptr, "a quote is not closed"},
    };
    QByteArray text = header;
    QList<int> lines;
    int line = 2;
    for (const ImportRow& row : rows) {
        lines.append(line);
        text += QByteArray(row.text) + '\n';
        line += QByteArray(row.text).count('\n') + 1;
    }
    // Exit 1 because some rows were stored and some refused.
    const VxpRun run = vxp({"import", csvFile(text)});
    EXPECT_EQ(run.exitCode, 1);

    int stored = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ImportRow& row = rows[i];
        // The "line N: " prefix ties each report to the line its record starts on.
        const QString prefix = QStringLiteral("line %1: ").arg(lines[qsizetype(i)]);
        if (row.stored) {
            ++stored;
            const QString description = QString::fromUtf8(row.stored);
            // Stored exactly once, verbatim: the newline, the doubled quotes and the injection
            // text included.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORXCLIENTE WHERE ORX_DESCRICAO = ?"),
                             {description})
                          .toInt(),
                      1)
                << row.text;
            const int code =
                scalar(QStringLiteral("SELECT ORX_CODIGO FROM ORXCLIENTE WHERE ORX_DESCRICAO = ?"),
                       {description})
                    .toInt();
            // Each stored row is reported on stdout as "line N: client CODE", and never on stderr.
            EXPECT_TRUE(run.out.contains(prefix + QStringLiteral("client %1\n").arg(code))) << row.text;
            EXPECT_FALSE(run.err.contains(prefix)) << row.text;
        } else {
            // Each refusal is reported on stderr as "vxp: line N: reason", and never on stdout.
            EXPECT_TRUE(run.err.contains(QStringLiteral("vxp: ") + prefix + QString::fromUtf8(row.reason)))
                << row.text << "\n"
                << run.err.toStdString();
            EXPECT_FALSE(run.out.contains(prefix)) << row.text;
        }
    }
    // Every good row and only those were stored.
    EXPECT_EQ(clientCount(), stored);
    // The long-description row was rolled back whole, the receiver it would have created included.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM RECEPTORIP WHERE RIP_ENDERECO = 'rx.rollback'")).toInt(),
        0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORX_MODELO FROM ORXCLIENTE WHERE ORX_DESCRICAO = ?"),
                     {QStringLiteral("Loja \"Central\", bloco; 2")})
                  .toInt(),
              65);
    // One new-client event under the supervisor for each stored row.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO = 16 AND USUARIO_USUCODIGO = ?"),
                     {supervisor_})
                  .toInt(),
              stored);
}

// Exit 0 when every row is stored, 2 when the file cannot be read or parsed as a whole.
TEST_F(DbClientCommand, import_exitStatusTellsAllStoredOrUnreadable) {
    const QString good = QStringLiteral("model,link,description,password\n65,modem,Fone,123456\n");
    // In the not-UTF-8 case the byte 0xE7 before "o" is not a valid UTF-8 sequence.
    const struct {
        const char* name;
        QByteArray text; // empty: no file at all
        int exitCode;
        const char* message;
    } cases[] = {
        {"every row stored", good.toUtf8(), 0, "1 stored, 0 refused"},
        {"no such file", {}, 2, "cannot read"},
        {"unknown column", "model,link,descricao,password\n65,tcp,X,123456\n", 2,
         "unknown column \"descricao\""},
        {"not UTF-8", "model,link,description,password\n65,tcp,Pre\xE7o,123456\n", 2, "is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        // The case with no text uses a path that is never written.
        const QString path =
            c.text.isEmpty() ? QDir(folderPath()).filePath(QStringLiteral("none.csv")) : csvFile(c.text);
        const VxpRun run = vxp({"import", path});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << run.err.toStdString();
    }
    // A device without an end cannot be read as a file: refused, not read until memory runs out.
    const VxpRun endless = vxp({"import", "/dev/zero"});
    EXPECT_EQ(endless.exitCode, 2) << endless.err.toStdString();
    EXPECT_TRUE(endless.err.contains(QStringLiteral("/dev/zero"))) << endless.err.toStdString();
    // Only the one good row of the first case was stored.
    EXPECT_EQ(clientCount(), 1);
}

// Whatever the terminal has written so far, without waiting.
QByteArray pendingOutput(int master) {
    QByteArray got;
    char buffer[256];
    // poll with a zero timeout returns at once, so this reads only what is already waiting and
    // stops when nothing is ready or read fails.
    for (pollfd p{master, POLLIN, 0}; ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, n);
    }
    return got;
}

TEST_F(DbClientCommand, passwordAskedOnTheTerminal_isNotEchoed) {
    // A pseudo-terminal pair; grantpt and unlockpt are required before the slave named by ptsname
    // can be opened.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VXP_HOME"), folderPath());
    environment.remove(QStringLiteral("VXP_PASSWORD"));
    data().disconnect();
    QProcess process;
    process.setProcessEnvironment(environment);
    // The child's stdin becomes the terminal, so it asks for the password there; stdout and stderr
    // stay pipes read by QProcess.
    process.setChildProcessModifier([slave] { ::dup2(slave, STDIN_FILENO); });
    // The prompt is written to standard error.
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(VXP_BINARY_DIR "/bin/vxp"),
                  {"db", "client", "list", "--format", "csv", "--db", databasePath(), "--user", "silvia"});
    QByteArray err;
    // Reads until the prompt appears, giving up when 30 s pass with nothing new.
    while (!err.contains("Password of silvia: ") && process.waitForReadyRead(30'000))
        err += process.readAllStandardError();
    ASSERT_TRUE(err.contains("Password of silvia: ")) << err.toStdString();
    const QByteArray typed = QByteArray(kSupervisorPassword) + '\n';
    // Bytes written to the master arrive as typed input on the child's terminal.
    ASSERT_EQ(::write(master, typed.constData(), size_t(typed.size())), typed.size());
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("id,description,")) << err.toStdString();
    // Anything the terminal echoed would be readable on the master; the password must not be.
    EXPECT_FALSE(pendingOutput(master).contains(kSupervisorPassword));
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    // After the program ends the terminal has echo again.
    EXPECT_TRUE(after.c_lflag & ECHO) << "the echo is put back";
    ::close(slave);
    ::close(master);
    EXPECT_TRUE(data().conecta().connected);
}

} // namespace
} // namespace vxp::db
