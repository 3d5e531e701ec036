/*
 * Checks how command lines are joined and parsed, and how the main window acts on a command line
 * at start or when one is handed over. joinCommandLine puts a semicolon after every argument, and
 * parseCommandLine splits that string back into items, skipping the program path. The
 * parameterised cases compare each parsed field and the ordered list of problems. The window tests
 * run over the MainWindowTest fixture with a simulated panel process. They judge the outcome by
 * row counts in ORXCLIENTE and ACESSOCLI, by history rows, and by messages told to the operator.
 */
#include "shell/command_line.h"

#include "../catalog/scoped_program_folder.h"
#include "database_fixture.h"
#include "db/operator_login.h"
#include "main_window_fixture.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vxp::shell {
namespace {

// The last argument is followed by a semicolon as well, so three arguments give three semicolons.
TEST(JoinCommandLine, everyArgument_isFollowedBySemicolon) {
    EXPECT_EQ(joinCommandLine({QStringLiteral("/opt/vx/vxprogrammer"), QStringLiteral("CONTA=1A2B"),
                               QStringLiteral("BAIXAR=1")}),
              QStringLiteral("/opt/vx/vxprogrammer;CONTA=1A2B;BAIXAR=1;"));
}

struct Case {
    const char* name = "";
    const char* joined = "";
    // An absent account is std::nullopt. The cases show that a blank value and FFFF both end up
    // here.
    std::optional<quint16> account = std::nullopt;
    const char* accountPassword = "";
    bool autoDownload = false;
    catalog::ModelCode model = 0;
    const char* host = "127.0.0.1";
    quint16 port = 9010;
    bool clearInUse = false;
    QStringList problems = {};
};

// home_ is declared before scoped_, and members are built in declaration order. So the temporary
// directory exists before it becomes the program folder for each parameter.
class ParseCommandLine : public ::testing::TestWithParam<Case> {
  protected:
    QTemporaryDir home_;
    catalog::ScopedProgramFolder scoped_{home_.path()};
};

TEST_P(ParseCommandLine, items_areReadAsGiven) {
    const Case& c = GetParam();
    const CommandLineItems items = parseCommandLine(QString::fromUtf8(c.joined));
    EXPECT_EQ(items.account, c.account);
    EXPECT_EQ(items.accountPassword, QString::fromUtf8(c.accountPassword));
    EXPECT_EQ(items.autoDownload, c.autoDownload);
    EXPECT_EQ(items.model, c.model);
    EXPECT_EQ(items.receiverHost, QString::fromUtf8(c.host));
    EXPECT_EQ(items.receiverPort, c.port);
    EXPECT_EQ(items.clearInUse, c.clearInUse);
    // Both sides become std::string vectors compared in order, so a missing, extra or reordered
    // problem fails. Each parsed problem first passes through db::sourceTexts so it can meet the
    // Portuguese texts of the cases.
    std::vector<std::string> problems, expected;
    for (const QString& problem : items.problems)
        problems.push_back(db::sourceTexts(problem).toStdString());
    for (const QString& problem : c.problems)
        expected.push_back(problem.toStdString());
    EXPECT_EQ(problems, expected);
}

// Each problem is one of these prefixes followed by the rejected value as written, untrimmed. For
// example, blankHost expects the prefix plus two blanks.
const QString kBadAccount = QStringLiteral("Conta inválida na linha de comando: ");
const QString kBadModel = QStringLiteral("Modelo inválido na linha de comando: ");
const QString kBadPort = QStringLiteral("Porta do receptor IP inválida na linha de comando: ");
const QString kBadHost = QStringLiteral("Endereço do receptor IP inválido na linha de comando: ");

// The case names become test names through the lambda, so they must be unique. Item names match in
// any case, and blanks around values are trimmed. CONTA and MODELO are read as hex, so 1a2b gives
// 0x1A2B and 41 gives 0x41. Only an item exactly reading ACESSO in first place sets clearInUse,
// and the first piece is always the program path. A later CONTA wins, and FFFF then clears it.
// Five digits, a non-hex digit or 0000 are rejected. Every bad MODELO, RIP_PT or RIP_IP adds its
// own problem, in order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    ::testing::Values(
        Case{.name = "programOnly", .joined = "/opt/vx/vxprogrammer;"},
        Case{.name = "receiverStart",
             .joined = "/opt/vx/vxprogrammer;ACESSO;CONTA=1a2b;SENHACNT=123456;BAIXAR=1;MODELO=41;"
                       "RIP_IP=10.0.0.5;RIP_PT=9020;",
             .account = 0x1A2B,
             .accountPassword = "123456",
             .autoDownload = true,
             .model = 0x41,
             .host = "10.0.0.5",
             .port = 9020,
             .clearInUse = true},
        Case{.name = "namesWithoutCaseAndLeadingBlanks",
             .joined = "p;  conta= 00FF ;  baixar=1;Modelo=25;rip_ip= host.lan ;",
             .account = 0x00FF,
             .autoDownload = true,
             .model = 0x25,
             .host = "host.lan"},
        Case{.name = "accessOnlyAsFirstArgument", .joined = "p;CONTA=1;ACESSO;", .account = 1},
        Case{.name = "accessTrimmedAnyCase", .joined = "p; acesso ;", .clearInUse = true},
        Case{.name = "programPathIsNeverAnItem", .joined = "CONTA=12;"},
        Case{.name = "downloadOnlyWhenExact", .joined = "p;BAIXAR=1 ;BAIXAR=2;CONTA=5;", .account = 5},
        Case{.name = "lastAccountCounts", .joined = "p;CONTA=5;CONTA=7;", .account = 7},
        Case{.name = "accountFFFFMeansNone", .joined = "p;CONTA=5;CONTA=FFFF;"},
        Case{.name = "blankAccountIsNone", .joined = "p;CONTA= ;"},
        Case{.name = "unknownItemsIgnored", .joined = "p;FOO=1;BAIXAR;CONTA=9;", .account = 9},
        Case{.name = "accountTooLong",
             .joined = "p;CONTA=11A2B;",
             .problems = {kBadAccount + QStringLiteral("11A2B")}},
        Case{.name = "accountNotHex",
             .joined = "p;CONTA=12G4;",
             .problems = {kBadAccount + QStringLiteral("12G4")}},
        Case{.name = "accountZeroNamesNoClient",
             .joined = "p;CONTA=0000;",
             .problems = {kBadAccount + QStringLiteral("0000")}},
        Case{.name = "modelUnknownOrNotHex",
             .joined = "p;CONTA=5;MODELO=FE;MODELO=zz;",
             .account = 5,
             .problems = {kBadModel + QStringLiteral("FE"), kBadModel + QStringLiteral("zz")}},
        Case{.name = "portOutOfRangeOrNotANumber",
             .joined = "p;RIP_PT=70000;RIP_PT=0;RIP_PT=x1;",
             .problems = {kBadPort + QStringLiteral("70000"), kBadPort + QStringLiteral("0"),
                          kBadPort + QStringLiteral("x1")}},
        Case{.name = "blankHost", .joined = "p;RIP_IP=  ;", .problems = {kBadHost + QStringLiteral("  ")}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// USUARIO matches in lower case too. A value keeps every later '=' and blank, so "SENHA=a=b c"
// gives "a=b c".
TEST(ParseCommandLineLogin, userAndPassword_keptVerbatim) {
    const CommandLineItems items = parseCommandLine(QStringLiteral("p;usuario=Ana;SENHA=a=b c;"));
    EXPECT_EQ(items.user, QStringLiteral("Ana"));
    EXPECT_EQ(items.password, QStringLiteral("a=b c"));
    // Without a USUARIO item the user is empty, which tests false.
    EXPECT_FALSE(parseCommandLine(QStringLiteral("p;CONTA=1;")).user);
}

// A second start may hand its command line over while the running copy is
// closing (it waits there for the panel to hang up): the closing window opens
// no client, creates none and shows no connection dialog.
class CommandLineHandOver : public window_test::MainWindowTest {};

TEST_F(CommandLineHandOver, arrivingWhileTheWindowCloses_opensNoClient) {
    constexpr int kHandOverBoundMs = 1000; // far beyond the hand-over timer's 10 ms
    window_test::PanelSimProcess sim(panelOptions());
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    // The client reaches the simulator through its real port, so the window can connect before it
    // is closed.
    const int client = addPanelClient(sim.port(), false);
    // The window closes its own connection; the test reads on through its own.
    db::DataModule windowData{catalog::SettingsFile{folderPath()}};
    auto window = connectedWindow(client, &windowData);
    ASSERT_TRUE(window->connected());
    // Only messages told after this point count as a sign that the handed-over client was opened.
    const qsizetype toldBefore = told_.size();

    // Every 20 ms, the timer rejects any connection dialog that has become modal and records that
    // one was shown. Otherwise such a dialog would block the wait below.
    bool connectionDialogShown = false;
    QTimer dismiss;
    dismiss.setInterval(20);
    QObject::connect(&dismiss, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<app::TFormConexao*>(QApplication::activeModalWidget())) {
            connectionDialogShown = true;
            dialog->reject();
        }
    });
    dismiss.start();
    // The hand-over is queued with zero delay. It is therefore delivered from the event loop once
    // close(), called next, has begun, rather than before it.
    QTimer::singleShot(0, window.get(),
                       [&] { window->receiveCommandLine(QStringLiteral("vxprogrammer;CONTA=1A2B;")); });
    window->close();
    // Any of three signs means the handed-over line took effect: a connection dialog, a new told
    // message, or a change in the number of ORXCLIENTE rows from the one client added above.
    const auto handedOverClientOpened = [&] {
        return connectionDialogShown || told_.size() > toldBefore ||
               count(QStringLiteral("SELECT COUNT(*) FROM ORXCLIENTE")) != 1;
    };
    // waitFor must time out: none of the signs may appear during the whole second.
    EXPECT_FALSE(window_test::waitFor(handedOverClientOpened, kHandOverBoundMs)) << toldTexts();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ACESSOCLI")), 0);
}

