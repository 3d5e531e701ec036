// A connected client: connecting and the online frame, the end of a session,
// the configuration download and upload (whole or the current page), saving,
// the change watch and the pages' own buttons.
#include "catalog/model_codes.h"
#include "shell/labelled_text.h"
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
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTabWidget>
#include <QTime>
#include <QTimer>

namespace vxp::shell {

namespace models = catalog::models;

void TFormMain::btnConectarClick() {
    if (state_ == WindowState::Connected) {
        if (online_) online_->requestHangUp();
        return;
    }
    if (client_ == 0) return;
    const link::ModemConfig modem = applyModemSettings();
    conexao_->setConnection(connection_, linkOptions_, lastLinkKind_);
    // The link initialises the modem again when it is chosen, so an enabled
    // modem counts as ready here.
    conexao_->setAvailability(modem.modemEnabled, modem.modemEnabled, modem.serialEnabled);
    conexao_->setRequestedAction(link::RequestedAction::Connect, 0);
    showResult({});
    if (conexao_->exec() != QDialog::Accepted) return;
    sessionStarted();
}

// TimerAuxiliarAtende: the panel that said it would call back rings while
// the connection dialog is closed; the dialog follows the answered call.
void TFormMain::timerAuxiliarAtende() {
    if (client_ == 0 || state_ == WindowState::Connected || conexao_->isVisible()) return;
    if (conexao_->exec() == QDialog::Accepted) sessionStarted();
}

// The session is up: the online frame, the transfer buttons, the timer.
void TFormMain::sessionStarted() {
    db::registraHistorico(data_, db::HistoryEvent::ClientConnected, 0);
    if (editor_) editor_->setMarking(false);
    state_ = WindowState::Connected;
    startOnlineFrame();
    applyOperationState();
    showPageArea();
    activatePage(catalog::isCommunicator(model_) ? editorHolder_ : onlineHolder_);
    connectionTimer_.start();
    onConnectionTimer();

    QCoreApplication::processEvents();
    if (autoDownload_ && editor_) baixarConfiguracoes(0);
    if (state_ == WindowState::Connected && online_) online_->start();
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
    online_.reset();
    online_ = monitor::createOnlineFrame(model_, clock_, data_, *copy_, panel_, onlineHolder_);
    placeScrolled(*onlineHolder_, *online_);
    online_->setClient(client_);
    online_->setModel(model_);
    online_->setManualBusScan(manualBusScan());
    online_->iniciaFrameOnline(*link_);
    online_->setPrompts({[this](QWidget*, const link::LinkMessage& message) {
                             boxes_.tell(this, message.caption, message.text, ui::boxIconOf(message.icon));
                         },
                         [](QDialog& dialog) { return dialog.exec(); }});
    online_->setOnlinePageShown(pages_->currentWidget() == onlineHolder_);
    connect(online_.get(), &monitor::OnlineFrame::monitoringEnded, this,
            [this] { encerramentoOnline(true); });
    online_->show();
}

// The large panel's bus is always scanned by hand; model 65's when its
// "Geral 3" says so.
bool TFormMain::manualBusScan() const {
    if (catalog::isLargePanel(model_)) return true;
    if (model_ != models::kVx480Rf || !copy_) return false;
    const editor::SettingDescriptor* setting =
        editor::findSetting(editor::geral3Settings(), editor::kManualBusScan, model_, copy_->firmware());
    return setting != nullptr && editor::shownValue(*setting, *copy_) != 0;
}

void TFormMain::onConnectionTimer() {
    const qint64 seconds = conexao_->startTime().secsTo(QDateTime::currentDateTime());
    const QTime elapsed = QTime(0, 0).addSecs(static_cast<int>(qMax<qint64>(seconds, 0)));
    showStatus(2, labelledText(catalog::programText("Tempo de conexão"),
                               elapsed.toString(QStringLiteral("hh:mm:ss"))));
}

// EncerramentoOnline: the live session is over, the client stays open.
void TFormMain::encerramentoOnline(bool cancel) {
    downloadRunning_ = false;
    if (cancel) link_->disconnect();
    db::registraHistorico(data_, db::HistoryEvent::ClientDisconnected, 0);
    connectionTimer_.stop();
    state_ = client_ != 0 ? WindowState::ClientOpen : WindowState::NoClient;
    // The operator stays on the page he was on; only the Online page goes, and
    // from there "Edição" follows, the client's own page (when it is not
    // shown, the first page left).
    const bool onOnlinePage = pages_->currentWidget() == onlineHolder_;
    if (online_) online_->hide();
    applyOperationState();
    if (editor_ && client_ != 0) {
        editor_->setMarking(false);
        if (editsConfiguration(data_.currentOperator().profile)) {
            editor_->carregaCoresPaginas();
            if (onOnlinePage) activatePage(editorHolder_);
        }
    }
    showStatus(2, labelledText(catalog::programText("Situação"), catalog::lookup("Desconectado")));
    showPageArea();
}

void TFormMain::prepareTransferMenu(TransferDirection direction) {
    showResult({});
    menuDirection_ = direction;
    activatePage(editorHolder_);
    setOnlineAllowed(false);
    const bool download = direction == TransferDirection::Download;
    transferAll_->setText(
        catalog::lookup(download ? "Baixar todas as configurações" : "Enviar todas as configurações"));
    transferPage_->setText(catalog::lookup(download ? "Baixar configurações da aba atual"
                                                    : "Enviar configurações da aba atual"));
    transferPage_->setVisible(!catalog::isCommunicator(model_));
}

void TFormMain::runTransferMenuItem(bool wholeConfiguration) {
    if (!editor_) return;
    editor_->commitPendingEdits();
    QCoreApplication::processEvents();
    const int tabIndex = wholeConfiguration ? 0 : editor_->currentPageTabIndex();
    if (menuDirection_ == TransferDirection::Upload) {
        enviaConfiguracoes(tabIndex);
        return;
    }
    // One page read from the panel lands in an image that holds the edits.
    if (!wholeConfiguration) {
        if (!editor_->salvaPaginas()) return;
        configurationImage_ = copy_->rebuildImage();
    }
    baixarConfiguracoes(tabIndex);
}

// BaixarConfiguracoesClick: every download becomes a stored version.
void TFormMain::baixarConfiguracoes(int tabIndex) {
    if (downloadRunning_ || !editor_) return;
    downloadRunning_ = true;
    setOnlineAllowed(false);
    activatePage(editorHolder_);
    const bool completed = runTransfer(link::RequestedAction::DownloadConfiguration, tabIndex);
    downloadRunning_ = false;
    if (!completed) {
        if (conexao_->cancelledByUser()) btnConectarClick();
        return;
    }
    db::registraHistorico(data_, db::HistoryEvent::ConfigurationReceived, 0);
    copy_->extractFrom(configurationImage_);
    editor_->carregaPaginas(tabIndex);
    if (online_ && !catalog::isCommunicator(model_)) online_->atualizaParticionamento(1);
    editor_->setMarking(true);
    editor_->carregaCoresPaginas();
    // What the panel holds is stored as it came, even when the editor's checks
    // (passwords, for one) would refuse it: a download is never lost.
    editor_->setConfigurationChanged();
    editor_->salvarConfiguracoes();
}

// The password grid (and the communicator's remote access) must pass before
// anything is sent.
bool TFormMain::checkPasswordsBeforeUpload() {
    const auto problem = editor_->validationProblem();
    if (!problem) return true;
    boxes_.tell(this, catalog::lookup("Aviso"), *problem, ui::MessageIcon::Information);
    return false;
}

// EnviaConfiguracoes: sends the rebuilt image, whole or one page.
void TFormMain::enviaConfiguracoes(int tabIndex) {
    if (!editor_ || !checkPasswordsBeforeUpload()) return;
    const QString question =
        tabIndex == 0 ? catalog::lookup("Confirma envio de todas as configurações") + QStringLiteral(" ?")
                      : catalog::lookup("Confirma o envio das configurações da aba em edição") +
                            QStringLiteral(" ?\r") +
                            catalog::lookup("Recomendamos que todas as configurações sejam baixadas antes do "
                                            "envio desta aba.");
    if (!boxes_.ask(this, catalog::lookup("Confirmação"), question)) return;
    const int profile = data_.currentOperator().profile;
    if (editsConfiguration(profile)) activatePage(editorHolder_);
    setOnlineAllowed(false);
    if (!editor_->salvaPaginas()) return;
    configurationImage_ = copy_->rebuildImage();
    if (!imageMatchesWorkingCopy(configurationImage_, *copy_)) {
        boxes_.tell(
            this, catalog::lookup("Aviso"),
            catalog::lookup("Ocorreu uma falha interna, necessário encerrar a edição e recarregar esta "
                            "central."),
            ui::MessageIcon::Warning);
        closeClientAndPages();
        return;
    }
    if (conexao_->chosenKind() == link::LinkKind::ReceiverAccount &&
        configuredAccountDiffers(configurationImage_, model_, db::accountText(connection_.account.account))) {
        const QString accountQuestion =
            catalog::lookup("A conta configurada é diferente da conta utilizada para "
                            "conexão.") +
            QStringLiteral("\r") + catalog::lookup("Confirma envio das configurações") + QStringLiteral(" ?");
        if (!boxes_.ask(this, catalog::lookup("Confirmação"), accountQuestion)) return;
    }
    if (!runTransfer(link::RequestedAction::UploadConfiguration, tabIndex)) {
        reportUploadVerificationFailure();
        if (conexao_->cancelledByUser()) btnConectarClick();
        return;
    }
    db::registraHistorico(data_, db::HistoryEvent::ConfigurationSent, 0);
    if (editor_->configurationChanged()) editor_->salvarConfiguracoes();
    if (catalog::isCommunicator(model_) && conexao_->chosenKind() == link::LinkKind::SerialCable) {
        encerramentoOnline(true);
        return;
    }
    if (online_ && !catalog::isCommunicator(model_)) online_->atualizaParticionamento(0);
    if (editsConfiguration(profile)) {
        if (online_ && !catalog::isCommunicator(model_)) online_->requestReconfigure();
        editor_->carregaCoresPaginas();
        if (backupEditor_) backupEditor_->carregaCoresPaginas();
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
    if (editor_) editor_->commitPendingEdits();
    names_->commitPendingEdits();
    const bool configuration = editor_ && (editor_->configurationChanged() || editor_->commentsChanged());
    const bool names = client_ != 0 && names_->namesChanged();
    const bool stored = storeEdits();
    if (backupEditor_ && pages_->isTabVisible(pages_->indexOf(backupConfigurationHolder_)))
        backupEditor_->carregaCoresPaginas();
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
    bool stored = true;
    if (editor_ && (editor_->configurationChanged() || editor_->commentsChanged())) {
        stored = editor_->salvaPaginas();
        if (stored) {
            stored = editor_->salvarConfiguracoes();
            editor_->carregaCoresPaginas();
        }
    }
    if (client_ != 0 && names_->namesChanged()) names_->salvarMensagens();
    return stored;
}

// On the names page the names' changes count, on any other the editor's.
void TFormMain::updateSaveEnabled() {
    const bool changed = namesPageActive()
                             ? names_->namesChanged()
                             : editor_ && (editor_->configurationChanged() || editor_->commentsChanged());
    save_->setEnabled(client_ != 0 && changed);
}

void TFormMain::onPageChanged(int index) {
    const bool onlineShown = pages_->widget(index) == onlineHolder_;
    setOnlineAllowed(onlineShown);
    if (online_) online_->setOnlinePageShown(onlineShown);
    if (panel_.firmwarePagesStale && editor_ && catalog::isExtendedBus(model_))
        editor_->reiniciaPaginasVersionadas(panel_.firmware, panel_.firmwarePagesStale);
    save_->setText(catalog::lookup("Salvar edição"));
    updateSaveEnabled();
}

// DisplayPagerClosePage: the Online page hangs up, the client's own pages
// close the client, the others only hide.
void TFormMain::onPageCloseRequested(int index) {
    QWidget* page = pages_->widget(index);
    // A page's close button acts after the click has ended.
    QTimer::singleShot(kAuxiliaryDelayMs, this, [this, page] {
        if (page == onlineHolder_) {
            if (online_) online_->requestHangUp();
        } else if (page == editorHolder_ || page == namesHolder_ || page == devicesHolder_) {
            closeClientAndPages();
        } else {
            pages_->setTabVisible(pages_->indexOf(page), false);
            updateRestoreButton();
        }
        showPageArea();
    });
}

bool TFormMain::runTransfer(link::RequestedAction action, int tabIndex) {
    tally_.reset();
    conexao_->setRequestedAction(action, tabIndex);
    const bool completed = conexao_->exec() == QDialog::Accepted;
    showResult(completed ? transferResultText(action, tally_) : transferFailedText(action));
    return completed;
}

void TFormMain::setOnlineAllowed(bool allowed) {
    if (link_->engine()) link_->engine()->setOnlineAllowed(allowed);
}

void TFormMain::storeLastConnection(link::LinkKind kind) {
    lastLinkKind_ = kind;
    db::storeLastConnection(data_, client_, static_cast<int>(kind));
}

} // namespace vxp::shell
