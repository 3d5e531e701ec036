/*
 * Drives a modem over a port transport and exposes its call as a separate transport. Commands wait
 * in outgoing_ and are written one character per tick, with guard times around the +++ escape.
 * Answer lines are gathered up to each carriage return and acted on according to operation_, while
 * tick turns deadlines into time-outs. Once CONNECT arrives, inCall_ routes port bytes to the
 * call. The call is watched for NO CARRIER, and whatever follows it is read as modem answers
 * again. State changes, status lines, rings and ended attempts are reported to the listener.
 */
#include "link/modem.h"
#include "link/session_end_texts.h"

#include "catalog/language.h"

#include <algorithm>

namespace vxp::link {

using catalog::lookup;

namespace {

// Answer lines longer than this are no modem answer; the rest of such a line
// is dropped so a noisy line cannot grow the buffer.
constexpr qsizetype kMaxLineLength = 128;
// What the modem sends when the line drops during a call.
const QByteArray kNoCarrierInCall = QByteArrayLiteral("\nNO CARRIER\r");
// The escape from a call to command mode.
const QByteArray kEscape = QByteArrayLiteral("+++");

} // namespace

// ---------------------------------------------------------------- the call

void ModemCallTransport::open() {
    // The call transport opens only over a call the modem already has; it never dials.
    if (modem_.inCall())
        emit opened();
    else
        emit failed(QStringLiteral("no call"));
}

bool ModemCallTransport::isOpen() const {
    return modem_.inCall();
}

void ModemCallTransport::write(const QByteArray& bytes) {
    modem_.writeCallBytes(bytes);
}

void ModemCallTransport::close() {
    modem_.endCallByProgram();
}

// ---------------------------------------------------------------- the modem

Modem::Modem(const Clock& clock, Transport& port, ModemListener& listener)
    : clock_(clock), port_(port), listener_(listener) {
    connect(&port_, &Transport::bytesReceived, this, &Modem::portBytes);
    connect(&port_, &Transport::closed, this, &Modem::portClosed);
}

Modem::~Modem() = default;

bool Modem::initialise(const ModemSetup& setup) {
    // Calling finalise first drops any previous port, call and queue, so initialise may be called
    // again at any time.
    finalise();
    setup_ = setup;
    // With the modem disabled this counts as success, and ready_ stays false after finalise.
    if (!setup_.enabled) return true;
    attached_ = true;
    port_.open();
    if (!port_.isOpen()) {
        attached_ = false;
        listener_.modemStateChanged(ModemStateCode::PortFailed);
        return false;
    }
    // The modem gets a moment after the port opened before it is spoken to.
    nextCharAt_ = clock_.nowMs() + kModemPortSettleMs;
    operation_ = ModemOperation::Initialising;
    // The command waits in outgoing_ until nextCharAt_, then goes out one character per tick.
    send(initialisationCommand(setup_.commands, setup_.initString));
    listener_.modemStateChanged(ModemStateCode::Initialising);
    return true;
}

void Modem::finalise() {
    stopPending();
    leaveCall(true);
    port_.close();
    attached_ = false;
    ready_ = false;
    reinitialiseAt_ = 0;
    line_.clear();
}

bool Modem::dial(const QString& phoneNumber) {
    if (!port_.isOpen()) return false;
    setStatus(lookup("Discando..."));
    stopPending();
    operation_ = ModemOperation::Dialling;
    dialDeadline_ = clock_.nowMs() + kDialTimeoutMs;
    send(dialCommand(setup_.commands, phoneNumber));
    return true;
}

void Modem::hangUp(const QString& reason) {
    // The call's end is reported once the hang-up is under way, so whoever
    // hears of it can see that the modem is hanging up.
    const bool dropped = inCall_;
    leaveCall(false);
    stopPending();
    ringSeen_ = false;
    ready_ = false;
    // While a call back is expected, the status asks the operator to wait instead of showing
    // disconnected.
    setStatus(callBackExpected_ ? lookup("Aguardando call back") : lookup("Desconectado"), reason);
    // With the port closed, no hang-up command can be sent, but the reinitialisation is still
    // scheduled.
    if (port_.isOpen()) {
        operation_ = ModemOperation::HangingUp;
        send(setup_.commands.hangUp);
    }
    scheduleReinitialisation();
    if (dropped) emit call_.closed();
}

void Modem::scheduleReinitialisation() {
    // A reinitialisation already scheduled keeps its time, so repeated hang-ups do not push it
    // back.
    if (reinitialiseAt_ == 0) reinitialiseAt_ = clock_.nowMs() + kModemReinitialiseDelayMs;
}

// ---------------------------------------------------------------- time

void Modem::tick() {
    const std::int64_t now = clock_.nowMs();
    if (ringSeen_ && now >= ringWaitEnd_) ringSeen_ = false;
    // A dial or an answer without CONNECT by its deadline ends the attempt. The deadline is
    // cleared first so that it fires once.
    if (dialDeadline_ != 0 && now >= dialDeadline_) {
        dialDeadline_ = 0;
        endAttempt({}, lookup("Timeout ao discar"));
    }
    if (commandDeadline_ != 0 && now >= commandDeadline_) commandTimedOut();
    // Only one character goes out per tick, so the sending rate follows how often tick runs at its
    // due times.
    if (!outgoing_.isEmpty() && now >= nextCharAt_) sendNextCharacter(now);
    if (reinitialiseAt_ != 0 && now >= reinitialiseAt_) {
        reinitialiseAt_ = 0;
        listener_.modemReinitialisationDue();
    }
}

// Gives the earliest time tick has work, or nothing when nothing is pending. For example, a
// character due at 1000 and a command deadline at 5000 give 1000.
std::optional<std::int64_t> Modem::nextDueMs() const {
    std::optional<std::int64_t> due;
    const auto consider = [&due](bool active, std::int64_t at) {
        if (active && (!due || at < *due)) due = at;
    };
    consider(!outgoing_.isEmpty(), nextCharAt_);
    consider(commandDeadline_ != 0, commandDeadline_);
    consider(dialDeadline_ != 0, dialDeadline_);
    consider(ringSeen_, ringWaitEnd_);
    consider(reinitialiseAt_ != 0, reinitialiseAt_);
    return due;
}

void Modem::send(const QString& command) {
    const QByteArray bytes = expandControlLetters(command);
    // Pacing is set up only when this command starts an empty queue; otherwise it follows the
    // characters already waiting.
    if (outgoing_.isEmpty()) {
        nextCharAt_ = std::max(nextCharAt_, clock_.nowMs());
        // The escape needs a quiet line. Its first character waits kModemEscapeGuardMs after the
        // last write, and escapeLeft_ counts its characters so that a guard also follows them.
        if (bytes.startsWith(kEscape)) {
            escapeLeft_ = kEscape.size();
            // With no earlier write there is no silence to wait for.
            if (wroteAny_) nextCharAt_ = std::max(nextCharAt_, lastWriteAt_ + kModemEscapeGuardMs);
        }
    }
    outgoing_.append(bytes);
}

void Modem::sendNextCharacter(std::int64_t now) {
    writeToPort(outgoing_.left(1));
    outgoing_.remove(0, 1);
    nextCharAt_ = now + kModemCharIntervalMs;
    // After the last escape character, the next one waits the guard time instead of the character
    // interval.
    if (escapeLeft_ > 0 && --escapeLeft_ == 0) nextCharAt_ = now + kModemEscapeGuardMs;
    // The command's answer is awaited from its last character on; a dial or an
    // answer has its own, longer time-out.
    if (outgoing_.isEmpty() &&
        (operation_ == ModemOperation::Initialising || operation_ == ModemOperation::HangingUp))
        commandDeadline_ = now + setup_.commands.commandTimeoutMs;
}

// Only an initialisation reports a missing answer. A hang-up without its OK simply returns to
// idle.
void Modem::commandTimedOut() {
    commandDeadline_ = 0;
    const ModemOperation operation = operation_;
    operation_ = ModemOperation::Idle;
    if (operation == ModemOperation::Initialising) listener_.modemStateChanged(ModemStateCode::NoAnswer);
}

void Modem::writeToPort(const QByteArray& bytes) {
    port_.write(bytes);
    // Records the time of this write; the escape guard in send measures from it.
    lastWriteAt_ = clock_.nowMs();
    wroteAny_ = true;
}

void Modem::stopPending() {
    outgoing_.clear();
    escapeLeft_ = 0;
    commandDeadline_ = 0;
    dialDeadline_ = 0;
    operation_ = ModemOperation::Idle;
}

// ---------------------------------------------------------------- receiving

void Modem::portBytes(const QByteArray& chunk) {
    // During a call every byte belongs to the call. Outside one, bytes are modem answers only
    // while the modem is attached, and are dropped otherwise.
    if (inCall_)
        takeCallBytes(chunk);
    else if (attached_)
        takeLineBytes(chunk);
}

void Modem::portClosed() {
    if (!attached_) return;
    // Read before hangUp, which sets operation_ to Idle or HangingUp.
    const bool attempt = attemptRunning();
    hangUp(attempt ? lookup("Modem desconectado") : QString());
    if (attempt) listener_.modemLinkEnded(lookup("Modem desconectado"));
    listener_.modemStateChanged(ModemStateCode::PortFailed);
}

void Modem::takeLineBytes(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A CONNECT handled earlier in this loop switches to call mode, so the rest of the chunk
        // is call data.
        if (inCall_) {
            takeCallBytes(bytes.sliced(i));
            return;
        }
        const char c = bytes[i];
        // A carriage return ends an answer. Line feeds are ignored, and characters past
        // kMaxLineLength are dropped until the line ends.
        if (c == '\r') {
            const QByteArray line = line_.trimmed();
            line_.clear();
            if (!line.isEmpty()) handleLine(line);
        } else if (c != '\n' && line_.size() < kMaxLineLength) {
            line_.append(c);
        }
    }
}

