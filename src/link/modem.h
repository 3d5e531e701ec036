#pragma once
// The telephone modem on its serial port: initialisation, dialling, answering
// a panel's call back and hanging up, driven by AT commands and the modem's
// answer lines. The modem is a state machine on a Clock: its inputs are the
// port's bytes and tick(), which the owner calls every kModemCharIntervalMs
// while nextDueMs() has a time (or at that time); nothing here sleeps.
//
// Once the modem reports CONNECT, every byte belongs to the call: call() is
// the byte pipe the session engine runs on, and the modem only watches that
// stream for the "NO CARRIER" that says the line dropped.
//
// Choices made here, in plain words:
// - An ERROR or NO DIALTONE while dialling or answering ends that attempt at
//   once with its status as the reason, instead of waiting for the dial
//   time-out; VOICE ends it like NO CARRIER.
// - BUSY, NO CARRIER and CONNECT count only while a call is being made or
//   answered; at other times (after a hang-up) they are ignored, so one link
//   end never leads to a second one.
// - A call that connects cancels a re-initialisation that was still due, so
//   answering a call back within five seconds of the first call's end does not
//   close the port under the new session; the re-initialisation follows the
//   end of that call instead.
// - With the modem disabled, initialise() leaves the port closed.
// - A command that starts with the escape "+++" (the hang-up) keeps the
//   line quiet for kModemEscapeGuardMs before the escape and again after
//   it, so a modem with a call up takes it as the escape and not as data.
//   The OK that answers the escape alone is not the answer to the command.
#include "link/clock.h"
#include "link/modem_commands.h"
#include "link/transport.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace vxp::link {

inline constexpr std::int64_t kModemCharIntervalMs = 10;
inline constexpr std::int64_t kModemPortSettleMs = 500;
inline constexpr std::int64_t kDialTimeoutMs = 180'000;
inline constexpr std::int64_t kRingWaitMs = 8'000;
inline constexpr std::int64_t kModemReinitialiseDelayMs = 5'000;
// Quiet time around the escape: a little more than a Hayes modem's default
// escape guard time (S12 = 50, one second).
inline constexpr std::int64_t kModemEscapeGuardMs = 1'100;

enum class ModemOperation : std::uint8_t {
    Idle = 0,
    Initialising = 1,
    Dialling = 3,
    Answering = 4,
    HangingUp = 5,
};

// The modem state shown in the main window's status bar.
enum class ModemStateCode : std::uint8_t {
    Ready = 0,        // the modem answered its initialisation
    Initialising = 1, // the initialisation command is on its way
    PortFailed = 2,   // the port could not be opened, or went away
    InitError = 3,    // the modem answered the initialisation with an error
    NoAnswer = 4,     // no answer to the initialisation
};

struct ModemSetup {
    ModemCommands commands;
    QString initString;   // MDMCONFIG's stored initialisation string
    bool enabled = false; // MDMCONFIG: modem enabled
};

class ModemListener {
  public:
    virtual ~ModemListener() = default;
    // The whole status line of the connection dialog ("Situação: Discando...").
    virtual void modemStatusChanged(const QString& line) = 0;
    virtual void modemStateChanged(ModemStateCode code) = 0;
    // The call is up: start the session on call(); at the password step when
    // the call was a panel calling back.
    virtual void modemConnected(bool answeredCallBack) = 0;
    // A call attempt ended before any session (busy, no carrier, dial
    // time-out, dial failure); the modem has already hung up.
    virtual void modemLinkEnded(const QString& reason) = 0;
    // A RING: the first of a call when the modem was not yet ringing;
    // answering when a call back is expected and the modem takes the call.
    virtual void modemRing(bool firstOfCall, bool answering) = 0;
    // Five seconds after a link end: reopen the port and initialise again.
    virtual void modemReinitialisationDue() = 0;
};

class Modem;

// The connected call as the session engine's transport. close() hangs up
// (without closed()); closed() reports the line dropping.
class ModemCallTransport final : public Transport {
    Q_OBJECT
  public:
    explicit ModemCallTransport(Modem& modem) : modem_(modem) {}

    // A call is made by dialling or answering, not here: opened() when one is
    // up, failed() otherwise.
    void open() override;
    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    void close() override;

  private:
    Modem& modem_;
};

class Modem final : public QObject {
  public:
    Modem(const Clock& clock, Transport& port, ModemListener& listener);
    ~Modem() override;

    // Closes the port, opens it again (configured by the caller, opening at
    // once) and, once it settled, sends the initialisation command. False when
    // the port could not be opened (state PortFailed).
    bool initialise(const ModemSetup& setup);
    // Closes the port; the modem is no longer ready and no re-initialisation is due.
    void finalise();
    // Dials the number; false when the port is not open.
    bool dial(const QString& phoneNumber);
    // The modem's part of ending any modem link: stops what it was doing,
    // sends the hang-up command, shows "Desconectado" (or "Aguardando call
    // back") with the reason, and re-initialises five seconds later.
    void hangUp(const QString& reason = {});
    // After a serial-cable link, which borrowed the port: re-initialise in five seconds.
    void scheduleReinitialisation();
    void setCallBackExpected(bool expected) { callBackExpected_ = expected; }

    void tick();
    // When tick() has something to do next; nothing while the modem only waits for bytes.
    std::optional<std::int64_t> nextDueMs() const;

    Transport& call() { return call_; }
    bool ready() const { return ready_; }
    bool inCall() const { return inCall_; }
    bool ringSeen() const { return ringSeen_; }
    bool callBackExpected() const { return callBackExpected_; }
    ModemOperation operation() const { return operation_; }
    // The hang-up command is being typed or its answer is awaited.
    bool hangingUp() const { return operation_ == ModemOperation::HangingUp; }

  private:
    friend class ModemCallTransport;

    void portBytes(const QByteArray& chunk);
    void portClosed();
    void takeLineBytes(QByteArrayView bytes);
    void takeCallBytes(QByteArrayView bytes);
    void handleLine(const QByteArray& line);
    void handleOk();
    void handleError();
    void handleConnect();
    void handleRing();
    void endAttempt(const QString& status, const QString& reason);
    void send(const QString& command);
    void sendNextCharacter(std::int64_t now);
    void writeToPort(const QByteArray& bytes);
    void commandTimedOut();
    void stopPending();
    void leaveCall(bool reportDrop);
    void endCallByProgram();
    void writeCallBytes(const QByteArray& bytes);
    void setStatus(const QString& text, const QString& reason = {});
    bool attemptRunning() const;

    const Clock& clock_;
    Transport& port_;
    ModemListener& listener_;
    ModemCallTransport call_{*this};
    ModemSetup setup_;

    ModemOperation operation_ = ModemOperation::Idle;
    bool attached_ = false; // the port is the modem's, not borrowed by the serial cable
    bool ready_ = false;
    bool inCall_ = false;
    bool callBackExpected_ = false;
    bool ringSeen_ = false;
    bool skipLineFeed_ = false;

    QByteArray outgoing_;
    qsizetype escapeLeft_ = 0; // "+" characters of the escape still to be typed
    std::int64_t nextCharAt_ = 0;
    std::int64_t lastWriteAt_ = 0;
    bool wroteAny_ = false;
    std::int64_t commandDeadline_ = 0;
    std::int64_t dialDeadline_ = 0;
    std::int64_t ringWaitEnd_ = 0;
    std::int64_t reinitialiseAt_ = 0;

    QByteArray line_;
    QByteArray callTail_; // the last bytes of the call, to spot "NO CARRIER"
};

} // namespace vxp::link
