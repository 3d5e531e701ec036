#pragma once
// TFormMain: the program's main window. It holds the session state of the
// run (operator, open client, connection), the toolbars, the pages and the
// status bar, runs the start-up steps after the window exists, and carries
// the installation workflow: select a client, connect, download, edit, save,
// upload, close.
//
// The member functions are spread over files by job: main_window.cpp (the
// window and its closing), startup_steps.cpp (database and login steps, the
// hand-over of a second start), client_workflow.cpp (opening and closing a
// client, the command-line client), session_workflow.cpp (connecting,
// transfers, saving, pages).
#include "app/database/backup_list_dialog.h"
#include "link/clock.h"
#include "link/link_kind.h"
#include "link/modem_config.h"
#include "link/panel_link.h"
#include "link/transfer_walk.h"
#include "online/online_loop.h"
#include "shell/link_contacts.h"
#include "shell/operation_state.h"
#include "shell/transfer_tally.h"
#include "ui/message_boxes.h"
#include "ui/result_line.h"

#include <QByteArray>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolBar;

namespace vxp::db {
class DataModule;
}
namespace vxp::editor {
class TFrameProgramacao;
class WorkingCopy;
} // namespace vxp::editor
namespace vxp::monitor {
class OnlineFrame;
}
namespace vxp::app {
class DifferencesList;
class TFormConexao;
class TFormConfig;
} // namespace vxp::app
namespace vxp::names {
class TFrameMensagens;
}
namespace vxp::devices {
class TFrameDispRF;
}
namespace vxp::events {
class TFrameEventos;
}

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

enum class TransferDirection { Download, Upload };

