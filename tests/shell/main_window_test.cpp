// The real main window against a real embedded database and a simulator
// process: log in, select a client, connect, download, edit, send one page,
// close; an Operador's view; a handed-over command line that opens an account.
#include "main_window_fixture.h"

namespace vxp::shell {
namespace {

using namespace window_test;
// Drives the main window end to end against a panel simulator, a receiver or modem simulator and
// the fixture's database, checking the screen, the database rows and the simulator's counters
// after each step. Most tests share one order: start the window with a login command line, select
// the client, arm the connection dialog handler, connect, act, then close the client or the
// window. Simulator counters are read only after stop(), once the session has hung up. This first
// test connects, downloads everything, changes one zone, uploads only the Zonas page, and checks
// that the written addresses are exactly that page's ranges.
TEST_F(MainWindowTest, supervisorConnectsDownloadsSendsZonesPageAndCloses) {
    PanelSimProcess sim(panelOptions());
    // Port zero means the simulator never started, and its start error is printed instead.
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false);
    const int storedVersions = versions(client);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);

    window->btnSelClienteClick();
    // openClient() returns the open client's code, with 0 meaning no client is open.
    ASSERT_EQ(window->openClient(), client);
    ASSERT_NE(editorOf(*window), nullptr);
    // Opening the client marks it in use in the database, and closing it clears that mark again.
    EXPECT_EQ(inUseRows(client), 1) << toldTexts();
    EXPECT_TRUE(pagesOf(*window).isVisible());

    // The handler is armed before btnConectarClick so it is ready for the connection dialog that
    // the click brings up.
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(window->connected()) << toldTexts();
    // Each step below is tied to exactly one new history row of its own kind, so a repeated or
    // missing log entry fails the test.
    EXPECT_EQ(historyRows(48), 1);
    EXPECT_EQ(pagesOf(*window).currentIndex(), pagesOf(*window).indexOf(pageOf(*window, "onlinePage")));
    EXPECT_TRUE(action(*window, "downloadAction").isEnabled());

    // The direction must be set before the transfer action is triggered, because the same actions
    // serve both download and upload.
    window->prepareTransferMenu(TransferDirection::Download);
    action(*window, "transferAllAction").trigger();
    EXPECT_EQ(historyRows(66), 1);
    // A full download stores one more configuration version for the client.
    EXPECT_EQ(versions(client), storedVersions + 1);

    // A supervisor has no password page: the panel's (empty) passwords pass
    // through unchecked. Zone 1 becomes another type; only the "Zonas" page
    // goes to the panel.
    editor::TFrameProgramacao& editor = *editorOf(*window);
    EXPECT_EQ(editor.passwordsPage(), nullptr);
    editor.pager().setCurrentWidget(&editor.zonesPage());
    editor::ZoneTableModel& zones = editor.zonesPage().grid();
    // The value written depends on zone 1's current type, so setData always makes a real change
    // that the upload and the stored version can reflect.
    const bool timed = zones.shownRow(1).type == editor::ZoneType::Timed;
    ASSERT_TRUE(zones.setData(zones.index(0, kTypeColumn), timed ? 0 : 1, Qt::EditRole));
    window->prepareTransferMenu(TransferDirection::Upload);
    // transferPageAction sends only the editor's current page, which is why the Zonas page was
    // brought to the front first.
    action(*window, "transferPageAction").trigger();
    EXPECT_EQ(historyRows(64), 1);
    EXPECT_EQ(versions(client), storedVersions + 2); // the changed zone stored as a version

    // A second click on the same button closes the open client instead of choosing one.
    window->btnSelClienteClick();
    EXPECT_EQ(window->openClient(), 0);
    EXPECT_EQ(inUseRows(client), 0);
    // Hung up: the closed client's online frame goes with its session.
    EXPECT_TRUE(waitFor([&] { return onlineFrameOf(*window) == nullptr; }));