void Modem::takeCallBytes(QByteArrayView bytes) {
    // The first non-empty chunk clears the flag, whether or not it starts with a line feed.
    if (skipLineFeed_ && !bytes.isEmpty()) {
        skipLineFeed_ = false;
        // The line feed that ends the CONNECT line is not the panel's.
        if (bytes.front() == '\n') bytes = bytes.sliced(1);
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // callTail_ holds as many recent bytes as the pattern has, so a NO CARRIER split across
        // chunks, such as "\nNO C" and then "ARRIER\r", is still found.
        callTail_.append(bytes[i]);
        if (callTail_.size() > kNoCarrierInCall.size()) callTail_.remove(0, 1);
        if (callTail_ != kNoCarrierInCall) continue;
        // Bytes up to and including the pattern still go to the call. Then the modem hangs up, and
        // whatever follows is read as modem answers.
        emit call_.bytesReceived(bytes.first(i + 1).toByteArray());
        if (inCall_) hangUp(); // unless the session ended the call on these very bytes
        takeLineBytes(bytes.sliced(i + 1));
        return;
    }
    if (!bytes.isEmpty()) emit call_.bytesReceived(bytes.toByteArray());
}

void Modem::handleLine(const QByteArray& line) {
    // CONNECT is matched by prefix because its line may carry more text; the other answers must
    // match the whole trimmed line.
    if (line == "OK")
        handleOk();
    else if (line == "ERROR" || line == "NO DIALTONE")
        handleError();
    else if (line.startsWith("CONNECT"))
        handleConnect();
    else if (line == "BUSY") {
        // BUSY matters only while dialling, whereas NO CARRIER or VOICE ends either a dial or an
        // answer.
        if (operation_ == ModemOperation::Dialling) endAttempt({}, lookup("Ocupado"));
    } else if (line == "NO CARRIER" || line == "VOICE") {
        if (attemptRunning()) endAttempt({}, lookup("Modem desconectado"));
    } else if (line == "RING")
        handleRing();
}

