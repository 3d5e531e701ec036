// Opening and closing a client: the selection, the record's connection data
// into the panel link, the editor of its model with its newest stored
// version, the in-use registry; and the client an IP receiver application
// names on the command line.
#include "catalog/model_codes.h"
#include "shell/main_window.h"

#include "app/link_dialogs/connection_dialog.h"
#include "catalog/language.h"
#include "db/client_link.h"
#include "db/clients.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/in_use_registry.h"
#include "db/modem_settings.h"
#include "db/receivers.h"
#include "editor/core/working_copy.h"
#include "editor/frame/programming_frame.h"
#include "link/link_settings.h"
#include "monitor/online_frame.h"
#include "names/default_installation.h"
#include "names/names_frame.h"
#include "shell/command_line.h"
#include "shell/start_view.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>

namespace vxp::shell {

namespace models = catalog::models;

namespace {
// How many clients the start view offers.
constexpr int kRecentClients = 8;
} // namespace

int TFormMain::openClient() const {
    return workspace_ ? workspace_->code : 0;
}

catalog::ModelCode TFormMain::openModel() const {
    return workspace_ ? workspace_->model : 0;
}

monitor::OnlineFrame* TFormMain::sessionFrame() const {
    if (workspace_ && workspace_->online) return workspace_->online.get();
    return closedWorkspace_ ? closedWorkspace_->online.get() : nullptr;
}

void TFormMain::dropClosedWorkspace() {
    if (!closedWorkspace_) return;
    closedWorkspace_.reset();
    pointLinkAtClient();
}

// The link fills and sends the open client's configuration image, and no
// other once the client has gone.
void TFormMain::pointLinkAtClient() {
    link::TransferImages images;
    if (workspace_) images.configuration = &workspace_->configurationImage;
    link_->setImages(images);
}

void TFormMain::atualizaPainelOperacao() {
    actions_.operationBar->setVisible(workspace_ || db::hasClients(data_));
    updateStartView();
}

void TFormMain::updateStartView() {
    const bool shown = startedUp_ && !workspace_;
    startView_->setVisible(shown);
    if (!shown) return;
    const int receivers = int(db::listReceivers(data_).value_or(QList<db::Receiver>()).size());
    startView_->fill(
        recentClients(data_, data_.currentOperator().code, kRecentClients).value_or(QList<RecentClient>()),
        connectionKindLines(db::readModemConfig(data_).value_or(link::ModemConfig{}), receivers),
        db::hasClients(data_));
}

void TFormMain::btnSelClienteClick() {
    showResult({});
    if (workspace_) {
        closeClientAndPages();
        return;
    }
    atualizaPainelOperacao();
    if (const auto chosen = dialogs_.selectClient(this, lastClient_)) selectClient(*chosen);
}

void TFormMain::selectClient(const ChosenClient& chosen) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dropClosedWorkspace();
    workspace_ = std::make_unique<ClientWorkspace>(chosen.code, chosen.customer);
    pointLinkAtClient();
    lastClient_ = chosen.code;
    data_.setOpenClient(chosen.code);
    contacts_->setClient(chosen.code);
    pages_.clientName->setText(chosen.customer);
    status_.showClient(chosen.customer);
    carregaCliente();
    registroUsoCliente(true);
    pages_.clientName->show();
    QApplication::restoreOverrideCursor();
}

// CarregaDadosCliente: what the panel link needs to reach the client's panel.
void TFormMain::carregaDadosCliente() {
    ClientWorkspace& client = *workspace_;
    const db::ClientConnection record =
        db::readClientConnection(data_, client.code, data_.currentOperator().profile);
    client.model = record.model;
    connection_ = db::panelConnectionOf(record);
    client.lastLinkKind = static_cast<link::LinkKind>(record.lastLinkKind);
    client.autoDownload = record.autoDownload;
    client.panel.firmware = connection_.firmware;
    linkOptions_ = link::linkOptionsFromSettings(data_.settingsFile());
}

void TFormMain::createEditor() {
    ClientWorkspace& client = *workspace_;
    client.copy = std::make_unique<editor::WorkingCopy>(client.model, client.panel.firmware);
    client.editor =
        std::make_unique<editor::TFrameProgramacao>(data_, *client.copy, *client.copy, pages_.editor);
    editor::TFrameProgramacao& frame = *client.editor;
    frame.setObjectName(QStringLiteral("editor"));
    placeScrolled(*pages_.editor, frame);
    frame.setMessageSink([this](const QString& message) {
        boxes_.tell(this, catalog::lookup("Aviso"), message, ui::MessageIcon::Information);
    });
    frame.setErrorSink([this](const QString& message) {
        boxes_.tell(this, catalog::lookup("Erro"), message, ui::MessageIcon::Critical);
    });
    frame.setClient(client.code);
    connect(&frame, &editor::TFrameProgramacao::editStateChanged, this, &TFormMain::updateSaveEnabled);
    frame.iniciaFrame();
    connect(&frame, &editor::TFrameProgramacao::manualBusScanChanged, this, [this](bool on) {
        if (workspace_ && workspace_->online && workspace_->model == models::kVx480Rf)
            workspace_->online->setManualBusScan(on);
    });
    frame.setMarking(false);
    frame.lerConfiguracoes(0);
    frame.carregaPaginas(0);
    frame.clearChangedFlags();
    client.configurationImage = client.copy->rebuildImage();
}