    const e2e::SimReport report = sim.stop();
    // The written ranges must equal this list exactly, so any write outside the Zonas page's
    // addresses fails the test.
    const std::vector<AddressRange> zonesPage{{256, 383}, {527, 534},   {554, 554},  {563, 563},
                                              {676, 676}, {8928, 8943}, {8948, 8955}};
    EXPECT_EQ(e2e::rangesOf(report.counters, "written"), zonesPage);
    EXPECT_GE(e2e::requestsOf(report.counters, "0x15"), 1); // hung up
}

// An operator login disables the management menu entries, hides every page tab until a connection
// is made, and leaves the download action off.
TEST_F(MainWindowTest, operadorSeesOnlyOnlineAndGetsNoAutomaticDownload) {
    PanelSimProcess sim(panelOptions());
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), true);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=OPER;SENHA=senha1;"), client);

    for (const char* text : {"&Histórico", "&Clientes", "S&upervisão", "&Usuários"})
        EXPECT_FALSE(fileAction(*window, QString::fromUtf8(text))->isEnabled()) << text;
    window->btnSelClienteClick();
    ASSERT_EQ(window->openClient(), client);
    QTabWidget& pages = pagesOf(*window);
    for (int i = 0; i < pages.count(); ++i)
        EXPECT_FALSE(pages.isTabVisible(i)) << i;

    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(window->connected());
    EXPECT_TRUE(pages.isTabVisible(pages.indexOf(pageOf(*window, "onlinePage"))));
    EXPECT_FALSE(action(*window, "downloadAction").isEnabled());
    // No history row of the download kind was written, so no automatic download ran on connect.
    EXPECT_EQ(historyRows(66), 0);

    window->close();
    const e2e::SimReport report = sim.stop();
    // The simulator saw no reads at all, which proves no download happened, not even one started
    // and then dropped.
    EXPECT_EQ(e2e::rangesOf(report.counters, "read"), std::vector<AddressRange>{});
}

// The window reaches the panel through a serial cable set in the modem configuration, and the COM3
// entry in the settings file points at the simulator's terminal.
TEST_F(MainWindowTest, serialCableOfTheModemSettingsConnects) {
    PanelSimProcess sim(PanelSimProcess::OnTerminal{}, QStringList{"serial"} + panelOptions());
    ASSERT_FALSE(sim.device().isEmpty()) << sim.startError().toStdString();
    // The port given here goes unused, because the connection is made over the serial device.
    const int client = addPanelClient(9009, false);
    ASSERT_TRUE(
        exec(QStringLiteral("UPDATE MDMCONFIG SET MDM_HABSERIAL = 1, MDM_PRTSERIAL = 3, MDM_DURACAO = 2")));
    ASSERT_TRUE(
        exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_LASTCONN = 5 WHERE ORX_CODIGO = ?"), {client}));
    ASSERT_TRUE(catalog::SettingsFile(folderPath())
                    .writeString(QStringLiteral("SERIAL"), QStringLiteral("COM3"), sim.device()));
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(window->connected()) << toldTexts();
    // The dialog's chosen kind shows that the serial route was used rather than the client's
    // network address.
    EXPECT_EQ(part<app::TFormConexao>(*window, "connectionDialog").chosenKind(), link::LinkKind::SerialCable);
    window->close();
}

// An enabled modem on port 4, whose COM4 name maps to the simulator's device, is initialised right
// after login without any user action.
TEST_F(MainWindowTest, enabledModemIsInitialisedAtLogin) {
    PanelSimProcess modem(PanelSimProcess::OnTerminal{}, QStringList{"modem"} + panelOptions());
    ASSERT_FALSE(modem.device().isEmpty()) << modem.startError().toStdString();
    ASSERT_TRUE(exec(QStringLiteral("UPDATE MDMCONFIG SET MDM_HABILITADO = 1, MDM_PORTA = 4")));
    ASSERT_TRUE(catalog::SettingsFile(folderPath())
                    .writeString(QStringLiteral("SERIAL"), QStringLiteral("COM4"), modem.device()));
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), 0);
    EXPECT_TRUE(waitFor([&] {
        // The status panel reaches this text only once the modem answers its initialisation, which
        // is why the test waits for it.
        return part<QLabel>(*window, "statusPanel2").text().contains(QStringLiteral("Iniciado"));
    })) << part<QLabel>(*window, "statusPanel2").text().toStdString()
        << toldTexts();
    window->close();
}