void Modem::handleOk() {
    switch (operation_) {
    case ModemOperation::Initialising:
        // Calling stopPending clears the command deadline, so no NoAnswer follows the OK.
        stopPending();
        ready_ = true;
        listener_.modemStateChanged(ModemStateCode::Ready);
        break;
    // While dialling, OK only changes the status. The attempt goes on until CONNECT, a failure
    // answer or the dial deadline.
    case ModemOperation::Dialling:
        setStatus(lookup("Aguardando conexão"));
        break;
    case ModemOperation::HangingUp:
        // The escape's own OK comes while the rest of the command waits.
        if (outgoing_.isEmpty()) stopPending();
        break;
    default:
        break;
    }
}

void Modem::handleError() {
    switch (operation_) {
    case ModemOperation::Initialising:
        stopPending();
        listener_.modemStateChanged(ModemStateCode::InitError);
        break;
    case ModemOperation::Dialling:
        endAttempt(lookup("Falha ao discar"), lookup("Falha ao discar"));
        break;
    case ModemOperation::Answering:
        endAttempt(lookup("Erro modem"), lookup("Erro modem"));
        break;
    case ModemOperation::HangingUp:
        stopPending();
        setStatus(lookup("Erro modem"));
        break;
    case ModemOperation::Idle:
        setStatus(lookup("Erro modem"));
        break;
    }
}

