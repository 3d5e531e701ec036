/*
 * Runs one connection to a panel: openLink destroys the previous link and builds the transport for
 * the link kind, an account or cloud handshake where the kind needs one, a Modem for modem links,
 * and a SessionEngine on the raw transport or on the modem's call. Hooks receives every
 * component's callbacks and forwards them to private handlers or out as signals. A QTimer drives
 * the components' tick(). The link ends with linkClosed, emitted at once, after a pause for an
 * open transport, or once the modem's hang-up is answered; an upload can be verified by reading it
 * back.
 */
#include "link/panel_link.h"
#include "link/session_end_texts.h"

#include "catalog/language.h"
#include "link/serial_transport.h"
#include "link/session_framing.h"
#include "link/tcp_transport.h"

namespace vxp::link {

namespace {
constexpr int kTickMs = 100;
// The modem types its commands a character at a time.
constexpr int kModemTickMs = static_cast<int>(kModemCharIntervalMs);
} // namespace

// Each callback either calls a PanelLink handler or re-emits one of PanelLink's signals, so the
// components never see PanelLink itself.
class PanelLink::Hooks final : public SessionListener, public RelayHandshakeListener, public ModemListener {
  public:
    explicit Hooks(PanelLink& link) : link_(link) {}

    // SessionListener
    void statusChanged(const QString& line) override { link_.onSessionStatus(line); }
    void progressChanged(std::int64_t value, std::int64_t maximum) override {
        emit link_.progressChanged(value, maximum);
    }
    void actionCompleted() override { link_.onSessionActionCompleted(); }
    void sessionFailed(SessionEnd reason) override { link_.onSessionFailed(reason); }
    void showMessage(const LinkMessage& message) override { emit link_.messageRequested(message); }
    void monitoringEnded(bool maxTime) override { emit link_.monitoringEnded(maxTime); }
    void linkClosed() override { link_.onSessionLinkClosed(); }
    void replyQueued() override { emit link_.replyQueued(); }

    // RelayHandshakeListener (statusChanged is shared with the session)
    void linked(int relayPathCode) override { link_.onLinked(relayPathCode); }
    void failed(std::optional<SessionEnd> reason, const QString& closingStatus) override {
        // The failure reason, when there is one, is signalled before the link starts to close.
        if (reason) emit link_.sessionFailed(*reason);
        link_.onHandshakeFailed(closingStatus);
    }

    // ModemListener
    void modemStatusChanged(const QString& line) override { emit link_.statusChanged(line); }
    void modemStateChanged(ModemStateCode code) override { link_.onModemState(code); }
    void modemConnected(bool answeredCallBack) override { link_.onModemConnected(answeredCallBack); }
    void modemLinkEnded(const QString& reason) override { link_.onModemLinkEnded(reason); }
    void modemRing(bool firstOfCall, bool answering) override {
        // Only the first ring of a call that the modem answers as a call back is shown; every
        // other ring is dropped.
        if (firstOfCall && answering) emit link_.callBackRinging();
    }
    void modemReinitialisationDue() override { link_.onModemReinitialisationDue(); }

