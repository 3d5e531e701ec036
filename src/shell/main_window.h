#pragma once
// TFormMain: the program's main window. It holds the session state of the
// run (operator, connection), the open client's objects in one
// ClientWorkspace, and what it shows in three groups: the toolbars
// (MainActions), the client's pages (ClientPages) and the status bar
// (StatusPanels). It runs the start-up steps after the window exists and
// carries the installation workflow: select a client, connect, download,
// edit, save, upload, close.
//
// The member functions are spread over files by job: main_window.cpp (the
// window, what its actions do, its work area and its closing),
// startup_steps.cpp (database and login steps, the hand-over of a second
// start), client_workflow.cpp (opening and closing a client, the
// command-line client), session_workflow.cpp (connecting, transfers,
// saving, pages), data_pages.cpp (names, devices, events), backup_views.cpp
// (stored versions), report_view.cpp ("Relatório").
#include "app/database/backup_list_dialog.h"
#include "link/clock.h"
#include "link/link_kind.h"
#include "link/modem.h"
#include "link/modem_config.h"
#include "link/panel_link.h"
#include "link/transfer_walk.h"
#include "shell/client_pages.h"
#include "shell/client_workspace.h"
#include "shell/link_contacts.h"
#include "shell/main_actions.h"
#include "shell/operation_state.h"
#include "shell/status_panels.h"
#include "shell/transfer_tally.h"
#include "ui/message_boxes.h"
#include "ui/result_line.h"

#include <QByteArray>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace vxp::db {
class DataModule;
}
namespace vxp::app {
class TFormConexao;
class TFormConfig;
} // namespace vxp::app

namespace vxp::shell {

class FleetWindow;
class StartView;

// The client the selection dialog gave.
struct ChosenClient {
    int code = 0;
    QString description;
    QString customer;
};

// The dialogs the workflow opens modally; tests answer them at once.
struct ShellDialogs {
    // The client selection; nothing on Cancel.
    std::function<std::optional<ChosenClient>(QWidget* parent, int lastOpenedClient)> selectClient;
    // The start-up login dialog; true when an operator logged in.
    std::function<bool(QWidget* parent)> login;
    // The server dialog of a failed TCP/IP database; true on OK.
    std::function<bool(QWidget* parent)> configureServer;
    // The backup list of a client; the chosen version on OK.
    std::function<std::optional<app::ChosenBackup>(QWidget* parent, int client)> chooseBackup;
    // Runs once the operator has logged in and the command line's client is
    // open: the update check, when the program has one.
    std::function<void(QWidget* parent)> updateCheck;
};
ShellDialogs standardShellDialogs(db::DataModule& data);

class TFormMain final : public QMainWindow {
    Q_OBJECT
  public:
    // The link and the online page run on the given clock, or on a steady
    // one of the window's own when none is given.
    TFormMain(db::DataModule& data, QString joinedCommandLine, ui::MessageBoxes boxes, ShellDialogs dialogs,
              const link::Clock* clock = nullptr, QWidget* parent = nullptr);
    ~TFormMain() override;

    // Arms the start-up: database step, login step, command-line client.
    void startUp();
    // A second start handed its command line over.
    void receiveCommandLine(const QString& joined);

    // The session state the window reports. Its widgets, actions and frames
    // carry object names ("connectAction", "clientPages", "editor"...).
    int openClient() const;
    bool connected() const { return state_ == WindowState::Connected; }
    bool startedUp() const { return startedUp_; }
    // Sets the transfer menu up for a direction (what the two buttons do
    // before the menu pops up under them).
    void prepareTransferMenu(TransferDirection direction);

    // Workflow steps, also reached from the frames.
    void btnSelClienteClick();
    void btnConectarClick();
    void encerramentoOnline(bool cancel);
    void baixarConfiguracoesClick(int tabIndex);
    void enviaConfiguracoes(int tabIndex);
    void btnSalvarClick();
    void btnEventosClick();
    void btnBackupClick();
    void btnRecuperarBackupClick();
    void showReport();
    void openCommunicationSettings();
    void atualizaPainelOperacao();
    // No state: the modem is disabled.
    void atualizaStatusModem(std::optional<link::ModemStateCode> state, int port = 0);

  signals:
    // The start-up ended the program (database or login failure).
    void startUpFailed();
    // The database step opened the database.
    void databaseOpened();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // main_window.cpp
    void connectActions();
    void buildWorkArea();
    void applyOperationState();
    // The result line: empty hides it.
    void showResult(const QString& text);
    void shutDown();

    // startup_steps.cpp
    void databaseStep();
    void serverStep();
    void loginStep();
    void failStartUp(const QString& text, ui::MessageIcon icon, const QString& caption);
    void offerCopyAfterUncleanEnd();
    void restartModem();

