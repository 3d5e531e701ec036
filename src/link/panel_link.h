#pragma once
// The panel link without its window: picks the transport of the chosen link
// kind, runs what comes before a session (the relay handshake of an IP
// receiver account or of the cloud relay, the modem's dialling), then the
// session engine over the same byte pipe. The connection dialog and the
// command-line tool both drive it and listen to its signals.
#include "catalog/model_catalog.h"
#include "link/account_handshake.h"
#include "link/clock.h"
#include "link/cloud_endpoint.h"
#include "link/cloud_handshake.h"
#include "link/connection_log.h"
#include "link/link_kind.h"
#include "link/modem.h"
#include "link/relay_handshake_listener.h"
#include "link/serial_port_settings.h"
#include "link/session_engine.h"
#include "link/session_listener.h"
#include "link/transfer_walk.h"
#include "link/transport.h"
#include "link/upload_verification.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>

namespace vxp::link {

// Where the panel is, for every link kind; only the chosen kind's part is read.
struct PanelConnection {
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    QString clientName;     // names the connection log file
    QString remotePassword; // six digits
    // LAN TCP
    QString panelHost;
    quint16 panelPort = 0;
    // IP receiver account
    QString receiverHost;
    quint16 receiverPort = 0;
    AccountHandshakeConfig account;
    // cloud relay
    RelayEndpoint cloudEndpoint;
    QString cloudMac;
    // serial cable
    SerialPortSettings cable;
    // telephone modem
    SerialPortSettings modemPort;
    ModemSetup modemSetup;
    QString phoneNumber;
};

struct LinkOptions {
    std::int64_t maxConnectionMs = 600'000;
    std::int64_t timeout19Ms = 30'000;
    bool stopAtZeroBlock = false;
    // Read back what an upload wrote; it completes only when the panel gave
    // every byte back.
    bool verifyUpload = true;
    std::optional<std::int64_t> replyTimeoutOverrideMs;
    bool log = false; // write the connection log into logFolder
    QString logFolder;
};

class PanelLink final : public QObject {
    Q_OBJECT
  public:
    explicit PanelLink(const Clock& clock, QObject* parent = nullptr);
    ~PanelLink() override;

    // The images transfers fill and send; they must outlive the transfers.
    // A running session takes them for its next transfer.
    void setImages(const TransferImages& images);

    // Opens the link of the given kind; the session follows by itself.
    void connectVia(LinkKind kind, const PanelConnection& connection, const LinkOptions& options);
    // Opens the modem's port and initialises the modem without dialling, so
    // that it is ready and can take a panel's call back (program start).
    void initialiseModem(const PanelConnection& connection, const LinkOptions& options);
    // What the operator asked for; a transfer starts once the session is idle.
    // A verified upload completes (statusChanged "Transmissão concluída",
    // actionCompleted) after its read-back matched; a difference ends the
    // session with uploadVerificationFailed instead.
    void requestAction(RequestedAction action, int tabIndex = 0);
    // Sends the hang-up command and ends the session.
    void endSession();
    // The "Desconecta" button; a modem hang-up under way is left to finish.
    void disconnect();

    LinkKind kind() const { return kind_; }
    // What the latest connection sent so far, handshakes included.
    LinkTraffic traffic() const { return log_ ? log_->traffic() : LinkTraffic{}; }
    SessionEngine* engine() { return engine_.get(); }
    // The modem is typing its hang-up command or waiting for its answer.
    bool modemHangingUp() const { return modem_ && modem_->hangingUp(); }
    // True while a modem link waits for the panel to call back.
    bool waitingForCallBack() const { return modem_ && modem_->callBackExpected() && !modem_->inCall(); }
    // How the read-back of the last action asked for ended in a difference.
    const std::optional<UploadMismatch>& verificationFailure() const { return verificationFailure_; }

  signals:
    // connectVia() starts an attempt over this link kind.
    void connecting(vxp::link::LinkKind kind);
    void statusChanged(const QString& line);
    void progressChanged(qint64 value, qint64 maximum);
    void actionCompleted();
    // The engine's session state moved on (read it from engine()).
    void sessionStateChanged();
    void sessionFailed(vxp::link::SessionEnd reason);
    void messageRequested(const vxp::link::LinkMessage& message);
    void monitoringEnded(bool maxTime);
    void replyQueued();
    void modemStateChanged(vxp::link::ModemStateCode code);
    // The panel that said it would call back rings; the modem answers it.
    void callBackRinging();
    // The link is down and its transport closed, or for the modem hung up
    // (a modem waiting for a call back keeps its port).
    void linkClosed();
    // The panel did not give back what the upload wrote (before the session ends).
    void uploadVerificationFailed(const vxp::link::UploadMismatch& mismatch);

  private:
    // Takes the calls of the engine, the handshakes and the modem.
    class Hooks;
    friend class Hooks;

    void onSessionStatus(const QString& line);
    void onSessionActionCompleted();
    void startReadBack();
    void finishReadBack();
    void dropVerification();
    void onSessionFailed(SessionEnd reason);
    void onSessionLinkClosed();
    void onLinked(int relayPathCode);
    void onHandshakeFailed(const QString& closingStatus);
    void onModemState(ModemStateCode code);
    void onModemConnected(bool answeredCallBack);
    void onModemLinkEnded(const QString& reason);
    void onModemReinitialisationDue();
    void openLink(LinkKind kind, const PanelConnection& connection, const LinkOptions& options);
    void wireTransport(Transport& transport);
    void startSession(bool callBack);
    void onTick();
    // sessionStateChanged() when the engine's state differs from the last one told.
    void tellSessionState();
    void closeAfterPause();
    // linkClosed(), once the modem has hung up.
    void endLink();

    const Clock& clock_;
    TransferImages images_;
    LinkKind kind_ = LinkKind::LanTcp;
    PanelConnection connection_;
    LinkOptions options_;
    SessionConfig session_;

    std::unique_ptr<Hooks> hooks_; // first in, last out: the parts below call it
    std::unique_ptr<ConnectionLog> log_;
    std::unique_ptr<Transport> transport_;
    std::unique_ptr<Modem> modem_;
    std::unique_ptr<AccountHandshake> account_;
    std::unique_ptr<CloudHandshake> cloud_;
    std::unique_ptr<SessionEngine> engine_;
    std::unique_ptr<UploadVerification> verification_; // of the upload or read-back under way
    bool readingBack_ = false;
    std::optional<UploadMismatch> verificationFailure_;
    bool sessionRunning_ = false; // bytes go to the engine, not the handshake
    bool dialled_ = false;
    bool dialWhenReady_ = true; // false while the modem only waits for calls
    bool endAfterHangUp_ = false;
    decltype(std::declval<const SessionEngine&>().sessionState()) toldSessionState_{};
    std::int64_t closeDueAt_ = 0;
    QTimer ticker_;
};

} // namespace vxp::link
