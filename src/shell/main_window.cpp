#include "shell/main_window.h"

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
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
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
} // namespace

TFormMain::TFormMain(db::DataModule& data, QString joinedCommandLine, ui::MessageBoxes boxes,
                     ShellDialogs dialogs, const link::Clock* clock, QWidget* parent)
    : QMainWindow(parent), data_(data), startCommandLine_(joinedCommandLine),
      commandLine_(std::move(joinedCommandLine)), boxes_(std::move(boxes)), dialogs_(std::move(dialogs)),
      clock_(clock ? *clock : steadyClock_), actions_(*this), pages_(*this), status_(*this) {
    setWindowTitle(QStringLiteral("Vântrel VX Programmer"));
    link_ = std::make_unique<link::PanelLink>(clock_);
    connectionDialog_ = std::make_unique<app::TFormConexao>(*link_, boxes_, this);
    connectionDialog_->setObjectName(QStringLiteral("connectionDialog"));
    contacts_ = std::make_unique<LinkContacts>(data_, *link_, clock_);
    connect(connectionDialog_.get(), &app::TFormConexao::statusTextChanged, this,
            [this](const QString& text) { status_.showLinkText(text); });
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

    connectActions();
    buildWorkArea();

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

void TFormMain::connectActions() {
    const MainActions& a = actions_;
    connect(a.quit, &QAction::triggered, this, &QWidget::close);
    connect(a.about, &QAction::triggered, this, [this] {
        app::TFormSobre box(this);
        box.exec();
    });
    connect(a.history, &QAction::triggered, this, [this] {
        if (!app::mayUseButton(data_, db::ProgramFunction::History, boxes_, this)) return;
        app::TFormHistorico dialog(data_, boxes_, this);
        dialog.prepare(db::clientName(data_, lastClient_));
        dialog.exec();
    });
    connect(a.fleet, &QAction::triggered, this, [this] {
        if (!fleetWindow_) fleetWindow_ = std::make_unique<FleetWindow>(data_, boxes_, this);
        fleetWindow_->prepare();
        fleetWindow_->show();
        fleetWindow_->raise();
        fleetWindow_->activateWindow();
    });
    connect(a.communicationSettings, &QAction::triggered, this, &TFormMain::openCommunicationSettings);
    connect(a.users, &QAction::triggered, this, [this] {
        if (!app::mayUseButton(data_, db::ProgramFunction::Operators, boxes_, this)) return;
        app::TFormUsuarios list(data_, boxes_, this);
        list.load(data_.currentOperator().code);
        list.exec();
    });
    connect(a.clients, &QAction::triggered, this, [this] {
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
    connect(a.supervision, &QAction::triggered, this, [this] {
        app::TFormSupervisao dialog(data_, boxes_, this);
        dialog.exec();
    });
    connect(a.finder, &QAction::triggered, this, [this] {
        app::TFormBuscaIP dialog(boxes_, this);
        dialog.exec();
    });
    connect(a.manual, &QAction::triggered, this, [this] {
        const QString address =
            data_.settingsFile().readString(QStringLiteral("Manual"), QStringLiteral("Link"),
                                            QStringLiteral("https://www.vantrel.example/manual"));
        QDesktopServices::openUrl(QUrl(address));
    });

    connect(a.selectClient, &QAction::triggered, this, &TFormMain::btnSelClienteClick);
    connect(a.connectPanel, &QAction::triggered, this, &TFormMain::btnConectarClick);
    connect(a.events, &QAction::triggered, this, &TFormMain::btnEventosClick);
    connect(a.backup, &QAction::triggered, this, &TFormMain::btnBackupClick);
    connect(a.save, &QAction::triggered, this, &TFormMain::btnSalvarClick);
    connect(a.restoreBackup, &QAction::triggered, this, &TFormMain::btnRecuperarBackupClick);
    connect(a.report, &QAction::triggered, this, &TFormMain::showReport);
    connect(a.transferAll, &QAction::triggered, this, [this] { runTransferMenuItem(true); });
    connect(a.transferPage, &QAction::triggered, this, [this] { runTransferMenuItem(false); });
    connect(a.download, &QAction::triggered, this, [this] {
        prepareTransferMenu(TransferDirection::Download);
        actions_.popUpTransferMenu(*actions_.download);
    });
    connect(a.upload, &QAction::triggered, this, [this] {
        prepareTransferMenu(TransferDirection::Upload);
        actions_.popUpTransferMenu(*actions_.upload);
    });
}

// The open client's name, the result line, then the client's pages or, while
// none is open, the start view.
void TFormMain::buildWorkArea() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(pages_.clientName);
    resultLine_ = new ui::ResultLine(central);
    layout->addWidget(resultLine_);
    buildBackupConfigurationPage();
    layout->addWidget(pages_.tabs, 1);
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
    connect(pages_.tabs, &QTabWidget::currentChanged, this, &TFormMain::onPageChanged);
    connect(pages_.tabs, &QTabWidget::tabCloseRequested, this, &TFormMain::onPageCloseRequested);
}

void TFormMain::showResult(const QString& text) {
    resultLine_->report(text);
}

void TFormMain::applyOperationState() {
    const OperationState s = operationState(state_, data_.currentOperator().profile, openModel());
    actions_.showState(s, state_, startedUp_);
    if (workspace_) startView_->hide();
    pages_.setShown(pages_.editor, s.editorPageShown && workspace_ != nullptr);
    pages_.setShown(pages_.online, s.onlinePageShown);
    pages_.setShown(pages_.names, s.dataPagesShown);
    pages_.setShown(pages_.devices, s.dataPagesShown);
    applyPageTransfers(s.pageTransfersEnabled);
    pages_.clientName->setVisible(state_ != WindowState::NoClient);
    status_.showClientOpen(state_ != WindowState::NoClient);
}

void TFormMain::atualizaStatusModem(std::optional<link::ModemStateCode> state, int port) {
    const ModemStatus status = modemStatus(state, port);
    status_.showSituation(catalog::programText("Modem"), status.text);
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