    // client_workflow.cpp
    catalog::ModelCode openModel() const;
    // The online frame of the session, the open client's or the closed one's
    // still hanging up; nullptr when there is none.
    monitor::OnlineFrame* sessionFrame() const;
    // The closed client goes once its session has ended, or when the next
    // client opens.
    void dropClosedWorkspace();
    void pointLinkAtClient();
    void selectClient(const ChosenClient& chosen);
    // The start view, shown with fresh lists while no client is open.
    void updateStartView();
    void carregaCliente();
    void carregaDadosCliente();
    void registroUsoCliente(bool opening);
    void fechaCliente();
    bool closeClientAndPages();
    void carregaClienteReceptorIP();
    void createEditor();
    // Unsaved edits are never dropped without the operator's answer; false
    // when the answer was Sim and they could not be stored.
    bool offerToSaveEdits();
    bool hasUnsavedEdits();
    // New stored versions of the edited configuration and names; false when
    // the configuration's checks or its store failed.
    bool storeEdits();

    // session_workflow.cpp
    link::ModemConfig applyModemSettings();
    void timerAuxiliarAtende();
    void sessionStarted();
    void startOnlineFrame();
    bool manualBusScan() const;
    void onConnectionTimer();
    // "Salvar edição" is enabled while the page shown has unsaved edits.
    void updateSaveEnabled();
    void onPageChanged(int index);
    void onPageCloseRequested(int index);
    void runTransferMenuItem(bool wholeConfiguration);
    bool checkPasswordsBeforeUpload();
    // An upload whose read-back differed: the operator is told where, and the
    // history gets an entry of its own.
    void reportUploadVerificationFailure();
    void storeLastConnection(link::LinkKind kind);
    // The link's online-allowed flag, while a session exists.
    void setOnlineAllowed(bool allowed);

    // data_pages.cpp
    void openDataPages();
    void applyPageTransfers(bool enabled);
    bool runPageTransfer(link::RequestedAction action, const link::TransferImages& images);
    // Runs the connection dialog for the action prepared in it and puts what
    // it moved, or that it failed, on the result line; true when it completed.
    bool runTransfer(link::RequestedAction action, int tabIndex);
    bool namesPageActive() const;

    // backup_views.cpp
    void buildBackupConfigurationPage();
    void openConfigurationBackup(const app::ChosenBackup& chosen);
    void openNamesBackup(const app::ChosenBackup& chosen);
    void showBackupDifferences();
    void updateRestoreButton();

    // The auxiliary timer: start-up steps and deferred actions run this much
    // later, as single shots, so the window paints in between.
    static constexpr int kAuxiliaryDelayMs = 50;

    db::DataModule& data_;
    // The program's own command line logs in; the newest one (a second
    // start's) names the client to open.
    const QString startCommandLine_;
    QString commandLine_;
    ui::MessageBoxes boxes_;
    ShellDialogs dialogs_;

    // Session state.
    WindowState state_ = WindowState::NoClient;
    int lastClient_ = 0;
    bool clearInUsePending_ = false;
    bool downloadRunning_ = false;
    bool startedUp_ = false;
    bool closing_ = false;
    // The run marker of a local database is written; it is removed at the
    // close when the database was opened in this run.
    bool runMarked_ = false;
    bool databaseOpened_ = false;

    // The panel link; it fills and sends the open client's configuration image.
    link::SteadyClock steadyClock_;
    const link::Clock& clock_;
    link::PanelConnection connection_;
    link::LinkOptions linkOptions_;
    int modemPortNumber_ = 0; // COM port number of the modem, for its messages
    std::unique_ptr<link::PanelLink> link_;
    std::unique_ptr<app::TFormConexao> connectionDialog_;
    std::unique_ptr<LinkContacts> contacts_;

    // The open client; nullptr while none is.
    std::unique_ptr<ClientWorkspace> workspace_;
    // A client closed while its session was still hanging up: its online
    // frame works on its working copy until the session has ended.
    std::unique_ptr<ClientWorkspace> closedWorkspace_;
    std::unique_ptr<app::TFormConfig> settingsDialog_;
    std::unique_ptr<FleetWindow> fleetWindow_; // made when first opened, kept

    // What the window shows; the widgets are the window's children.
    MainActions actions_;
    ClientPages pages_;
    ui::ResultLine* resultLine_ = nullptr;
    StartView* startView_ = nullptr; // the work area while no client is open
    StatusPanels status_;

    TransferTally tally_;

    QTimer connectionTimer_;
    QTimer handOverTimer_;
};

} // namespace vxp::shell