// Enabling the modem in the communication settings initialises it at once.
TEST_F(MainWindowTest, modemEnabledInTheCommunicationSettingsIsInitialised) {
    PanelSimProcess modem(PanelSimProcess::OnTerminal{}, QStringList{"modem"} + panelOptions());
    ASSERT_FALSE(modem.device().isEmpty()) << modem.startError().toStdString();
    ASSERT_TRUE(catalog::SettingsFile(folderPath())
                    .writeString(QStringLiteral("SERIAL"), QStringLiteral("COM4"), modem.device()));
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), 0);
    // With the modem still disabled, the status panel reports that before the dialog runs.
    EXPECT_TRUE(part<QLabel>(*window, "statusPanel2").text().contains(QStringLiteral("Desabilitado")));
    ASSERT_TRUE(action(*window, "communicationSettingsAction").isEnabled());

    // The handler is armed before the action is triggered, because the settings dialog is modal
    // and the trigger returns only after it closes.
    whenModal<app::TFormConfig>([](app::TFormConfig& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("modemEnabled"))->setChecked(true);
        auto* port = dialog.findChild<QComboBox*>(QStringLiteral("modemPort"));
        port->setCurrentIndex(port->findText(QStringLiteral("COM4")));
        click(dialog, "ok");
    });
    action(*window, "communicationSettingsAction").trigger();
    EXPECT_TRUE(waitFor([&] {
        return part<QLabel>(*window, "statusPanel2").text().contains(QStringLiteral("Iniciado"));
    })) << part<QLabel>(*window, "statusPanel2").text().toStdString()
        << toldTexts();
    window->close();
}

// The panel simulator calls back after a 2000 ms delay, and the window answers the incoming call
// and monitors that session.
TEST_F(MainWindowTest, panelThatCallsBackIsAnsweredAndMonitored) {
    PanelSimProcess modem(PanelSimProcess::OnTerminal{},
                          QStringList{"modem", "--call-back-delay-ms", "2000"} + panelOptions());
    ASSERT_FALSE(modem.device().isEmpty()) << modem.startError().toStdString();
    const int client = addModemClient(modem.device());
    ASSERT_FALSE(HasFailure());
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    // The dialled panel says it will call back and hangs up; when it rings, the
    // modem answers and the session it brings is monitored like any other.
    clickConnectWhenShown();
    window->btnConectarClick();
    // The timeout is raised to 30000 ms to cover the dial, the hang-up, the callback delay and the
    // answer.
    ASSERT_TRUE(waitFor([&] { return window->connected(); }, 30000)) << toldTexts();
    EXPECT_EQ(historyRows(48), 1);
    window->close();
}

// Closing the window while connected must finish quickly, free the client, disconnect the window's
// own database connection and leave a history row.
TEST_F(MainWindowTest, closingWhileConnectedHangsUpReleasesTheClientAndLogsOut) {
    PanelSimProcess sim(panelOptions());
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false);
    // The window gets its own DataModule so the test can check afterwards that closing the window
    // disconnected it.
    db::DataModule windowData{catalog::SettingsFile{folderPath()}};
    auto window =
        startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client, &windowData);
    window->btnSelClienteClick();
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(window->connected());

    QElapsedTimer closing;
    closing.start();
    window->close();
    // Closing must not wait out any long timeout, and 2500 ms is the limit.
    EXPECT_LT(closing.elapsed(), 2500);
    EXPECT_FALSE(windowData.isConnected());
    EXPECT_EQ(inUseRows(client), 0);
    EXPECT_EQ(historyRows(2), 1);
    const e2e::SimReport report = sim.stop();
    // The panel saw at least one hang-up request before the simulator stopped.
    EXPECT_GE(e2e::requestsOf(report.counters, "0x15"), 1);
}

