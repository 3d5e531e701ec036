#include "shell/main_window.h"
#include "shell/labelled_text.h"

#include "app/about/about_dialog.h"
#include "app/clients/client_list_dialog.h"
#include "app/history/history_dialog.h"
#include "app/link_dialogs/communication_settings_dialog.h"
#include "app/link_dialogs/connection_dialog.h"
#include "app/link_dialogs/finder_dialog.h"
#include "app/link_dialogs/supervision_dialog.h"
#include "app/operators/operator_list_dialog.h"
#include "app/operators/rights_check.h"
#include "catalog/language.h"
#include "catalog/program_folder.h"
#include "catalog/settings_file.h"
#include "db/data_module.h"
#include "db/database_file_copy.h"
#include "db/history.h"
#include "db/in_use_registry.h"
#include "devices/devices_frame.h"
#include "editor/core/working_copy.h"
#include "editor/frame/programming_frame.h"
#include "events/events_frame.h"
#include "monitor/online_frame.h"
#include "names/default_installation.h"
#include "names/names_frame.h"
#include "shell/fleet_window.h"
#include "shell/modem_status.h"
#include "shell/run_marker.h"
#include "shell/start_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace vxp::shell {

namespace {
constexpr int kConnectionTimerMs = 1000;
constexpr int kHandOverTimerMs = 10;
// How long closing waits for a live session to hang up.
constexpr int kSessionEndWaitMs = 2000;
// How long the online loop may take to send the hang-up itself.
constexpr int kLoopHangUpWaitMs = 1000;
// The modem's hang-up after a call: the escape's two guard times, the command
// and the modem's answer, with room to spare.
constexpr int kModemHangUpWaitMs = 6000;
constexpr int kStatusPanels = 3;

QWidget* holderPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

} // namespace

// The editors' pages are taller than a small screen: they scroll inside
// their page instead of stretching the window.
void placeScrolled(QWidget& holder, QWidget& content) {
    auto* area = holder.findChild<QScrollArea*>();
    if (area == nullptr) {
        area = new QScrollArea(&holder);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        holder.layout()->addWidget(area);
    }
    area->setWidget(&content);
}

TFormMain::TFormMain(db::DataModule& data, QString joinedCommandLine, ui::MessageBoxes boxes,
                     ShellDialogs dialogs, const link::Clock* clock, QWidget* parent)
    : QMainWindow(parent), data_(data), startCommandLine_(joinedCommandLine),
      commandLine_(std::move(joinedCommandLine)), boxes_(std::move(boxes)), dialogs_(std::move(dialogs)),
      clock_(clock ? *clock : steadyClock_) {
    setWindowTitle(QStringLiteral("Vântrel VX Programmer"));
    link_ = std::make_unique<link::PanelLink>(clock_);
    connectionDialog_ = std::make_unique<app::TFormConexao>(*link_, boxes_, this);
    connectionDialog_->setObjectName(QStringLiteral("connectionDialog"));
    contacts_ = std::make_unique<LinkContacts>(data_, *link_, clock_);
    connect(connectionDialog_.get(), &app::TFormConexao::statusTextChanged, this,
            [this](const QString& text) { showStatus(2, text); });
    connect(connectionDialog_.get(), &app::TFormConexao::connectionKindUsed, this,
            &TFormMain::storeLastConnection);
    connect(link_.get(), &link::PanelLink::progressChanged, this,
            [this](qint64 done, qint64 total) { tally_.progress(done, total); });
    connect(link_.get(), &link::PanelLink::callBackRinging, this,
            [this] { QTimer::singleShot(kAuxiliaryDelayMs, this, &TFormMain::timerAuxiliarAtende); });
    connect(link_.get(), &link::PanelLink::modemStateChanged, this,
            [this](link::ModemStateCode code) { atualizaStatusModem(code, modemPortNumber_); });
    // A running session's own messages (the maximum connection time, for
    // one) come while the connection dialog is closed; the window shows them
    // once the link's turn is over.
    connect(link_.get(), &link::PanelLink::messageRequested, this, [this](const link::LinkMessage& message) {
        if (connectionDialog_->isVisible()) return;
        QTimer::singleShot(0, this, [this, message] {
            boxes_.tell(this, message.caption, message.text, ui::boxIconOf(message.icon));
        });
    });

    buildToolbars();
    buildPages();
    buildStatusBar();

    connectionTimer_.setInterval(kConnectionTimerMs);
    connect(&connectionTimer_, &QTimer::timeout, this, &TFormMain::onConnectionTimer);
    handOverTimer_.setSingleShot(true);
    handOverTimer_.setInterval(kHandOverTimerMs);
    connect(&handOverTimer_, &QTimer::timeout, this, &TFormMain::carregaClienteReceptorIP);

    applyOperationState();
    resize(1024, 720);
}