// BAIXAR=1 with an account: the client is opened, connected through the
// receiver and its configuration downloaded and stored without a further click.
TEST_F(CommandLineHandOver, downloadItem_downloadsOnceConnectedByTheAccount) {
    // The receiver simulator answers for account 1A2B, so the handed-over CONTA must reach it for
    // the download to happen.
    window_test::PanelSimProcess receiver({"receiver", "--account", "1A2B", "--model", "65", "--firmware",
                                           "80", "--password", window_test::kPanelPassword});
    ASSERT_NE(receiver.port(), 0) << receiver.startError().toStdString();
    // The window starts logged in as SUPER with no client open (0). The handed-over line alone
    // must open the client.
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), 0);

    // No RIP_IP is given, so the receiver is sought at the parsed default host on the simulator's
    // port.
    window->receiveCommandLine(
        QStringLiteral("vxprogrammer;CONTA=1A2B;SENHACNT=%1;BAIXAR=1;MODELO=41;RIP_PT=%2;")
            .arg(QString::fromLatin1(window_test::kPanelPassword))
            .arg(receiver.port()));
    // A single history row of event 66 marks the finished download. The client is looked up
    // afterwards by its account.
    ASSERT_TRUE(window_test::waitFor([&] { return historyRows(66) == 1; })) << toldTexts();
    const auto opened = db::findClientByAccount(data(), 0x1A2B);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(window->openClient(), opened->code);
    EXPECT_EQ(versions(opened->code), 2); // the model's defaults, then the download
    window->close();
}