// A command line handed over from a second start carries an account, a password, a model and a
// receiver port, and it creates and connects a new client for that account.
TEST_F(MainWindowTest, handedOverAccountOpensANewClientThroughTheReceiver) {
    PanelSimProcess receiver(
        {"receiver", "--account", "1A2B", "--model", "65", "--firmware", "80", "--password", kPanelPassword});
    ASSERT_NE(receiver.port(), 0) << receiver.startError().toStdString();
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), 0);

    window->receiveCommandLine(QStringLiteral("vxprogrammer;CONTA=1A2B;SENHACNT=%1;MODELO=41;RIP_PT=%2;")
                                   .arg(QString::fromLatin1(kPanelPassword))
                                   .arg(receiver.port()));
    ASSERT_TRUE(waitFor([&] { return window->connected(); }));
    // The account text 1A2B is looked up as the number 0x1A2B.
    const auto opened = db::findClientByAccount(data(), 0x1A2B);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(window->openClient(), opened->code);
    // The new client is named after its account text.
    EXPECT_EQ(opened->customer, QStringLiteral("1A2B"));
    EXPECT_EQ(part<app::TFormConexao>(*window, "connectionDialog").chosenKind(),
              link::LinkKind::ReceiverAccount);
    // The new client started with the default configuration and names of model 0x41.
    EXPECT_EQ(versions(opened->code), 1);
    // The new client got exactly one stored message set.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MESSAGEORX WHERE ORXCLIENTE_ORXCODIGO = ?"),
                    {opened->code}),
              1);

    // The same account again opens the same client.
    window->receiveCommandLine(QStringLiteral("vxprogrammer;CONTA=1a2b;SENHACNT=%1;RIP_PT=%2;")
                                   .arg(QString::fromLatin1(kPanelPassword))
                                   .arg(receiver.port()));
    ASSERT_TRUE(waitFor([&] { return window->openClient() == opened->code && window->connected(); }));
    // This test adds no client itself, so a single row shows that the second command line reused
    // the client instead of creating another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ORXCLIENTE")), 1);
    window->close();
}

// A second start's command line that comes during a download closes the
// client only once the connection dialog is done: the download lands in the
// client it was started for.
TEST_F(MainWindowTest, handedOverCommandLineWaitsForTheTransferOnScreen) {
    PanelSimProcess sim(panelOptions() + QStringList{"--rtt-ms", "20"}); // a download of about a second
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false);
    const int storedVersions = versions(client);
    auto window = connectedWindow(client);
    ASSERT_TRUE(window->connected());

    // The handler runs while the transfer's connection dialog is modal, so the bare command line
    // arrives in the middle of the download.
    whenModal<app::TFormConexao>(
        [&](app::TFormConexao&) { window->receiveCommandLine(QStringLiteral("vxprogrammer;")); });
    window->prepareTransferMenu(TransferDirection::Download);
    action(*window, "transferAllAction").trigger();
    EXPECT_EQ(historyRows(66), 1) << toldTexts();
    // The download still stores its version in the original client even though a new command line
    // came in during it.
    EXPECT_EQ(versions(client), storedVersions + 1);

    // The bare command line then closes the client once the transfer has finished.
    ASSERT_TRUE(waitFor([&] { return window->openClient() == 0; }));
    EXPECT_EQ(inUseRows(client), 0);
    EXPECT_TRUE(waitFor([&] { return onlineFrameOf(*window) == nullptr; })); // hung up, then dropped
    window->close();
}