// Puts the content into a scroll area filling the holder page (made at the
// first call); the content stays owned by its owner.
void placeScrolled(QWidget& holder, QWidget& content);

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

    // Session state, for the frames and for tests.
    int openClient() const { return client_; }
    int lastOpenedClient() const { return lastClient_; }
    catalog::ModelCode openModel() const { return model_; }
    bool connected() const { return state_ == WindowState::Connected; }
    bool startedUp() const { return startedUp_; }
    link::PanelLink& panelLink() { return *link_; }
    app::TFormConexao& connectionDialog() { return *conexao_; }
    editor::TFrameProgramacao* editor() { return editor_.get(); }
    monitor::OnlineFrame* onlineFrame() { return online_.get(); }
    QTabWidget& pages() { return *pages_; }
    QLabel& statusPanel(int index);
    // What the last save, transfer or close ended with; it stays until the
    // next action.
    ui::ResultLine& resultLine() { return *resultLine_; }
    // The work area while no client is open.
    StartView& startView() { return *startView_; }
    QAction& selectClientAction() { return *selectClient_; }
    QAction& connectAction() { return *connect_; }
    QAction& downloadAction() { return *download_; }
    QAction& uploadAction() { return *upload_; }
    QAction& saveAction() { return *save_; }
    QAction& eventsAction() { return *events_; }
    QAction& backupAction() { return *backup_; }
    QAction& restoreBackupAction() { return *restoreBackup_; }
    QAction& reportAction() { return *report_; }
    QAction& communicationSettingsAction() { return *communicationSettings_; }
    QAction& finderAction() { return *finder_; }
    names::TFrameMensagens* namesFrame() { return names_.get(); }
    devices::TFrameDispRF* devicesFrame() { return devices_.get(); }
    events::TFrameEventos* eventsFrame() { return eventsFrame_.get(); }
    editor::TFrameProgramacao* backupEditor() { return backupEditor_.get(); }
    names::TFrameMensagens* backupNamesFrame() { return backupNames_.get(); }
    // "Diferenças" of the stored version shown; nullptr before the first one.
    app::DifferencesList* backupDifferences() { return backupDifferences_; }
    // The holder widgets of the pages, in their tab order.
    QWidget& onlinePage() { return *onlineHolder_; }
    QWidget& namesPage() { return *namesHolder_; }
    QWidget& devicesPage() { return *devicesHolder_; }
    QWidget& eventsPage() { return *eventsHolder_; }
    QWidget& backupConfigurationPage() { return *backupConfigurationHolder_; }
    QWidget& backupNamesPage() { return *backupNamesHolder_; }
    QToolBar& operationToolbar() { return *operationBar_; }
    // The two items of the transfer menu, after transferMenu() set them up.
    QAction& transferAllAction() { return *transferAll_; }
    QAction& transferPageAction() { return *transferPage_; }
    // Sets the transfer menu up for a direction (what the two buttons do
    // before the menu pops up under them).
    void prepareTransferMenu(TransferDirection direction);

    // Workflow steps, also reached from the frames.
    void btnSelClienteClick();
    void btnConectarClick();
    void encerramentoOnline(bool cancel);
    void baixarConfiguracoes(int tabIndex);
    void enviaConfiguracoes(int tabIndex);
    void btnSalvarClick();
    void btnEventosClick();
    void btnBackupClick();
    void btnRecuperarBackupClick();
    void btnRelatorioClick();
    void btnConfiguracaoClick();
    void atualizaPainelOperacao();
    void atualizaStatusModem(int state, int port = 0);

  signals:
    // The start-up ended the program (database or login failure).
    void startUpFailed();
    // The database step opened the database.
    void databaseOpened();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // main_window.cpp
    void buildToolbars();
    void buildPages();
    void buildStatusBar();
    void applyOperationState();
    void showStatus(int panel, const QString& text);
    // The result line: empty hides it.
    void showResult(const QString& text);
    void showPageArea();
    void activatePage(QWidget* page);
    void encerraPrograma();

    // startup_steps.cpp
    void databaseStep();
    void serverStep();
    void loginStep();
    void failStartUp(const QString& text, ui::MessageIcon icon, const QString& caption);
    void offerCopyAfterUncleanEnd();
    void restartModem();

    // client_workflow.cpp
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
    void buildDataPages();
    void openDataPages();
    void hideClientPages();
    void applyPageTransfers(bool enabled);
    bool runPageTransfer(link::RequestedAction action, const link::TransferImages& images);
    // Runs the connection dialog for the action prepared in it and puts what
    // it moved, or that it failed, on the result line; true when it completed.
    bool runTransfer(link::RequestedAction action, int tabIndex);
    bool namesPageActive() const;

    // backup_views.cpp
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
    int client_ = 0;
    int lastClient_ = 0;
    catalog::ModelCode model_ = 0;
    QString clientName_;
    bool autoDownload_ = false;
    bool clearInUsePending_ = false;
    bool downloadRunning_ = false;
    bool startedUp_ = false;
    bool closing_ = false;
    // The run marker of a local database is written; it is removed at the
    // close when the database was opened in this run.
    bool runMarked_ = false;
    bool databaseOpened_ = false;
    TransferDirection menuDirection_ = TransferDirection::Download;

    // The panel link and the work buffers it fills and sends.
    link::SteadyClock steadyClock_;
    const link::Clock& clock_;
    QByteArray configurationImage_;
    link::PanelConnection connection_;
    link::LinkOptions linkOptions_;
    link::LinkKind lastLinkKind_ = link::LinkKind::LanTcp;
    int modemPortNumber_ = 0; // COM port number of the modem, for its messages
    std::unique_ptr<link::PanelLink> link_;
    std::unique_ptr<app::TFormConexao> conexao_;
    std::unique_ptr<LinkContacts> contacts_;

    // The open client's editor and online frame, made for its model.
    std::unique_ptr<editor::WorkingCopy> copy_;
    std::unique_ptr<editor::TFrameProgramacao> editor_;
    std::unique_ptr<monitor::OnlineFrame> online_;
    online::ConnectedPanel panel_;

    // The names, wireless-device and event pages of the open client.
    std::unique_ptr<names::TFrameMensagens> names_;
    std::unique_ptr<devices::TFrameDispRF> devices_;
    std::unique_ptr<events::TFrameEventos> eventsFrame_;
    // The stored versions opened beside the current ones, kept until the end.
    std::unique_ptr<editor::WorkingCopy> backupCopy_;
    std::unique_ptr<editor::TFrameProgramacao> backupEditor_;
    std::unique_ptr<names::TFrameMensagens> backupNames_;
    app::DifferencesList* backupDifferences_ = nullptr; // owned by its page
    int backupConfigurationCode_ = 0;
    int backupNamesCode_ = 0;
    std::unique_ptr<app::TFormConfig> settingsDialog_;
    std::unique_ptr<FleetWindow> fleetWindow_; // made when first opened, kept

    // Widgets.
    QToolBar* fileBar_ = nullptr;
    QToolBar* operationBar_ = nullptr;
    QAction* history_ = nullptr;
    QAction* fleet_ = nullptr;
    QAction* users_ = nullptr;
    QAction* supervision_ = nullptr;
    QAction* clients_ = nullptr;
    QAction* communicationSettings_ = nullptr;
    QAction* finder_ = nullptr;
    QAction* events_ = nullptr;
    QAction* backup_ = nullptr;
    QAction* restoreBackup_ = nullptr;
    QAction* report_ = nullptr;
    QAction* selectClient_ = nullptr;
    QAction* connect_ = nullptr;
    QAction* download_ = nullptr;
    QAction* upload_ = nullptr;
    QAction* save_ = nullptr;
    QMenu* transferMenu_ = nullptr;
    QAction* transferAll_ = nullptr;
    QAction* transferPage_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QWidget* editorHolder_ = nullptr;
    QWidget* namesHolder_ = nullptr;
    QWidget* devicesHolder_ = nullptr;
    QWidget* onlineHolder_ = nullptr;
    QWidget* eventsHolder_ = nullptr;
    QWidget* backupConfigurationHolder_ = nullptr;
    QWidget* backupNamesHolder_ = nullptr;
    QLineEdit* clientField_ = nullptr;
    ui::ResultLine* resultLine_ = nullptr;
    StartView* startView_ = nullptr;
    QLabel* statusPanels_[3] = {};
    QLabel* clientIcon_ = nullptr;

    TransferTally tally_;

    QTimer connectionTimer_;
    QTimer handOverTimer_;
};

} // namespace vxp::shell