// ACESSO as the first argument empties the in-use registry once the database
// is open; anywhere else it is no item and the registry is kept.
class CommandLineStart : public window_test::MainWindowTest {
  protected:
    // The client is registered as in use by SUPER before the window starts. The row count left
    // after the window closes shows whether the start emptied the registry.
    int inUseRowsAfterStartWith(const QString& commandLine) {
        const int client = addPanelClient(9009, false);
        const auto super = db::confirmaLoginSenha(data(), QStringLiteral("SUPER"), QStringLiteral("senha1"));
        EXPECT_TRUE(super.has_value());
        // If the login failed, code 0 is used so the helper still runs. The failed expectation
        // above already marks the test.
        EXPECT_TRUE(db::registerInUse(data(), super ? super->code : 0, client));
        db::DataModule windowData{catalog::SettingsFile{folderPath()}};
        auto window = startWindow(commandLine, 0, &windowData);
        window->close();
        return count(QStringLiteral("SELECT COUNT(*) FROM ACESSOCLI"));
    }
};

TEST_F(CommandLineStart, accessFirst_emptiesTheInUseRegistry) {
    // Blanks and lower case around the first ACESSO still count.
    EXPECT_EQ(inUseRowsAfterStartWith(QStringLiteral("vxprogrammer; acesso ;USUARIO=SUPER;SENHA=senha1;")),
              0);
}

TEST_F(CommandLineStart, accessNotFirst_keepsTheInUseRegistry) {
    // Here ACESSO comes last, so the one registered row must survive the start.
    EXPECT_EQ(inUseRowsAfterStartWith(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;ACESSO;")), 1);
}

// A handed-over command line never logs anybody in: its USUARIO= and SENHA=
// change nothing, while its missing CONTA= still closes the open client.
TEST_F(CommandLineStart, handedOverUser_changesNotTheOperator) {
    const int client = addPanelClient(9009, false);
    db::DataModule windowData{catalog::SettingsFile{folderPath()}};
    auto window =
        startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client, &windowData);
    // Selecting the client passed to startWindow opens it in the editor.
    window->btnSelClienteClick();
    ASSERT_EQ(window->openClient(), client);

    // This line has no CONTA, so the open client must close. Its USUARIO=OPER must leave SUPER as
    // the operator.
    window->receiveCommandLine(QStringLiteral("vxprogrammer;USUARIO=OPER;SENHA=senha1;"));
    ASSERT_TRUE(window_test::waitFor([&] { return window->openClient() == 0; }));
    EXPECT_EQ(windowData.currentOperator().name, QStringLiteral("SUPER"));
    EXPECT_EQ(historyRows(1), 1); // the one Login of the start
    window->close();
}

} // namespace
} // namespace vxp::shell