// A wrong password on the command line makes start-up fail with a final message, and the window
// never counts as started.
TEST_F(MainWindowTest, wrongCommandLinePasswordEndsTheStartUp) {
    ShellDialogs dialogs{};
    // The login dialog is stubbed to succeed, so the failure comes only from the command line's
    // credentials.
    dialogs.login = [](QWidget*) { return true; };
    TFormMain window(data(), QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=errada;"), recordingBoxes(),
                     dialogs);
    bool failed = false;
    QObject::connect(&window, &TFormMain::startUpFailed, [&] { failed = true; });
    window.show();
    window.startUp();
    // startUpFailed is emitted asynchronously, so the test waits for it rather than checking right
    // after startUp().
    ASSERT_TRUE(waitFor([&] { return failed; }));
    ASSERT_FALSE(told_.isEmpty());
    EXPECT_EQ(told_.last().text,
              QStringLiteral("Parâmetros de acesso incorretos. O programa será encerrado."));
    EXPECT_FALSE(window.startedUp());
}

// A local database setting pointing at an empty folder ends start-up, and the server configuration
// dialog is never offered.
TEST_F(MainWindowTest, missingLocalDatabaseEndsTheStartUpWithoutTheServerDialog) {
    QTemporaryDir empty;
    ASSERT_TRUE(catalog::SettingsFile(empty.path())
                    .writeString(QStringLiteral("BD"), QStringLiteral("Local"), QStringLiteral("1")));
    const catalog::ScopedProgramFolder emptyHome(empty.path());
    db::DataModule missing{catalog::SettingsFile{empty.path()}};
    ShellDialogs dialogs{};
    bool serverDialogShown = false;
    // The stub records whether the window tried to offer server configuration, and the test
    // expects that it never did.
    dialogs.configureServer = [&](QWidget*) { return serverDialogShown = true; };
    TFormMain window(missing, QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), recordingBoxes(),
                     dialogs);
    bool failed = false;
    QObject::connect(&window, &TFormMain::startUpFailed, [&] { failed = true; });
    window.show();
    window.startUp();
    ASSERT_TRUE(waitFor([&] { return failed; }));
    EXPECT_FALSE(serverDialogShown);
    ASSERT_FALSE(told_.isEmpty());
    EXPECT_EQ(told_.last().text, QStringLiteral("Base de dados não localizada. O programa será encerrado"));
}

// Without clients the operation toolbar is hidden, and the update check runs once after login.
TEST_F(MainWindowTest, withoutClientsTheOperationToolbarIsHiddenAndTheUpdateCheckFollowsTheLogin) {
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), 0);
    // updateChecks_ counts the update checks the window asks for, and exactly one is expected
    // after login.
    EXPECT_TRUE(waitFor([&] { return updateChecks_ == 1; }));
    for (const char* text : {"&Histórico", "&Clientes", "S&upervisão"})
        EXPECT_TRUE(fileAction(*window, QString::fromUtf8(text))->isEnabled()) << text;
    EXPECT_FALSE(fileAction(*window, QStringLiteral("&Usuários"))->isEnabled()); // Administrador only
    EXPECT_FALSE(part<QToolBar>(*window, "operationBar").isVisible());
    // Adding a client does not update the toolbar by itself, so atualizaPainelOperacao is called
    // to refresh it.
    addPanelClient(9009, false);
    window->atualizaPainelOperacao();
    EXPECT_TRUE(part<QToolBar>(*window, "operationBar").isVisible());
}

// The zone cell of the frame's grid and of the bypass dialog: eight zones a row.
QTableWidgetItem* zoneCell(QWidget& parent, const char* grid, int zone) {
    auto* table = parent.findChild<QTableWidget*>(QString::fromLatin1(grid));
    // Zones are numbered from 1, so zone 11 maps to row 1, column 2. A missing grid gives null,
    // which callers treat as not shown yet.
    return table ? table->item((zone - 1) / 8, (zone - 1) % 8) : nullptr;
}