  private:
    PanelLink& link_;
};

PanelLink::PanelLink(const Clock& clock, QObject* parent)
    : QObject(parent), clock_(clock), hooks_(std::make_unique<Hooks>(*this)) {
    connect(&ticker_, &QTimer::timeout, this, &PanelLink::onTick);
}

PanelLink::~PanelLink() {
    ticker_.stop();
    // The transports' last signals must not reach a half-destroyed link.
    if (transport_) QObject::disconnect(transport_.get(), nullptr, this, nullptr);
    if (modem_) QObject::disconnect(&modem_->call(), nullptr, this, nullptr);
}

void PanelLink::connectVia(LinkKind kind, const PanelConnection& connection, const LinkOptions& options) {
    // connectVia dials once the modem reports Ready; initialiseModem only prepares the modem, for
    // example to wait for a call back.
    dialWhenReady_ = true;
    emit connecting(kind);
    openLink(kind, connection, options);
}

void PanelLink::initialiseModem(const PanelConnection& connection, const LinkOptions& options) {
    // openLink would destroy the engine under a running session, so the request is ignored while
    // one runs.
    if (engine_ && engine_->sessionRunning()) return;
    dialWhenReady_ = false;
    openLink(LinkKind::Modem, connection, options);
}

void PanelLink::openLink(LinkKind kind, const PanelConnection& connection, const LinkOptions& options) {
    kind_ = kind;
    connection_ = connection;
    options_ = options;
    sessionRunning_ = false;
    dialled_ = false;
    endAfterHangUp_ = false;
    closeDueAt_ = 0;
    verification_.reset();
    readingBack_ = false;
    // The engine goes first, then the handshakes and the modem, and the transport last, so no
    // object outlives what it refers to.
    engine_.reset();
    account_.reset();
    cloud_.reset();
    modem_.reset();
    transport_.reset();

    // Rebuilt from defaults, so nothing from an earlier link carries over, such as the
    // relayPathCode a cloud link stored.
    session_ = SessionConfig{};
    session_.kind = kind;
    session_.model = connection.model;
    session_.firmware = connection.firmware;
    session_.remotePassword = connection.remotePassword;
    session_.maxConnectionMs = options.maxConnectionMs;
    session_.timeout19Ms = options.timeout19Ms;
    session_.stopAtZeroBlock = options.stopAtZeroBlock;
    session_.replyTimeoutOverrideMs = options.replyTimeoutOverrideMs;

    // The new log replaces the old one only after the engine and handshakes that wrote to it are
    // gone.
    log_ = std::make_unique<ConnectionLog>(options.logFolder, connection.clientName, connection.model,
                                           sessionFraming(kind).logFraming, options.log);

    switch (kind) {
    case LinkKind::LanTcp:
        transport_ = std::make_unique<TcpTransport>(connection.panelHost, connection.panelPort);
        break;
    case LinkKind::ReceiverAccount:
        transport_ = std::make_unique<TcpTransport>(connection.receiverHost, connection.receiverPort);
        // The handshake talks on the raw TCP transport until it reports linked; after that the
        // session runs on the same transport.
        account_ = std::make_unique<AccountHandshake>(clock_, *transport_, *hooks_);
        account_->setLog(log_.get());
        break;
    case LinkKind::CloudRelay:
        transport_ =
            std::make_unique<TcpTransport>(connection.cloudEndpoint.host, connection.cloudEndpoint.port);
        cloud_ = std::make_unique<CloudHandshake>(clock_, *transport_, *hooks_);
        cloud_->setLog(log_.get());
        break;
    case LinkKind::SerialCable:
        transport_ = std::make_unique<SerialTransport>(connection.cable);
        break;
    case LinkKind::Modem:
        // The serial port belongs to the Modem, and the engine only ever sees the modem's call
        // transport.
        transport_ = std::make_unique<SerialTransport>(connection.modemPort);
        modem_ = std::make_unique<Modem>(clock_, *transport_, *hooks_);
        break;
    }

    Transport& sessionTransport = modem_ ? modem_->call() : *transport_;
    engine_ = std::make_unique<SessionEngine>(clock_, sessionTransport, *hooks_);
    engine_->setImages(images_);
    engine_->setLog(log_.get());
    // Starts from the new engine's state, so tellSessionState signals only real changes.
    toldSessionState_ = engine_->sessionState();
    wireTransport(sessionTransport);

    ticker_.start(modem_ ? kModemTickMs : kTickMs);
    if (modem_) {
        // The port is the modem's: it opens it and, once the modem answered its
        // initialisation, the number is dialled.
        if (!modem_->initialise(connection.modemSetup)) {
            emit statusChanged(statusLine(catalog::lookup("Falha ao conectar")));
            ticker_.stop();
            emit linkClosed();
        }
        return;
    }
    // Only TCP links show a connecting line; a serial cable goes straight to opening its port.
    if (isTcpLink(kind)) emit statusChanged(statusLine(catalog::lookup("Conectando...")));
    transport_->open();
}

void PanelLink::wireTransport(Transport& transport) {
    connect(&transport, &Transport::opened, this, [this] {
        if (modem_) return; // the modem reports its own connection
        emit statusChanged(statusLine(catalog::lookup("Porta conectada")));
        // Account and cloud links run their handshake first, and the session starts from onLinked;
        // the other links start the session as soon as the port opens.
        if (account_)
            account_->start(connection_.account);
        else if (cloud_)
            cloud_->start({connection_.cloudMac});
        else
            startSession(false);
    });
    connect(&transport, &Transport::bytesReceived, this, [this](const QByteArray& chunk) {
        // Bytes go to the engine once the session runs, otherwise to whichever handshake exists;
        // with neither, they are dropped.
        if (sessionRunning_) {
            engine_->onBytesReceived(chunk);
            tellSessionState();
        } else if (account_)
            account_->onBytesReceived(chunk);
        else if (cloud_)
            cloud_->onBytesReceived(chunk);
    });
    connect(&transport, &Transport::closed, this, [this] {
        if (sessionRunning_) {
            engine_->onTransportClosed();
            tellSessionState();
        } else if (account_ && account_->running()) {
            account_->onTransportClosed();
        } else if (cloud_) {
            cloud_->onTransportClosed();
        } else if (closeDueAt_ != 0) {
            closeDueAt_ = 0;
            ticker_.stop();
            emit linkClosed();
        }
    });
    connect(&transport, &Transport::failed, this, [this](const QString& reason) {
        emit statusChanged(statusLine(catalog::lookup("Falha ao conectar")) + QStringLiteral(" (") + reason +
                           QChar(')'));
        // A failed open ends the link at once; no session or handshake hears of it.
        ticker_.stop();
        emit linkClosed();
    });
}

void PanelLink::startSession(bool callBack) {
    // Only this copy carries the call-back flag, so session_ stays unchanged for later starts.
    SessionConfig config = session_;
    config.callBackExpected = callBack;
    sessionRunning_ = true;
    engine_->start(config);
    tellSessionState();
}

void PanelLink::setImages(const TransferImages& images) {
    images_ = images;
    // Images set while no engine exists are kept and handed to the next engine in openLink.
    if (engine_) engine_->setImages(images_);
}

void PanelLink::requestAction(RequestedAction action, int tabIndex) {
    if (!engine_) return;
    // Any verification left over from an earlier action is dropped first, which restores the
    // engine's own images.
    dropVerification();
    verificationFailure_.reset();
    // Only actions that readBackActionOf accepts are verified; the setup copies the session's
    // model, firmware and link kind, so the read-back matches the upload.
    if (options_.verifyUpload && readBackActionOf(action)) {
        TransferSetup upload;
        upload.action = static_cast<TransferAction>(action);
        // Only the configuration upload keeps its tab; other actions use tab 0.
        upload.tabIndex = action == RequestedAction::UploadConfiguration ? tabIndex : 0;
        upload.model = session_.model;
        upload.firmware = session_.firmware;
        upload.tcp = isTcpLink(kind_);
        upload.stopAtZeroBlock = session_.stopAtZeroBlock;
        verification_ = std::make_unique<UploadVerification>(upload, images_);
    }
    engine_->requestAction(action, tabIndex);
    tellSessionState();
}

// While an upload is verified its own completion is held back, and the
// read-back shows as the check it is.
void PanelLink::onSessionStatus(const QString& line) {
    // The upload's "Transmissão concluída" is held back because finishReadBack emits it only when
    // the comparison matches.
    if (verification_ && !readingBack_ && line == statusLine(catalog::lookup("Transmissão concluída")))
        return;
    if (verification_ && readingBack_) {
        if (line == statusLine(catalog::lookup("Recepção concluída"))) return;
        // The read-back's own transfer status is replaced by "Verificando envio".
        if (engine_->transfer() && line == statusLine(engine_->transfer()->statusText())) {
            emit statusChanged(statusLine(catalog::lookup("Verificando envio")));
            return;
        }
    }
    emit statusChanged(line);
}

// The engine never keeps the read-back's images beyond the verification.
void PanelLink::dropVerification() {
    // Only while reading back does the engine hold the verification's images, so only then are the
    // link's images put back.
    if (readingBack_) engine_->setImages(images_);
    verification_.reset();
    readingBack_ = false;
}

// A completion means the upload finished when not yet reading back, and the read-back finished
// otherwise; actionCompleted comes only from a plain action or a verified upload that matched.
void PanelLink::onSessionActionCompleted() {
    if (!verification_)
        emit actionCompleted();
    else if (!readingBack_)
        startReadBack();
    else
        finishReadBack();
}

void PanelLink::startReadBack() {
    readingBack_ = true;
    engine_->setImages(verification_->readBackImages());
    engine_->requestAction(verification_->readBackAction(), verification_->tabIndex());
}

void PanelLink::finishReadBack() {
    // compare runs before dropVerification destroys the verification that holds the result.
    const std::optional<UploadMismatch> mismatch = verification_->compare();
    dropVerification();
    if (!mismatch) {
        emit statusChanged(statusLine(catalog::lookup("Transmissão concluída")));
        emit actionCompleted();
        return;
    }
    // verificationFailure_ keeps the mismatch after the verification is gone, and the session is
    // ended instead of reporting the action as done.
    verificationFailure_ = mismatch;
    emit statusChanged(statusLine(uploadMismatchText(*mismatch)));
    emit uploadVerificationFailed(*mismatch);
    engine_->endSession();
}

void PanelLink::endSession() {
    if (!engine_ || !engine_->sessionRunning()) return;
    engine_->endSession();
    tellSessionState();
}

void PanelLink::disconnect() {
    // A running session is left to the engine; otherwise the modem hangs up unless it already is,
    // or the transport closes after a pause.
    if (engine_ && engine_->sessionRunning()) {
        engine_->disconnect();
        tellSessionState();
        return;
    }
    if (modem_) {
        if (!modem_->hangingUp()) modem_->hangUp();
        endLink();
        return;
    }
    closeAfterPause();
}

void PanelLink::onTick() {
    if (account_) account_->tick();
    if (cloud_) cloud_->tick();
    if (modem_) modem_->tick();
    if (engine_) {
        engine_->tick();
        tellSessionState();
    }
    // endAfterHangUp_ is set only when a modem exists, so modem_ is not null here; each tick
    // checks whether the hang-up was answered.
    if (endAfterHangUp_ && !modem_->hangingUp()) endLink();
    // Zero means no close is pending; once the pause is over, the transport closes and the link
    // ends.
    if (closeDueAt_ != 0 && clock_.nowMs() >= closeDueAt_) {
        closeDueAt_ = 0;
        if (transport_) transport_->close();
        ticker_.stop();
        emit linkClosed();
    }
}

void PanelLink::tellSessionState() {
    if (!engine_ || engine_->sessionState() == toldSessionState_) return;
    toldSessionState_ = engine_->sessionState();
    emit sessionStateChanged();
}

void PanelLink::closeAfterPause() {
    // An open transport gets kSocketClosePauseMs before closing; a closed one ends the link at
    // once.
    if (transport_ && transport_->isOpen())
        closeDueAt_ = clock_.nowMs() + kSocketClosePauseMs;
    else {
        ticker_.stop();
        emit linkClosed();
    }
}

void PanelLink::onSessionFailed(SessionEnd reason) {
    // Expecting the call back keeps the modem on its port in onSessionLinkClosed and stops
    // onModemState from dialling again.
    if (reason == SessionEnd::CallBack && modem_) modem_->setCallBackExpected(true);
    emit sessionFailed(reason);
}

void PanelLink::onSessionLinkClosed() {
    // From here on, bytes and closes no longer reach the engine.
    sessionRunning_ = false;
    // An upload or read-back that the link's end broke off proves nothing.
    dropVerification();
    // Closing the call hung the modem up; when the panel is to call back the
    // modem stays on its port to answer.
    if (modem_ && modem_->callBackExpected()) return;
    endLink();
}

void PanelLink::endLink() {
    // The modem's hang-up must be typed and answered before the link is
    // over: whoever listens may close the port at once.
    endAfterHangUp_ = modem_ && modem_->hangingUp();
    // onTick calls endLink again each tick until hangingUp() turns false.
    if (endAfterHangUp_) return;
    ticker_.stop();
    emit linkClosed();
}

void PanelLink::onLinked(int relayPathCode) {
    // Kept in session_, so startSession's copy hands it to the engine.
    session_.relayPathCode = relayPathCode;
    startSession(false);
}

void PanelLink::onHandshakeFailed(const QString& closingStatus) {
    if (!closingStatus.isEmpty()) emit statusChanged(closingStatus);
    closeAfterPause();
}

void PanelLink::onModemState(ModemStateCode code) {
    emit modemStateChanged(code);
    // dialled_ makes sure a Ready dials only once per link, since a re-initialisation reports
    // Ready again; while a call back is expected the modem waits to answer instead.
    if (code == ModemStateCode::Ready && dialWhenReady_ && !dialled_ && !modem_->callBackExpected()) {
        dialled_ = true;
        modem_->dial(connection_.phoneNumber);
    } else if (code == ModemStateCode::PortFailed || code == ModemStateCode::InitError ||
               code == ModemStateCode::NoAnswer) {
        // Only a modem that fails before dialling closes the link here; after a dial, a failure
        // state alone does not end it.
        if (!dialled_) {
            ticker_.stop();
            emit linkClosed();
        }
    }
}

void PanelLink::onModemConnected(bool answeredCallBack) {
    startSession(answeredCallBack);
    // An answered call back then asks the engine straight away for the AnswerCallBack action.
    if (answeredCallBack) requestAction(RequestedAction::AnswerCallBack);
}

void PanelLink::onModemLinkEnded(const QString&) {
    // Clearing sessionRunning_ keeps any late bytes or close away from the engine.
    sessionRunning_ = false;
    endLink();
}

void PanelLink::onModemReinitialisationDue() {
    // Waiting for a call back needs a ready modem to take the ring.
    if (modem_ && modem_->callBackExpected()) modem_->initialise(connection_.modemSetup);
}

} // namespace vxp::link
