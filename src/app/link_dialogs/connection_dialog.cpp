/*
 * Lets the operator pick how to reach a panel, opens and closes that link through PanelLink, and
 * runs a requested transfer once the link's session is idle. The owner sets the connection,
 * availability, requested action and auto mode before showing. Each showing runs formShow, which
 * takes one of four paths: waiting for a call back, a transfer, an already active link, or
 * offering the choices. The dialog's progress lives in state_, changed only by move through
 * nextState and read through linkActive, transferPending and actionPending. PanelLink's signals
 * update the status text, progress bar, message boxes, modem availability and button face, and the
 * dialog accepts when the link reports the action completed.
 */
#include "app/link_dialogs/connection_dialog.h"

#include "catalog/language.h"
#include "link/session_end_texts.h"
#include "ui/dialog_layout.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace vxp::app {

using catalog::lookup;
using link::LinkKind;

namespace {

// The auto-connect timer is started at the end of formShow, so the automatic step runs from the
// event loop after the showing has finished.
constexpr int kAutoConnectDelayMs = 10;

// Each radio button gets its kind as its id in the button group, so checkedId converts straight
// back to a LinkKind.
struct ChoiceText {
    LinkKind kind;
    const char* objectName;
    const char* text;
};

// The order here is the order of the radio buttons from top to bottom.
constexpr ChoiceText kChoiceTexts[] = {
    {LinkKind::Modem, "modemChoice", catalog::programText("Realizar a conexão através de linha telefônica")},
    {LinkKind::LanTcp, "lanChoice", catalog::programText("Realizar a conexão através de ethernet")},
    {LinkKind::ReceiverAccount, "accountChoice",
     catalog::programText("Realizar a conexão através de conta em Receptor IP")},
    {LinkKind::SerialCable, "serialChoice",
     catalog::programText("Realizar a conexão através de porta serial")},
    {LinkKind::CloudRelay, "cloudChoice", catalog::programText("Realizar conexão via Norvalis Cloud")},
};

// Fits a 64-bit count into the bar's int range: -5 becomes 0 and 5000000000 becomes the int
// maximum.
int progressValue(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

TFormConexao::TFormConexao(link::PanelLink& link, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), link_(link), boxes_(std::move(boxes)),
      choicesBox_(new QGroupBox(lookup(" Meio de conexão "), this)), choices_(new QButtonGroup(this)),
      progressBox_(new QGroupBox(lookup(" Progresso "), this)), progress_(new QProgressBar(progressBox_)),
      // "Situação:" shares its language entry with "Situação".
      status_(new QLabel(lookup("Situação") + QChar(':'), this)),
      connect_(ui::dialogButton(this, lookup("&Conectar"), "connect")),
      close_(ui::dialogButton(this, lookup("&Fechar"), "close")) {
    setWindowTitle(lookup("Conexão"));
    status_->setObjectName(QStringLiteral("status"));
    progress_->setObjectName(QStringLiteral("progress"));
    // A range of 0 to 0 makes the bar a busy indicator until onProgress sets a real maximum.
    progress_->setRange(0, 0);
    progressBox_->hide();

    auto* choiceLayout = new QVBoxLayout(choicesBox_);
    for (const ChoiceText& choice : kChoiceTexts) {
        auto* button = new QRadioButton(lookup(choice.text), choicesBox_);
        button->setObjectName(QString::fromLatin1(choice.objectName));
        choices_->addButton(button, static_cast<int>(choice.kind));
        choiceLayout->addWidget(button);
    }
    (new QVBoxLayout(progressBox_))->addWidget(progress_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choicesBox_);
    layout->addWidget(progressBox_);
    layout->addWidget(status_);
    layout->addLayout(ui::buttonRow({}, {connect_, close_}));

    connect(connect_, &QPushButton::clicked, this, &TFormConexao::btnConectarClick);
    connect(close_, &QPushButton::clicked, this, &TFormConexao::reject);

    autoConnectTimer_.setSingleShot(true);
    autoConnectTimer_.setInterval(kAutoConnectDelayMs);
    connect(&autoConnectTimer_, &QTimer::timeout, this, &TFormConexao::timerConexaoAutoTimer);

    connect(&link_, &link::PanelLink::statusChanged, this, &TFormConexao::onStatus);
    connect(&link_, &link::PanelLink::progressChanged, this, &TFormConexao::onProgress);
    connect(&link_, &link::PanelLink::actionCompleted, this, &TFormConexao::onActionCompleted);
    connect(&link_, &link::PanelLink::messageRequested, this, &TFormConexao::onMessage);
    connect(&link_, &link::PanelLink::modemStateChanged, this, &TFormConexao::onModemState);
    connect(&link_, &link::PanelLink::linkClosed, this, &TFormConexao::onLinkClosed);
    // Each change of the session state gives a pending transfer another chance to start.
    connect(&link_, &link::PanelLink::sessionStateChanged, this, &TFormConexao::startTransferWhenIdle);
}

// The last kind is kept as an int, the form linkChoices takes for preselecting a choice.
void TFormConexao::setConnection(const link::PanelConnection& connection, const link::LinkOptions& options,
                                 LinkKind lastKind) {
    connection_ = connection;
    options_ = options;
    lastKind_ = static_cast<int>(lastKind);
}

void TFormConexao::setAvailability(bool modemReady, bool modemEnabled, bool serialCableEnabled) {
    availability_ = {modemReady, modemEnabled, serialCableEnabled};
}

void TFormConexao::setRequestedAction(link::RequestedAction action, int tabIndex) {
    action_ = action;
    tabIndex_ = tabIndex;
}

// Only 1 and 2 are kept as modes; any other value, such as 0, 3 or -1, becomes None.
void TFormConexao::setAutoConnectMode(int mode) {
    autoConnect_ =
        mode == 1 || mode == 2 ? static_cast<link::AutoConnectMode>(mode) : link::AutoConnectMode::None;
}

// formShow runs on every showing, after the base class has handled the event.
void TFormConexao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    formShow();
}

void TFormConexao::formShow() {
    cancelledByUser_ = false;
    if (link_.waitingForCallBack()) {
        // The modem answers the panel's call by itself; the dialog waits for
        // the session it brings.
        action_ = link::RequestedAction::AnswerCallBack;
        move(ConnectionDialogEvent::ShownForCallBack);
        showLinkFace();
        return;
    }
    showStatus(lookup("Situação"));
    progress_->setRange(0, 0);
    progressBox_->hide();
    if (link::isTransferAction(action_)) {
        move(ConnectionDialogEvent::ShownForTransfer);
        enableChoices(false);
        close_->setEnabled(true);
        showLinkFace();
        // The session may be idle already and then tells no change.
        QTimer::singleShot(0, this, &TFormConexao::startTransferWhenIdle);
        return;
    }
    move(ConnectionDialogEvent::ShownForConnection);
    if (linkActive(state_)) {
        // A link already runs: the dialog shows it and lets the operator end it.
        enableChoices(false);
        close_->setEnabled(true);
        showLinkFace();
        return;
    }
    offerChoices();
    // The timer starts only when an auto mode is set; timerConexaoAutoTimer clears the mode, so it
    // acts once per setAutoConnectMode.
    if (autoConnect_ != link::AutoConnectMode::None) autoConnectTimer_.start();
}

void TFormConexao::offerChoices() {
    const link::LinkChoices offered = offeredChoices();
    // Exclusivity is turned off while the buttons are set, because an exclusive group will not
    // uncheck its checked button, and with no preselection none may stay checked.
    choices_->setExclusive(false);
    for (QAbstractButton* button : choices_->buttons()) {
        const auto kind = static_cast<LinkKind>(choices_->id(button));
        button->setEnabled(offered.isEnabled(kind));
        button->setChecked(offered.preselected == kind);
    }
    choices_->setExclusive(true);
    enableChoices(true);
    close_->setEnabled(true);
    setButtonFace(ButtonFace::Connect);
}

link::LinkChoices TFormConexao::offeredChoices() const {
    return link::linkChoices(connection_, availability_, lastKind_, autoConnect_);
}

// Serves three cases. With an active link it gives up a pending transfer and closes the dialog, or
// else disconnects. With the choices enabled it opens the checked kind. Otherwise, after a link
// has ended, it brings the choices back.
void TFormConexao::btnConectarClick() {
    if (linkActive(state_)) {
        if (transferPending(state_)) {
            breakOff();
            QDialog::reject();
            return;
        }
        const bool session = sessionRunning();
        link_.disconnect();
        // Without a session the link closes quietly; the modem tells its own end.
        if (!session && chosenKind_ != LinkKind::Modem) showStatus(link::statusLine(lookup("Desconectado")));
        return;
    }
    if (choicesBox_->isEnabled()) {
        const int checked = choices_->checkedId();
        // With no kind checked the click does nothing.
        if (checked < 0) return;
        progressBox_->hide();
        const auto kind = static_cast<LinkKind>(checked);
        // The modem button can stay checked after onModemState has disabled it, so its
        // availability is checked again here.
        if (kind == LinkKind::Modem && !offeredChoices().isEnabled(LinkKind::Modem)) {
            boxes_.tell(this, lookup("Erro"),
                        lookup("Modem não está disponível. Verifique as configurações do modem"),
                        ui::MessageIcon::Critical);
            return;
        }
        iniciaConexao(kind);
        return;
    }
    // After a link that ended: the choices come back; a transfer asked for is
    // given up.
    progressBox_->hide();
    enableChoices(true);
    close_->setEnabled(true);
    setButtonFace(ButtonFace::Connect);
    if (state_ == ConnectionDialogState::TransferStranded) {
        move(ConnectionDialogEvent::GivenUp);
        cancelledByUser_ = true;
        QDialog::reject();
    }
}

// Close stays disabled while the link opens. The state is moved before connectVia, so any signal
// the link sends during that call already finds the new state.
void TFormConexao::iniciaConexao(LinkKind kind) {
    enableChoices(false);
    close_->setEnabled(false);
    chosenKind_ = kind;
    move(ConnectionDialogEvent::LinkOpened);
    setButtonFace(kind == LinkKind::Modem ? ButtonFace::HangUp : ButtonFace::Disconnect);
    link_.connectVia(kind, connection_, options_);
}

// Records that the operator gave up, then closes the link.
void TFormConexao::breakOff() {
    move(ConnectionDialogEvent::GivenUp);
    cancelledByUser_ = true;
    link_.disconnect();
}

// The Close button ends here too. A pending transfer is broken off, and a link still connecting is
// closed unless the modem is waiting for a call back. In any other state the running link is left
// open.
void TFormConexao::reject() {
    if (transferPending(state_)) {
        breakOff();
    } else {
        const bool connecting = state_ == ConnectionDialogState::Connecting;
        move(ConnectionDialogEvent::GivenUp);
        if (connecting && !link_.waitingForCallBack()) link_.disconnect();
    }
    QDialog::reject();
}

// Runs from formShow's deferred call and from every session state change, but acts only while a
// transfer is due and the engine exists and is idle. The state is moved before the request is
// made.
void TFormConexao::startTransferWhenIdle() {
    if (state_ != ConnectionDialogState::TransferDue) return;
    link::SessionEngine* engine = link_.engine();
    if (!engine || engine->sessionState() != link::SessionState::Idle) return;
    move(ConnectionDialogEvent::TransferStarted);
    link_.requestAction(action_, tabIndex_);
}

// The mode is cleared first, so this acts only once. For ConnectByAccount it checks the receiver
// account choice, resets the tab index to 0 and clicks Conectar for the operator.
void TFormConexao::timerConexaoAutoTimer() {
    const link::AutoConnectMode mode = autoConnect_;
    autoConnect_ = link::AutoConnectMode::None;
    enableChoices(true);
    if (mode == link::AutoConnectMode::PreselectLan)
        choices_->button(static_cast<int>(LinkKind::LanTcp))->setChecked(true);
    if (mode != link::AutoConnectMode::ConnectByAccount) return;
    tabIndex_ = 0;
    choices_->button(static_cast<int>(LinkKind::ReceiverAccount))->setChecked(true);
    btnConectarClick();
}

void TFormConexao::onStatus(const QString& line) {
    // A session that ends while the dialog is hidden shows nothing.
    if (!isVisible()) return;
    showStatus(line);
    // The button face is refreshed, since a modem link turns from dialling to a session.
    if (linkActive(state_)) showLinkFace();
}

// The value is capped at the maximum: 7000 of 5000 shows as 5000.
void TFormConexao::onProgress(qint64 value, qint64 maximum) {
    if (!isVisible()) return;
    progressBox_->show();
    progress_->setRange(0, progressValue(maximum));
    progress_->setValue(std::min(progressValue(value), progress_->maximum()));
}

// Ignored unless an action is pending and the dialog is visible. For a plain connection, as
// opposed to a transfer, the start time and the kind used are recorded and announced before
// accepting.
void TFormConexao::onActionCompleted() {
    if (!actionPending(state_) || !isVisible()) return;
    move(ConnectionDialogEvent::ActionCompleted);
    if (!link::isTransferAction(action_)) {
        startTime_ = QDateTime::currentDateTime();
        lastKind_ = static_cast<int>(chosenKind_);
        emit connectionKindUsed(chosenKind_);
    }
    accept();
}

void TFormConexao::onMessage(const link::LinkMessage& message) {
    if (!isVisible()) return;
    boxes_.tell(this, message.caption, message.text, ui::boxIconOf(message.icon));
}

void TFormConexao::onModemState(link::ModemStateCode code) {
    // Initialising is skipped, so a modem that is still starting keeps its previous readiness.
    if (code == link::ModemStateCode::Initialising) return;
    availability_.modemReady = code == link::ModemStateCode::Ready;
    choices_->button(static_cast<int>(LinkKind::Modem))
        ->setEnabled(offeredChoices().isEnabled(LinkKind::Modem));
}

// The state moves even while the dialog is hidden, so the next showing finds the link closed.
void TFormConexao::onLinkClosed() {
    move(ConnectionDialogEvent::LinkClosed);
    if (!isVisible()) return;
    setButtonFace(ButtonFace::Connect);
    close_->setEnabled(true);
}

void TFormConexao::move(ConnectionDialogEvent event) {
    state_ = nextState(state_, event);
}

void TFormConexao::showStatus(const QString& line) {
    status_->setText(line);
    emit statusTextChanged(line);
}

void TFormConexao::setButtonFace(ButtonFace face) {
    switch (face) {
    case ButtonFace::Connect:
        connect_->setText(lookup("&Conectar"));
        break;
    case ButtonFace::Disconnect:
        connect_->setText(lookup("&Desconecta"));
        break;
    case ButtonFace::HangUp:
        connect_->setText(lookup("&Desliga"));
        break;
    }
}

// With no active link the button offers Conectar. Otherwise it offers Desliga while a modem link
// has no session yet, and Desconecta in every other case.
void TFormConexao::showLinkFace() {
    if (!linkActive(state_)) {
        setButtonFace(ButtonFace::Connect);
        return;
    }
    // A modem link has no session while it dials or waits for a call back.
    const bool dialling = chosenKind_ == LinkKind::Modem && !sessionRunning();
    setButtonFace(dialling ? ButtonFace::HangUp : ButtonFace::Disconnect);
}

void TFormConexao::enableChoices(bool enabled) {
    choicesBox_->setEnabled(enabled);
}

// False when the link has no engine.
bool TFormConexao::sessionRunning() {
    link::SessionEngine* engine = link_.engine();
    return engine && engine->sessionRunning();
}

} // namespace vxp::app
