// Opening and closing a client: the selection, the record's connection data
// into the panel link, the editor of its model with its newest stored
// version, the in-use registry; and the client an IP receiver application
// names on the command line.
#include "catalog/model_codes.h"
#include "shell/labelled_text.h"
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
#include <QLabel>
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

void TFormMain::atualizaPainelOperacao() {
    operationBar_->setVisible(client_ != 0 || db::hasClients(data_));
    updateStartView();
}

void TFormMain::updateStartView() {
    const bool shown = startedUp_ && client_ == 0;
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
    if (client_ != 0) {
        closeClientAndPages();
        return;
    }
    atualizaPainelOperacao();
    if (const auto chosen = dialogs_.selectClient(this, lastClient_)) selectClient(*chosen);
}

void TFormMain::selectClient(const ChosenClient& chosen) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    client_ = chosen.code;
    lastClient_ = chosen.code;
    data_.setOpenClient(client_);
    contacts_->setClient(client_);
    clientName_ = chosen.customer;
    clientField_->setText(clientName_);
    showStatus(1, labelledText(catalog::programText("Cliente"), clientName_));
    panel_.firmwarePagesStale = false;
    carregaCliente();
    registroUsoCliente(true);
    clientField_->show();
    QApplication::restoreOverrideCursor();
}

// CarregaDadosCliente: what the panel link needs to reach the client's panel.
void TFormMain::carregaDadosCliente() {
    const db::ClientConnection record =
        db::readClientConnection(data_, client_, data_.currentOperator().profile);
    model_ = record.model;
    connection_ = db::panelConnectionOf(record);
    lastLinkKind_ = static_cast<link::LinkKind>(record.lastLinkKind);
    autoDownload_ = record.autoDownload;
    panel_.firmware = connection_.firmware;
    linkOptions_ = link::linkOptionsFromSettings(data_.settingsFile());
}

void TFormMain::createEditor() {
    if (online_) {
        online_->stop();
        online_.reset();
    }
    editor_.reset();
    copy_ = std::make_unique<editor::WorkingCopy>(model_, panel_.firmware);
    configurationImage_ = copy_->rebuildImage();
    editor_ = std::make_unique<editor::TFrameProgramacao>(data_, *copy_, *copy_, editorHolder_);
    placeScrolled(*editorHolder_, *editor_);
    editor_->setMessageSink([this](const QString& message) {
        boxes_.tell(this, catalog::lookup("Aviso"), message, ui::MessageIcon::Information);
    });
    editor_->setErrorSink([this](const QString& message) {
        boxes_.tell(this, catalog::lookup("Erro"), message, ui::MessageIcon::Critical);
    });
    editor_->setClient(client_);
    connect(editor_.get(), &editor::TFrameProgramacao::editStateChanged, this, &TFormMain::updateSaveEnabled);
    editor_->iniciaFrame();
    connect(editor_.get(), &editor::TFrameProgramacao::manualBusScanChanged, this, [this](bool on) {
        if (online_ && model_ == models::kVx480Rf) online_->setManualBusScan(on);
    });
    editor_->setMarking(false);
    editor_->lerConfiguracoes(0);
    editor_->carregaPaginas(0);
    editor_->clearChangedFlags();
    configurationImage_ = copy_->rebuildImage();
}

// CarregaCliente: the editor of the model with the newest stored version.
void TFormMain::carregaCliente() {
    carregaDadosCliente();
    // A record with a model the program does not know opens as the main
    // family's panel; the operator is told so.
    if (!catalog::isKnownModel(model_))
        boxes_.tell(this, catalog::lookup("Aviso"),
                    catalog::lookup("Modelo de central desconhecido") + QStringLiteral(": %1").arg(model_),
                    ui::MessageIcon::Warning);
    createEditor();
    openDataPages();
    state_ = WindowState::ClientOpen;
    applyOperationState();
    if (editsConfiguration(data_.currentOperator().profile) && editor_) {
        showPageArea();
        activatePage(editorHolder_);
    } else {
        showPageArea();
    }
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
        db::registerInUse(data_, operatorCode, client_);
    else
        db::releaseInUse(data_, operatorCode, client_);
}

// FechaCliente: the live session is asked to hang up; its end comes back
// through encerramentoOnline().
void TFormMain::fechaCliente() {
    if (online_ && online_->running()) online_->requestHangUp();
    registroUsoCliente(false);
    client_ = 0;
    model_ = 0;
    data_.setOpenClient(0);
    contacts_->setClient(0);
    state_ = WindowState::NoClient;
    hideClientPages();
    applyOperationState();
    save_->setEnabled(false);
    showStatus(0, labelledText(catalog::programText("Usuário"), data_.currentOperator().name));
    showStatus(1, labelledText(catalog::programText("Cliente"), {}));
    showStatus(2, labelledText(catalog::programText("Situação"), {}));
}

// Unsaved edits are never dropped without the operator's answer; the close
// itself is never refused: Não drops them, Sim stores them first. Both are
// written in the history.
bool TFormMain::offerToSaveEdits() {
    if (client_ == 0 || !hasUnsavedEdits()) return true;
    const QString question = catalog::lookup("Salvar alterações de %1?").arg(clientName_);
    if (!boxes_.ask(this, catalog::lookup("Confirmação"), question)) {
        db::registraHistorico(data_, db::HistoryEvent::EditsDiscarded, 0);
        return true;
    }
    if (!storeEdits()) return false;
    db::registraHistorico(data_, db::HistoryEvent::EditsSavedOnClose, 0);
    return true;
}

bool TFormMain::hasUnsavedEdits() {
    bool changed = false;
    if (editor_) {
        editor_->commitPendingEdits();
        changed = editor_->configurationChanged() || editor_->commentsChanged();
    }
    if (!catalog::isCommunicator(model_)) {
        names_->commitPendingEdits();
        changed = changed || names_->namesChanged();
    }
    return changed;
}

// A client whose edits could not be stored stays open: the operator was told
// why and nothing is lost.
bool TFormMain::closeClientAndPages() {
    if (!offerToSaveEdits()) return false;
    fechaCliente();
    pages_->hide();
    clientField_->hide();
    atualizaPainelOperacao();
    return true;
}

// CarregaClienteReceptorIP: the client of the command line's account, found
// or created, opened and connected through the IP receiver.
void TFormMain::carregaClienteReceptorIP() {
    if (client_ != 0 && !closeClientAndPages()) return;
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
    operationBar_->show();
    selectClient(chosen);
    connection_.remotePassword = items.accountPassword;
    autoDownload_ = items.autoDownload;
    conexao_->setAutoConnectMode(items.accountPassword.isEmpty() ? 1 : 2);
    btnConectarClick();
    conexao_->setAutoConnectMode(0);
}

} // namespace vxp::shell