// CarregaCliente: the editor of the model with the newest stored version.
void TFormMain::carregaCliente() {
    carregaDadosCliente();
    // A record with a model the program does not know opens as the main
    // family's panel; the operator is told so.
    const catalog::ModelCode model = workspace_->model;
    if (!catalog::isKnownModel(model))
        boxes_.tell(this, catalog::lookup("Aviso"),
                    catalog::lookup("Modelo de central desconhecido") + QStringLiteral(": %1").arg(model),
                    ui::MessageIcon::Warning);
    createEditor();
    openDataPages();
    state_ = WindowState::ClientOpen;
    applyOperationState();
    pages_.showArea();
    if (editsConfiguration(data_.currentOperator().profile)) pages_.activate(pages_.editor);
    updateSaveEnabled();
}

// RegistroUsoCliente: a failing registry never stops opening or closing.
void TFormMain::registroUsoCliente(bool opening) {
    if (clearInUsePending_) {
        clearInUsePending_ = false;
        db::clearInUse(data_);
        return;
    }
    const int operatorCode = data_.currentOperator().code;
    if (opening)
        db::registerInUse(data_, operatorCode, workspace_->code);
    else
        db::releaseInUse(data_, operatorCode, workspace_->code);
}

// FechaCliente: the live session is asked to hang up; its end comes back
// through encerramentoOnline(), and the client's objects go with it.
void TFormMain::fechaCliente() {
    registroUsoCliente(false);
    dropClosedWorkspace();
    if (workspace_->online && workspace_->online->running()) {
        workspace_->online->requestHangUp();
        closedWorkspace_ = std::move(workspace_);
    } else {
        workspace_.reset();
        pointLinkAtClient();
    }
    data_.setOpenClient(0);
    contacts_->setClient(0);
    state_ = WindowState::NoClient;
    pages_.hideClientPages();
    actions_.restoreBackup->setVisible(false);
    applyOperationState();
    actions_.save->setEnabled(false);
    status_.showOperator(data_.currentOperator().name);
    status_.showClient({});
    status_.showSituation(catalog::programText("Situação"), {});
}

// Unsaved edits are never dropped without the operator's answer; the close
// itself is never refused: Não drops them, Sim stores them first. Both are
// written in the history.
bool TFormMain::offerToSaveEdits() {
    if (!workspace_ || !hasUnsavedEdits()) return true;
    const QString question = catalog::lookup("Salvar alterações de %1?").arg(workspace_->name);
    if (!boxes_.ask(this, catalog::lookup("Confirmação"), question)) {
        db::registraHistorico(data_, db::HistoryEvent::EditsDiscarded, 0);
        return true;
    }
    if (!storeEdits()) return false;
    db::registraHistorico(data_, db::HistoryEvent::EditsSavedOnClose, 0);
    return true;
}

bool TFormMain::hasUnsavedEdits() {
    ClientWorkspace& client = *workspace_;
    client.editor->commitPendingEdits();
    bool changed = client.editor->configurationChanged() || client.editor->commentsChanged();
    if (!catalog::isCommunicator(client.model)) {
        client.names->commitPendingEdits();
        changed = changed || client.names->namesChanged();
    }
    return changed;
}

// A client whose edits could not be stored stays open: the operator was told
// why and nothing is lost.
bool TFormMain::closeClientAndPages() {
    if (!offerToSaveEdits()) return false;
    fechaCliente();
    pages_.tabs->hide();
    pages_.clientName->hide();
    atualizaPainelOperacao();
    return true;
}

// CarregaClienteReceptorIP: the client of the command line's account, found
// or created, opened and connected through the IP receiver.
void TFormMain::carregaClienteReceptorIP() {
    // A window that is closing (and waiting for the panel to hang up) opens
    // nothing more: the client would stay registered as in use after the end.
    if (closing_) return;
    // The open client changes only between dialogs: a transfer or a question
    // on screen goes on with the client it was opened for.
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        connect(modal, &QDialog::finished, &handOverTimer_, qOverload<>(&QTimer::start),
                Qt::SingleShotConnection);
        return;
    }
    if (workspace_ && !closeClientAndPages()) return;
    const CommandLineItems items = parseCommandLine(commandLine_);
    if (!items.problems.isEmpty())
        boxes_.tell(this, catalog::lookup("Aviso"), items.problems.join(QStringLiteral("\n")),
                    ui::MessageIcon::Warning);
    if (!items.account) return;
    const quint16 account = *items.account;
    ChosenClient chosen;
    if (const auto found = db::findClientByAccount(data_, account)) {
        chosen = {found->code, found->description, found->customer};
        db::atualizaReceptorCliente(data_, found->code, items.receiverHost, items.receiverPort);
    } else {
        const auto created = db::criaClienteConta(data_, items.receiverHost, items.receiverPort, account,
                                                  items.accountPassword, items.model, items.autoDownload);
        if (!created) {
            boxes_.tell(this, catalog::lookup("Erro"),
                        catalog::lookup("Não foi possível salvar informações da central"),
                        ui::MessageIcon::Critical);
            return;
        }
        // A new client starts with the default configuration and names of its model.
        names::salvaConfiguracaoPadrao(data_, *created, items.model);
        chosen = {*created, db::accountText(account), db::accountText(account)};
    }
    actions_.operationBar->show();
    selectClient(chosen);
    connection_.remotePassword = items.accountPassword;
    workspace_->autoDownload = items.autoDownload;
    connectionDialog_->setAutoConnectMode(items.accountPassword.isEmpty() ? 1 : 2);
    btnConectarClick();
    connectionDialog_->setAutoConnectMode(0);
}

} // namespace vxp::shell
