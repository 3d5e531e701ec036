// A connected client: connecting and the online frame, the end of a session,
// the configuration download and upload (whole or the current page), saving,
// "Salvar edição" following the edits and the pages' own buttons.
#include "catalog/model_codes.h"
#include "shell/main_window.h"

#include "app/link_dialogs/connection_dialog.h"
#include "catalog/language.h"
#include "db/client_session.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/modem_settings.h"
#include "editor/core/working_copy.h"
#include "editor/frame/programming_frame.h"
#include "editor/geral3/geral3_settings.h"
#include "link/modem_commands.h"
#include "link/serial_port_settings.h"
#include "monitor/online_frame.h"
#include "names/names_frame.h"
#include "shell/upload_checks.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLayout>
#include <QTabWidget>
#include <QTime>
#include <QTimer>

namespace vxp::shell {

namespace models = catalog::models;

void TFormMain::btnConectarClick() {
    if (state_ == WindowState::Connected) {
        if (monitor::OnlineFrame* online = sessionFrame()) online->requestHangUp();
        return;
    }
    if (!workspace_) return;
    const link::ModemConfig modem = applyModemSettings();
    connectionDialog_->setConnection(connection_, linkOptions_, workspace_->lastLinkKind);
    // The link initialises the modem again when it is chosen, so an enabled
    // modem counts as ready here.
    connectionDialog_->setAvailability(modem.modemEnabled, modem.modemEnabled, modem.serialEnabled);
    connectionDialog_->setRequestedAction(link::RequestedAction::Connect, 0);
    showResult({});
    if (connectionDialog_->exec() != QDialog::Accepted) return;
    sessionStarted();
}

// TimerAuxiliarAtende: the panel that said it would call back rings while
// the connection dialog is closed; the dialog follows the answered call.
void TFormMain::timerAuxiliarAtende() {
    if (!workspace_ || state_ == WindowState::Connected || connectionDialog_->isVisible()) return;
    if (connectionDialog_->exec() == QDialog::Accepted) sessionStarted();
}

// The session is up: the online frame, the transfer buttons, the timer.
void TFormMain::sessionStarted() {
    db::registraHistorico(data_, db::HistoryEvent::ClientConnected, 0);
    workspace_->editor->setMarking(false);
    state_ = WindowState::Connected;
    startOnlineFrame();
    applyOperationState();
    pages_.showArea();
    pages_.activate(catalog::isCommunicator(workspace_->model) ? pages_.editor : pages_.online);
    connectionTimer_.start();
    onConnectionTimer();

    QCoreApplication::processEvents();
    // The operator may have closed the client meanwhile.
    if (workspace_ && workspace_->autoDownload) baixarConfiguracoesClick(0);
    if (state_ == WindowState::Connected && workspace_ && workspace_->online) workspace_->online->start();
}

// The modem, the serial cable and the maximum connection time, read anew at
// every connection and at start-up.
link::ModemConfig TFormMain::applyModemSettings() {
    constexpr int kDefaultMaxConnectionMinutes = 10;
    constexpr std::int64_t kMinuteMs = 60'000;
    const link::ModemConfig config = db::readModemConfig(data_).value_or(link::ModemConfig{});
    const catalog::SettingsFile& settings = data_.settingsFile();
    connection_.modemPort = link::modemPortSettings(settings, config);
    connection_.modemSetup = {link::readModemCommands(settings), config.initString, config.modemEnabled};
    connection_.cable = link::cablePortSettings(settings, config);
    const int minutes =
        config.maxConnectionMinutes > 0 ? config.maxConnectionMinutes : kDefaultMaxConnectionMinutes;
    linkOptions_.maxConnectionMs = minutes * kMinuteMs;
    modemPortNumber_ = config.modemPort;
    return config;
}

void TFormMain::startOnlineFrame() {
    ClientWorkspace& client = *workspace_;
    client.online.reset();
    client.online =
        monitor::createOnlineFrame(client.model, clock_, data_, *client.copy, client.panel, pages_.online);
    monitor::OnlineFrame& frame = *client.online;
    frame.setObjectName(QStringLiteral("onlineFrame"));
    placeScrolled(*pages_.online, frame);
    frame.setClient(client.code);
    frame.setModel(client.model);
    frame.setManualBusScan(manualBusScan());
    frame.iniciaFrameOnline(*link_);
    frame.setPrompts({[this](QWidget*, const link::LinkMessage& message) {
                          boxes_.tell(this, message.caption, message.text, ui::boxIconOf(message.icon));
                      },
                      [](QDialog& dialog) { return dialog.exec(); }});
    frame.setOnlinePageShown(pages_.current(pages_.online));
    connect(&frame, &monitor::OnlineFrame::monitoringEnded, this, [this] { encerramentoOnline(true); });
    frame.show();
}

// The large panel's bus is always scanned by hand; model 65's when its
// "Geral 3" says so.
bool TFormMain::manualBusScan() const {
    const ClientWorkspace& client = *workspace_;
    if (catalog::isLargePanel(client.model)) return true;
    if (client.model != models::kVx480Rf) return false;
    const editor::SettingDescriptor* setting = editor::findSetting(
        editor::geral3Settings(), editor::kManualBusScan, client.model, client.copy->firmware());
    return setting != nullptr && editor::shownValue(*setting, *client.copy) != 0;
}

void TFormMain::onConnectionTimer() {
    const qint64 seconds = connectionDialog_->startTime().secsTo(QDateTime::currentDateTime());
    const QTime elapsed = QTime(0, 0).addSecs(static_cast<int>(qMax<qint64>(seconds, 0)));
    status_.showSituation(catalog::programText("Tempo de conexão"),
                          elapsed.toString(QStringLiteral("hh:mm:ss")));
}

// EncerramentoOnline: the live session is over, the client stays open.
void TFormMain::encerramentoOnline(bool cancel) {
    downloadRunning_ = false;
    if (cancel) link_->disconnect();
    db::registraHistorico(data_, db::HistoryEvent::ClientDisconnected, 0);
    connectionTimer_.stop();
    state_ = workspace_ ? WindowState::ClientOpen : WindowState::NoClient;
    // The operator stays on the page he was on; only the Online page goes, and
    // from there "Edição" follows, the client's own page (when it is not
    // shown, the first page left).
    const bool onOnlinePage = pages_.current(pages_.online);
    if (monitor::OnlineFrame* online = sessionFrame()) online->hide();
    // The closed client's frame has sent its last signal once this returns.
    if (closedWorkspace_) QTimer::singleShot(0, this, &TFormMain::dropClosedWorkspace);
    applyOperationState();
    if (workspace_) {
        workspace_->editor->setMarking(false);
        if (editsConfiguration(data_.currentOperator().profile)) {
            workspace_->editor->carregaCoresPaginas();
            if (onOnlinePage) pages_.activate(pages_.editor);
        }
    }
    status_.showSituation(catalog::programText("Situação"), catalog::lookup("Desconectado"));
    pages_.showArea();
}

void TFormMain::prepareTransferMenu(TransferDirection direction) {
    showResult({});
    pages_.activate(pages_.editor);
    setOnlineAllowed(false);
    actions_.setTransferDirection(direction, !catalog::isCommunicator(openModel()));
}

void TFormMain::runTransferMenuItem(bool wholeConfiguration) {
    if (!workspace_) return;
    workspace_->editor->commitPendingEdits();
    QCoreApplication::processEvents();
    if (!workspace_) return;
    ClientWorkspace& client = *workspace_;
    const int tabIndex = wholeConfiguration ? 0 : client.editor->currentPageTabIndex();
    if (actions_.transferDirection == TransferDirection::Upload) {
        enviaConfiguracoes(tabIndex);
        return;
    }
    // One page read from the panel lands in an image that holds the edits.
    if (!wholeConfiguration) {
        if (!client.editor->salvaPaginas()) return;
        client.configurationImage = client.copy->rebuildImage();
    }
    baixarConfiguracoesClick(tabIndex);
}

// BaixarConfiguracoesClick: every download becomes a stored version.
void TFormMain::baixarConfiguracoesClick(int tabIndex) {
    if (downloadRunning_ || !workspace_) return;
    downloadRunning_ = true;
    setOnlineAllowed(false);
    pages_.activate(pages_.editor);
    const bool completed = runTransfer(link::RequestedAction::DownloadConfiguration, tabIndex);
    downloadRunning_ = false;
    if (!completed) {
        if (connectionDialog_->cancelledByUser()) btnConectarClick();
        return;
    }
    db::registraHistorico(data_, db::HistoryEvent::ConfigurationReceived, 0);
    ClientWorkspace& client = *workspace_;
    client.copy->extractFrom(client.configurationImage);
    client.editor->carregaPaginas(tabIndex);
    if (client.online && !catalog::isCommunicator(client.model)) client.online->atualizaParticionamento(1);
    client.editor->setMarking(true);
    client.editor->carregaCoresPaginas();
    // What the panel holds is stored as it came, even when the editor's checks
    // (passwords, for one) would refuse it: a download is never lost.
    client.editor->setConfigurationChanged();
    client.editor->salvarConfiguracoes();
}

// The password grid (and the communicator's remote access) must pass before
// anything is sent.
bool TFormMain::checkPasswordsBeforeUpload() {
    const auto problem = workspace_->editor->validationProblem();
    if (!problem) return true;
    boxes_.tell(this, catalog::lookup("Aviso"), *problem, ui::MessageIcon::Information);
    return false;
}

// EnviaConfiguracoes: sends the rebuilt image, whole or one page.
void TFormMain::enviaConfiguracoes(int tabIndex) {
    if (!workspace_ || !checkPasswordsBeforeUpload()) return;
    ClientWorkspace& client = *workspace_;
    const QString question =
        tabIndex == 0 ? catalog::lookup("Confirma envio de todas as configurações") + QStringLiteral(" ?")
                      : catalog::lookup("Confirma o envio das configurações da aba em edição") +
                            QStringLiteral(" ?\r") +
                            catalog::lookup("Recomendamos que todas as configurações sejam baixadas antes do "
                                            "envio desta aba.");
    if (!boxes_.ask(this, catalog::lookup("Confirmação"), question)) return;
    const db::Profile profile = data_.currentOperator().profile;
    if (editsConfiguration(profile)) pages_.activate(pages_.editor);
    setOnlineAllowed(false);
    if (!client.editor->salvaPaginas()) return;
    client.configurationImage = client.copy->rebuildImage();
    if (!imageMatchesWorkingCopy(client.configurationImage, *client.copy)) {
        boxes_.tell(
            this, catalog::lookup("Aviso"),
            catalog::lookup("Ocorreu uma falha interna, necessário encerrar a edição e recarregar esta "
                            "central."),
            ui::MessageIcon::Warning);
        closeClientAndPages();
        return;
    }
    if (connectionDialog_->chosenKind() == link::LinkKind::ReceiverAccount &&
        configuredAccountDiffers(client.configurationImage, client.model,
                                 db::accountText(connection_.account.account))) {
        const QString accountQuestion =
            catalog::lookup("A conta configurada é diferente da conta utilizada para "
                            "conexão.") +
            QStringLiteral("\r") + catalog::lookup("Confirma envio das configurações") + QStringLiteral(" ?");
        if (!boxes_.ask(this, catalog::lookup("Confirmação"), accountQuestion)) return;
    }
    if (!runTransfer(link::RequestedAction::UploadConfiguration, tabIndex)) {
        reportUploadVerificationFailure();
        if (connectionDialog_->cancelledByUser()) btnConectarClick();
        return;
    }
    db::registraHistorico(data_, db::HistoryEvent::ConfigurationSent, 0);
    if (client.editor->configurationChanged()) client.editor->salvarConfiguracoes();
    const bool communicator = catalog::isCommunicator(client.model);
    if (communicator && connectionDialog_->chosenKind() == link::LinkKind::SerialCable) {
        encerramentoOnline(true);
        return;
    }
    if (client.online && !communicator) client.online->atualizaParticionamento(0);
    if (editsConfiguration(profile)) {
        if (client.online && !communicator) client.online->requestReconfigure();
        client.editor->carregaCoresPaginas();
        if (client.backup.editor) client.backup.editor->carregaCoresPaginas();
    } else {
        setOnlineAllowed(true);
    }
}

void TFormMain::reportUploadVerificationFailure() {
    const std::optional<link::UploadMismatch>& mismatch = link_->verificationFailure();
    if (!mismatch) return;
    db::registraHistorico(data_, db::HistoryEvent::UploadVerificationFailed, 0);
    boxes_.tell(this, catalog::lookup("Erro"), link::uploadMismatchText(*mismatch),
                ui::MessageIcon::Critical);
}

// BtnSalvarClick: a new stored version of the configuration and of the names
// when they hold changes (the configuration's must pass the pages' checks).
void TFormMain::btnSalvarClick() {
    showResult({});
    if (!workspace_) return;
    ClientWorkspace& client = *workspace_;
    client.editor->commitPendingEdits();
    client.names->commitPendingEdits();
    const bool configuration = client.editor->configurationChanged() || client.editor->commentsChanged();
    const bool names = client.names->namesChanged();
    const bool stored = storeEdits();
    if (client.backup.editor && pages_.shown(pages_.backupConfiguration))
        client.backup.editor->carregaCoresPaginas();
    if (!stored)
        showResult(catalog::lookup("Configuração não salva"));
    else if (configuration && names)
        showResult(catalog::lookup("Configuração e mensagens salvas como nova versão"));
    else if (configuration)
        showResult(catalog::lookup("Configuração salva como nova versão"));
    else if (names)
        showResult(catalog::lookup("Mensagens salvas como nova versão"));
}

bool TFormMain::storeEdits() {
    ClientWorkspace& client = *workspace_;
    bool stored = true;
    if (client.editor->configurationChanged() || client.editor->commentsChanged()) {
        stored = client.editor->salvaPaginas();
        if (stored) {
            stored = client.editor->salvarConfiguracoes();
            client.editor->carregaCoresPaginas();
        }
    }
    if (client.names->namesChanged()) client.names->salvarMensagens();
    return stored;
}

// On the names page the names' changes count, on any other the editor's.
void TFormMain::updateSaveEnabled() {
    if (!workspace_) {
        actions_.save->setEnabled(false);
        return;
    }
    const ClientWorkspace& client = *workspace_;
    actions_.save->setEnabled(namesPageActive() ? client.names->namesChanged()
                                                : client.editor->configurationChanged() ||
                                                      client.editor->commentsChanged());
}

void TFormMain::onPageChanged(int index) {
    const bool onlineShown = pages_.tabs->widget(index) == pages_.online;
    setOnlineAllowed(onlineShown);
    if (monitor::OnlineFrame* online = sessionFrame()) online->setOnlinePageShown(onlineShown);
    if (workspace_ && workspace_->panel.firmwarePagesStale && catalog::isExtendedBus(workspace_->model))
        workspace_->editor->reiniciaPaginasVersionadas(workspace_->panel.firmware,
                                                       workspace_->panel.firmwarePagesStale);
    actions_.save->setText(catalog::lookup("Salvar edição"));
    updateSaveEnabled();
}

// DisplayPagerClosePage: the Online page hangs up, the client's own pages
// close the client, the others only hide.
void TFormMain::onPageCloseRequested(int index) {
    QWidget* page = pages_.tabs->widget(index);
    // A page's close button acts after the click has ended.
    QTimer::singleShot(kAuxiliaryDelayMs, this, [this, page] {
        if (page == pages_.online) {
            if (monitor::OnlineFrame* online = sessionFrame()) online->requestHangUp();
        } else if (page == pages_.editor || page == pages_.names || page == pages_.devices) {
            closeClientAndPages();
        } else {
            pages_.setShown(page, false);
            updateRestoreButton();
        }
        pages_.showArea();
    });
}

bool TFormMain::runTransfer(link::RequestedAction action, int tabIndex) {
    tally_.reset();
    connectionDialog_->setRequestedAction(action, tabIndex);
    const bool completed = connectionDialog_->exec() == QDialog::Accepted;
    showResult(completed ? transferResultText(action, tally_) : transferFailedText(action));
    return completed;
}

void TFormMain::setOnlineAllowed(bool allowed) {
    if (link_->engine()) link_->engine()->setOnlineAllowed(allowed);
}

void TFormMain::storeLastConnection(link::LinkKind kind) {
    if (!workspace_) return;
    workspace_->lastLinkKind = kind;
    db::storeLastConnection(data_, workspace_->code, static_cast<int>(kind));
}

} // namespace vxp::shell