// A simulator with zone 3 open shows that zone as black on the online page, then bypasses it
// through the dialog and arms partition A. The final panel state is read back with the vxp status
// tool.
TEST_F(MainWindowTest, onlinePageShowsTheOpenZoneThenBypassesItAndArmsPartitionA) {
    QTemporaryDir folder;
    // The live and memory files describe a panel whose zone 3 is open.
    const auto [live, memory] = liveAndPartitionedMemory(folder, "open = 3\n");
    ASSERT_FALSE(live.isEmpty() || memory.isEmpty());
    PanelSimProcess sim(panelOptions() + QStringList{"--live", live, "--memory", memory});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(window->connected());
    monitor::OnlineFrame& frame = *onlineFrameOf(*window);

    ASSERT_TRUE(waitFor([&] {
        const QTableWidgetItem* cell = zoneCell(frame, "GridZonas", 3);
        // A black background is how the grid shows an open zone, and it appears only after live
        // status has been polled.
        return cell && cell->background().color() == QColor(Qt::black);
    })) << "zone 3 never shown open";

    whenModal<QDialog>([](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grid"));
        ASSERT_NE(grid, nullptr);
        // The dialog waits for the panel's bypassed zones before it takes a choice.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled(); }, kWaitMs));
        // Row 0, column 2 is zone 3 in the eight-zones-a-row layout.
        emit grid->cellClicked(0, 2);
        click(dialog, "ok");
    });
    // The bypass dialog is modal, so its handler was armed before this click.
    frame.findChild<QPushButton*>(QStringLiteral("BtnAnulaZonas"))->click();
    ASSERT_TRUE(waitFor([&] { return historyRows(91) == 1; })) << toldTexts();

    frame.findChild<QCheckBox*>(QStringLiteral("cbParticaoA"))->setChecked(true);
    frame.findChild<QPushButton*>(QStringLiteral("BtnAtivaDesativa"))->click();
    ASSERT_TRUE(waitFor([&] { return historyRows(82) == 1; })) << toldTexts();

    window->btnSelClienteClick(); // closes the client: the session hangs up, its frame goes
    ASSERT_TRUE(waitFor([&] { return onlineFrameOf(*window) == nullptr; }));
    QProcess status;
    status.start(e2e::programPath("vxp"), {"status", "--model", "65", "--firmware", "80", "--password",
                                           kPanelPassword, "--port", QString::number(sim.port())});
    // The status tool is run against the same simulator port after the window has hung up, so it
    // reads the state the session left behind.
    ASSERT_TRUE(status.waitForFinished(kWaitMs));
    const QJsonObject panel = QJsonDocument::fromJson(status.readAllStandardOutput()).object();
    EXPECT_EQ(panel.value("armed").toArray(), QJsonArray({"A"}));
    EXPECT_EQ(panel.value("bypassed").toArray(), QJsonArray({3}));
}

// A client record with out-of-range model, port, firmware, address and password fields still
// opens, and the unknown model is reported to the user.
TEST_F(MainWindowTest, clientRecordWithNonsenseFieldsOpensWithoutACrash) {
    const int client = addPanelClient(9009, false);
    ASSERT_TRUE(
        exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_MODELO = 200, ORX_LASTCONN = 99, ORX_CONNPORT = -5, "
                            "ORX_VFIRMWARE = 999, ORX_MAC = 'ZZ:;', ORX_CONNSENHA = 'not protected', "
                            "ORX_CONNIP1 = 300 WHERE ORX_CODIGO = ?"),
             {client}));
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    EXPECT_EQ(window->openClient(), client);
    ASSERT_FALSE(told_.isEmpty());
    EXPECT_TRUE(told_.last().text.contains(QStringLiteral("Modelo de central desconhecido")));
    // The message ends with the stored model number, so it shows the raw value it rejected.
    EXPECT_TRUE(told_.last().text.endsWith(QStringLiteral(": 200")));
    window->btnSelClienteClick();
    // The client can be closed normally after the warning.
    EXPECT_EQ(window->openClient(), 0);
}

} // namespace
} // namespace vxp::shell