void Modem::handleConnect() {
    // A CONNECT that arrives with no dial or answer running is ignored.
    if (!attemptRunning()) return;
    const bool answeredCallBack = operation_ == ModemOperation::Answering;
    stopPending();
    // A live call cancels any reinitialisation that an earlier hang-up scheduled.
    reinitialiseAt_ = 0;
    ringSeen_ = false;
    callBackExpected_ = false;
    inCall_ = true;
    // The line feed after the CONNECT line's carriage return is skipped, and the tail starts empty
    // so no answer bytes join the NO CARRIER match.
    skipLineFeed_ = true;
    callTail_.clear();
    setStatus(lookup("Modem conectado"));
    listener_.modemConnected(answeredCallBack);
}

void Modem::handleRing() {
    const bool first = !ringSeen_;
    ringSeen_ = true;
    ringWaitEnd_ = clock_.nowMs() + kRingWaitMs;
    // A ring is answered only when a call back is expected and no dial or answer is running. Every
    // ring restarts the kRingWaitMs window.
    const bool answering = callBackExpected_ && !attemptRunning();
    if (answering) {
        // An initialisation still being typed is finished first; its answer no longer matters.
        commandDeadline_ = 0;
        operation_ = ModemOperation::Answering;
        // The answer gets the dial time-out as its deadline for CONNECT.
        dialDeadline_ = clock_.nowMs() + kDialTimeoutMs;
        send(setup_.commands.answer);
    }
    listener_.modemRing(first, answering);
}

void Modem::endAttempt(const QString& status, const QString& reason) {
    // A given status is shown first; hangUp then replaces it with its own line and the reason, and
    // the listener hears of the end after that.
    if (!status.isEmpty()) setStatus(status);
    hangUp(reason);
    listener_.modemLinkEnded(reason);
}

bool Modem::attemptRunning() const {
    return operation_ == ModemOperation::Dialling || operation_ == ModemOperation::Answering;
}

// ---------------------------------------------------------------- the call's ends

void Modem::leaveCall(bool reportDrop) {
    // Leaving when not in a call does nothing, so hangUp and endCallByProgram may both reach this.
    if (!inCall_) return;
    inCall_ = false;
    skipLineFeed_ = false;
    callTail_.clear();
    if (reportDrop) emit call_.closed();
}

void Modem::endCallByProgram() {
    if (!inCall_) return;
    // The drop is not reported, and hangUp then sees no call, so a call the program ends never
    // emits closed.
    leaveCall(false);
    hangUp();
}

void Modem::writeCallBytes(const QByteArray& bytes) {
    // Bytes written outside a call are dropped rather than reaching the modem as commands.
    if (inCall_) writeToPort(bytes);
}

void Modem::setStatus(const QString& text, const QString& reason) {
    QString line = statusLine(text);
    // A reason is appended in parentheses, so the reason Ocupado adds " (Ocupado)" after the
    // status line.
    if (!reason.isEmpty()) line += QStringLiteral(" (") + reason + QChar(')');
    listener_.modemStatusChanged(line);
}

} // namespace vxp::link