// A session still running when the window goes is stopped by its client's
// workspace; its end must not reach a window already being taken apart.
TFormMain::~TFormMain() {
    for (const ClientWorkspace* client : {workspace_.get(), closedWorkspace_.get()})
        if (client != nullptr && client->online) client->online->disconnect(this);
}

void TFormMain::buildToolbars() {
    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fileBar_ = addToolBar(catalog::lookup("Arquivo"));
    fileBar_->setObjectName(QStringLiteral("fileBar"));
    fileBar_->setMovable(false);
    auto* quit = fileBar_->addAction(icon(QStyle::SP_DialogCloseButton), catalog::lookup("&Encerrar"));
    quit->setObjectName(QStringLiteral("quitAction"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    auto* about = fileBar_->addAction(icon(QStyle::SP_MessageBoxInformation), catalog::lookup("&Sobre"));
    about->setObjectName(QStringLiteral("aboutAction"));
    connect(about, &QAction::triggered, this, [this] {
        app::TFormSobre box(this);
        box.exec();
    });
    history_ = fileBar_->addAction(icon(QStyle::SP_FileDialogDetailedView), catalog::lookup("&Histórico"));
    history_->setObjectName(QStringLiteral("historyAction"));
    history_->setEnabled(false);
    connect(history_, &QAction::triggered, this, [this] {
        if (!app::mayUseButton(data_, db::ProgramFunction::History, boxes_, this)) return;
        app::TFormHistorico dialog(data_, boxes_, this);
        dialog.prepare(db::clientName(data_, lastClient_));
        dialog.exec();
    });
    fleet_ = fileBar_->addAction(icon(QStyle::SP_DriveNetIcon), catalog::lookup("Frota"));
    fleet_->setObjectName(QStringLiteral("fleetAction"));
    fleet_->setEnabled(false);
    connect(fleet_, &QAction::triggered, this, [this] {
        if (!fleetWindow_) fleetWindow_ = std::make_unique<FleetWindow>(data_, boxes_, this);
        fleetWindow_->prepare();
        fleetWindow_->show();
        fleetWindow_->raise();
        fleetWindow_->activateWindow();
    });
    communicationSettings_ =
        fileBar_->addAction(icon(QStyle::SP_ComputerIcon), catalog::lookup("Con&figuração"));
    communicationSettings_->setObjectName(QStringLiteral("communicationSettingsAction"));
    communicationSettings_->setEnabled(false);
    connect(communicationSettings_, &QAction::triggered, this, &TFormMain::openCommunicationSettings);
    users_ = fileBar_->addAction(icon(QStyle::SP_DirHomeIcon), catalog::lookup("&Usuários"));
    users_->setObjectName(QStringLiteral("usersAction"));
    users_->setEnabled(false);
    connect(users_, &QAction::triggered, this, [this] {
        if (!app::mayUseButton(data_, db::ProgramFunction::Operators, boxes_, this)) return;
        app::TFormUsuarios list(data_, boxes_, this);
        list.load(data_.currentOperator().code);
        list.exec();
    });
    clients_ = fileBar_->addAction(icon(QStyle::SP_DirIcon), catalog::lookup("&Clientes"));
    clients_->setObjectName(QStringLiteral("clientsAction"));
    clients_->setEnabled(false);
    connect(clients_, &QAction::triggered, this, [this] {
        if (!app::mayUseButton(data_, db::ProgramFunction::Clients, boxes_, this)) return;
        app::TFormClientes list(data_, boxes_, this);
        list.onClientCreated = [this](int code, int model) {
            names::salvaConfiguracaoPadrao(data_, code, static_cast<catalog::ModelCode>(model));
        };
        list.load(openClient());
        list.exec();
        atualizaPainelOperacao();
        if (workspace_) carregaDadosCliente();
    });
    supervision_ = fileBar_->addAction(icon(QStyle::SP_FileDialogListView), catalog::lookup("S&upervisão"));
    supervision_->setObjectName(QStringLiteral("supervisionAction"));
    supervision_->setEnabled(false);
    connect(supervision_, &QAction::triggered, this, [this] {
        app::TFormSupervisao dialog(data_, boxes_, this);
        dialog.exec();
    });
    finder_ = fileBar_->addAction(icon(QStyle::SP_FileDialogContentsView), catalog::lookup("&Buscador"));
    finder_->setObjectName(QStringLiteral("finderAction"));
    connect(finder_, &QAction::triggered, this, [this] {
        app::TFormBuscaIP dialog(boxes_, this);
        dialog.exec();
    });
    auto* manual = fileBar_->addAction(icon(QStyle::SP_DialogHelpButton), catalog::lookup("&Manual"));
    manual->setObjectName(QStringLiteral("manualAction"));
    connect(manual, &QAction::triggered, this, [this] {
        const QString address =
            data_.settingsFile().readString(QStringLiteral("Manual"), QStringLiteral("Link"),
                                            QStringLiteral("https://www.vantrel.example/manual"));
        QDesktopServices::openUrl(QUrl(address));
    });

    addToolBarBreak();
    operationBar_ = addToolBar(catalog::lookup("Operação"));
    operationBar_->setObjectName(QStringLiteral("operationBar"));
    operationBar_->setMovable(false);
    selectClient_ =
        operationBar_->addAction(icon(QStyle::SP_DialogOpenButton), catalog::lookup("Selecionar cliente"));
    selectClient_->setObjectName(QStringLiteral("selectClientAction"));
    connect(selectClient_, &QAction::triggered, this, &TFormMain::btnSelClienteClick);
    connect_ = operationBar_->addAction(icon(QStyle::SP_MediaPlay), catalog::lookup("Conectar"));
    connect_->setObjectName(QStringLiteral("connectAction"));
    connect(connect_, &QAction::triggered, this, &TFormMain::btnConectarClick);
    download_ = operationBar_->addAction(icon(QStyle::SP_ArrowDown), catalog::lookup("Baixar configurações"));
    download_->setObjectName(QStringLiteral("downloadAction"));
    upload_ = operationBar_->addAction(icon(QStyle::SP_ArrowUp), catalog::lookup("Enviar configurações"));
    upload_->setObjectName(QStringLiteral("uploadAction"));
    events_ = operationBar_->addAction(icon(QStyle::SP_FileDialogInfoView), catalog::lookup("Eventos"));
    events_->setObjectName(QStringLiteral("eventsAction"));
    connect(events_, &QAction::triggered, this, &TFormMain::btnEventosClick);
    backup_ = operationBar_->addAction(icon(QStyle::SP_DriveHDIcon), catalog::lookup("Backup"));
    backup_->setObjectName(QStringLiteral("backupAction"));
    connect(backup_, &QAction::triggered, this, &TFormMain::btnBackupClick);
    save_ = operationBar_->addAction(icon(QStyle::SP_DialogSaveButton), catalog::lookup("Salvar edição"));
    save_->setObjectName(QStringLiteral("saveAction"));
    connect(save_, &QAction::triggered, this, &TFormMain::btnSalvarClick);
    restoreBackup_ =
        operationBar_->addAction(icon(QStyle::SP_BrowserReload), catalog::lookup("Recuperar backup"));
    restoreBackup_->setObjectName(QStringLiteral("restoreBackupAction"));
    restoreBackup_->setVisible(false);
    connect(restoreBackup_, &QAction::triggered, this, &TFormMain::btnRecuperarBackupClick);
    report_ = operationBar_->addAction(icon(QStyle::SP_FileIcon), catalog::lookup("Relatório"));
    report_->setObjectName(QStringLiteral("reportAction"));
    connect(report_, &QAction::triggered, this, &TFormMain::showReport);

    transferMenu_ = new QMenu(this);
    transferAll_ = transferMenu_->addAction(QString());
    transferAll_->setObjectName(QStringLiteral("transferAllAction"));
    transferPage_ = transferMenu_->addAction(QString());
    transferPage_->setObjectName(QStringLiteral("transferPageAction"));
    connect(transferAll_, &QAction::triggered, this, [this] { runTransferMenuItem(true); });
    connect(transferPage_, &QAction::triggered, this, [this] { runTransferMenuItem(false); });
    const auto popUnder = [this](QAction* button, TransferDirection direction) {
        prepareTransferMenu(direction);
        QWidget* widget = operationBar_->widgetForAction(button);
        transferMenu_->popup(widget ? widget->mapToGlobal(QPoint(0, widget->height())) : QCursor::pos());
    };
    connect(download_, &QAction::triggered, this,
            [=, this] { popUnder(download_, TransferDirection::Download); });
    connect(upload_, &QAction::triggered, this, [=, this] { popUnder(upload_, TransferDirection::Upload); });
}

void TFormMain::buildPages() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    clientField_ = new QLineEdit(central);
    clientField_->setObjectName(QStringLiteral("clientName"));
    clientField_->setReadOnly(true);
    clientField_->hide();
    layout->addWidget(clientField_);
    resultLine_ = new ui::ResultLine(central);
    layout->addWidget(resultLine_);
    pages_ = new QTabWidget(central);
    pages_->setObjectName(QStringLiteral("clientPages"));
    pages_->setTabsClosable(true);
    const auto addPage = [this](QWidget*& holder, const char* caption, const char* name) {
        holder = holderPage(pages_);
        holder->setObjectName(QString::fromLatin1(name));
        pages_->addTab(holder, catalog::lookup(caption));
    };
    addPage(editorHolder_, catalog::programText("Edição"), "editorPage");
    addPage(namesHolder_, catalog::programText("Mensagens"), "namesPage");
    addPage(devicesHolder_, catalog::programText("Dispositivos sem fio"), "devicesPage");
    addPage(onlineHolder_, catalog::programText("Online"), "onlinePage");
    addPage(eventsHolder_, catalog::programText("Eventos"), "eventsPage");
    addPage(backupConfigurationHolder_, catalog::programText("Backup programação"),
            "backupConfigurationPage");
    addPage(backupNamesHolder_, catalog::programText("Backup mensagens"), "backupNamesPage");
    buildBackupConfigurationPage();
    for (int i = 0; i < pages_->count(); ++i)
        pages_->setTabVisible(i, false);
    pages_->hide();
    layout->addWidget(pages_, 1);
    startView_ = new StartView(central);
    startView_->hide();
    layout->addWidget(startView_, 1);
    connect(startView_, &StartView::selectClientRequested, this, &TFormMain::btnSelClienteClick);
    connect(startView_, &StartView::recentClientChosen, this, [this](const RecentClient& recent) {
        if (workspace_) return;
        showResult({});
        selectClient({recent.code, recent.description, recent.customer});
    });
    setCentralWidget(central);
    connect(pages_, &QTabWidget::currentChanged, this, &TFormMain::onPageChanged);
    connect(pages_, &QTabWidget::tabCloseRequested, this, &TFormMain::onPageCloseRequested);
}

void TFormMain::buildStatusBar() {
    for (int i = 0; i < kStatusPanels; ++i) {
        statusPanels_[i] = new QLabel(this);
        statusPanels_[i]->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        if (i == 1) {
            clientIcon_ = new QLabel(this);
            statusBar()->addWidget(clientIcon_);
        }
        statusBar()->addWidget(statusPanels_[i], i == 2 ? 1 : 0);
    }
    showStatus(0, labelledText(catalog::programText("Usuário"), {}));
    showStatus(1, labelledText(catalog::programText("Cliente"), {}));
    showStatus(2, labelledText(catalog::programText("Modem"), {}));
    clientIcon_->setPixmap(style()->standardIcon(QStyle::SP_DialogNoButton).pixmap(16, 16));
}

void TFormMain::showStatus(int panel, const QString& text) {
    statusPanels_[panel]->setText(text);
}

void TFormMain::showResult(const QString& text) {
    resultLine_->report(text);
}

void TFormMain::applyOperationState() {
    const OperationState s = operationState(state_, data_.currentOperator().profile, openModel());
    selectClient_->setText(catalog::lookup(s.selectReadsClose ? "Fechar edição" : "Selecionar cliente"));
    selectClient_->setIcon(style()->standardIcon(s.selectReadsClose ? QStyle::SP_DialogCloseButton
                                                                    : QStyle::SP_DialogOpenButton));
    connect_->setEnabled(s.connectEnabled);
    connect_->setText(catalog::lookup(s.connectReadsDisconnect ? "Desconectar" : "Conectar"));
    connect_->setIcon(
        style()->standardIcon(s.connectReadsDisconnect ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    if (workspace_) startView_->hide();
    download_->setEnabled(s.transfersEnabled);
    upload_->setEnabled(s.transfersEnabled);
    if (state_ == WindowState::NoClient) save_->setEnabled(false);
    if (startedUp_) clients_->setEnabled(s.clientsButtonEnabled);
    pages_->setTabVisible(pages_->indexOf(editorHolder_), s.editorPageShown && workspace_ != nullptr);
    pages_->setTabVisible(pages_->indexOf(onlineHolder_), s.onlinePageShown);
    pages_->setTabVisible(pages_->indexOf(namesHolder_), s.dataPagesShown);
    pages_->setTabVisible(pages_->indexOf(devicesHolder_), s.dataPagesShown);
    events_->setVisible(s.eventsShown || state_ == WindowState::NoClient);
    events_->setEnabled(s.eventsEnabled);
    backup_->setEnabled(s.backupEnabled);
    report_->setEnabled(s.backupEnabled);
    applyPageTransfers(s.pageTransfersEnabled);
    clientField_->setVisible(state_ != WindowState::NoClient);
    clientIcon_->setPixmap(style()
                               ->standardIcon(state_ == WindowState::NoClient ? QStyle::SP_DialogNoButton
                                                                              : QStyle::SP_DialogYesButton)
                               .pixmap(16, 16));
}

void TFormMain::showPageArea() {
    bool anyVisible = false;
    for (int i = 0; i < pages_->count(); ++i)
        anyVisible = anyVisible || pages_->isTabVisible(i);
    pages_->setVisible(anyVisible);
    if (!anyVisible || pages_->isTabVisible(pages_->currentIndex())) return;
    for (int i = 0; i < pages_->count(); ++i) {
        if (pages_->isTabVisible(i)) {
            pages_->setCurrentIndex(i);
            return;
        }
    }
}

void TFormMain::activatePage(QWidget* page) {
    const int index = pages_->indexOf(page);
    if (index < 0 || !pages_->isTabVisible(index)) return;
    pages_->setCurrentIndex(index);
}

void TFormMain::atualizaStatusModem(std::optional<link::ModemStateCode> state, int port) {
    const ModemStatus status = modemStatus(state, port);
    showStatus(2, labelledText(catalog::programText("Modem"), status.text));
    if (!status.error.isEmpty())
        boxes_.tell(this, catalog::lookup("Erro"), status.error, ui::MessageIcon::Critical);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (!closing_) shutDown();
    event->accept();
}

// Closing is never refused: release the client, end a live session within
// two seconds, close the link, record the logout, close the database.
void TFormMain::shutDown() {
    closing_ = true;
    // The window closes whatever the answer; edits the pages' checks refused are lost.
    if (!offerToSaveEdits()) db::registraHistorico(data_, db::HistoryEvent::EditsDiscarded, 0);
    handOverTimer_.stop();
    connectionTimer_.stop();
    if (workspace_) registroUsoCliente(false);
    // A closed client's session that ends meanwhile takes its frame along.
    const QPointer<monitor::OnlineFrame> online = sessionFrame();
    if (online && online->running()) {
        // The hang-up must reach the panel: wait for the link to close after it.
        bool linkClosed = false;
        const auto closedConnection =
            connect(link_.get(), &link::PanelLink::linkClosed, this, [&linkClosed] { linkClosed = true; });
        online->requestHangUp();
        QElapsedTimer waited;
        waited.start();
        while (!linkClosed && waited.elapsed() < kSessionEndWaitMs) {
            // A loop still in its start pause would not turn in time: hang up
            // from here, leaving the link its pause before it closes.
            if (online && online->running() && waited.elapsed() >= kLoopHangUpWaitMs) {
                link_->endSession();
                online->stop();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        }
        disconnect(closedConnection);
    }
    if (online) online->stop();
    // A modem call that has just ended is hung up before the program lets go
    // of the port, or the line would stay off-hook.
    const bool callHangingUp = link_->modemHangingUp();
    link_->disconnect();
    QElapsedTimer hangingUp;
    hangingUp.start();
    while (callHangingUp && link_->modemHangingUp() && hangingUp.elapsed() < kModemHangUpWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (startedUp_) db::registraHistorico(data_, db::HistoryEvent::Logout, 0);
    data_.disconnect();
    // A database that did not open keeps the marker: the next start offers its copy.
    if (runMarked_ && databaseOpened_) {
        db::saveDatabaseCopy(data_.caminhoBaseDados());
        RunMarker(catalog::programFolder()).markCleanEnd();
    }
}

} // namespace vxp::shell
