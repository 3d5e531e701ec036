/*
 * Runs the modem as a state machine over mode_, and received() routes each chunk by mode. Command
 * lines are split at "AT" into commands, and their results choose OK, ERROR or a deferred answer.
 * A dial or answer waits on connectTimer_ before connectionResult() starts a call on a new
 * PanelBehaviour and SerialPanel. Online, plus counting and guardTimer_ detect the escape.
 * endCall() carries the panel's live state into panelConfig_ and may start call-back rings on
 * ringTimer_.
 */
#include "hayes_modem.h"

namespace vxp::sim {
namespace {

// Characters beyond this length on one line are dropped, so a line without a carriage return
// cannot grow the buffer without bound.
constexpr qsizetype kMaxCommandLine = 256;
const QByteArray kConnect = QByteArrayLiteral("CONNECT 2400");

qint64 asJsonNumber(std::uint64_t value) {
    return static_cast<qint64>(value);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits (and an "=value" or "?") that follow a command letter.
qsizetype skipArguments(QByteArrayView command, qsizetype i) {
    // For "E0V1", skipping from after the E stops at the V.
    while (i < command.size() && (isDigit(command[i]) || command[i] == '=' || command[i] == '?'))
        ++i;
    return i;
}

} // namespace

QJsonObject HayesCounters::toJson() const {
    return {
        {"dials", asJsonNumber(dials)},
        {"answers", asJsonNumber(answers)},
        {"rings", asJsonNumber(rings)},
        {"escapes", asJsonNumber(escapes)},
        {"hangUps", asJsonNumber(hangUps)},
        {"panelHangUps", asJsonNumber(panelHangUps)},
        {"onHookCommands", asJsonNumber(onHookCommands)},
    };
}

HayesModem::HayesModem(PtyPair& line, PanelConfig panel, PanelMemory& memory, SimCounters& counters,
                       HayesOptions options, PanelBehaviour::WallClock clock, const link::Clock* lineClock,
                       QObject* parent)
    : QObject(parent), line_(line), panelConfig_(std::move(panel)), memory_(memory), counters_(counters),
      options_(options), clock_(std::move(clock)), lineClock_(lineClock ? *lineClock : steadyClock_),
      lastByteMs_(lineClock_.nowMs()) {
    // All three timers fire once; ringTimeout() and armGuardTimer() restart them when needed.
    for (QTimer* timer : {&connectTimer_, &ringTimer_, &guardTimer_})
        timer->setSingleShot(true);
    connect(&line_, &PtyPair::bytesReceived, this, &HayesModem::received);
    connect(&connectTimer_, &QTimer::timeout, this, &HayesModem::connectionResult);
    connect(&ringTimer_, &QTimer::timeout, this, &HayesModem::ringTimeout);
    connect(&guardTimer_, &QTimer::timeout, this, &HayesModem::tick);
}

HayesModem::~HayesModem() = default;

void HayesModem::received(const QByteArray& chunk) {
    switch (mode_) {
    case Mode::Online:
        onlineBytes(chunk);
        break;
    case Mode::Connecting:
        // Any key aborts a dial or an answer in progress.
        connectTimer_.stop();
        mode_ = Mode::Command;
        respond("NO CARRIER");
        // After the abort, the same chunk is still read as command input.
        commandBytes(chunk);
        break;
    case Mode::Command:
    case Mode::Escaped:
        commandBytes(chunk);
        break;
    }
}

// ---------------------------------------------------------------- command mode

void HayesModem::commandBytes(QByteArrayView bytes) {
    if (echo_ && !bytes.isEmpty()) line_.write(bytes);
    for (const char c : bytes) {
        // Once a command goes online or starts connecting, the rest of this chunk is discarded
        // rather than sent to the panel.
        if (mode_ == Mode::Online || mode_ == Mode::Connecting) return; // the rest of the line is void
        if (c == '\r') {
            const QByteArray commandLine = commandLine_;
            commandLine_.clear();
            executeLine(commandLine);
        } else if (c != '\n' && commandLine_.size() < kMaxCommandLine) {
            commandLine_.append(c);
        }
    }
}

// Characters before "AT" are noise. A second "AT" inside a line starts
// another command, so an initialisation with an extra command glued to it
// (ATE0AT+MS=V32) is taken as the two commands it was meant to be.
void HayesModem::executeLine(const QByteArray& line) {
    const QByteArray upper = line.toUpper();
    qsizetype at = upper.indexOf("AT");
    if (at < 0) return;
    while (at >= 0) {
        const qsizetype next = upper.indexOf("AT", at + 2);
        const QByteArrayView command =
            QByteArrayView(upper).sliced(at + 2, (next < 0 ? upper.size() : next) - at - 2);
        const Result result = executeCommand(command);
        if (result == Result::Error) {
            respond("ERROR");
            return;
        }
        // Pending means the command has answered or will answer later, so the rest of the line is
        // dropped and no OK follows.
        if (result == Result::Pending) return;
        at = next;
    }
    respond("OK");
}

HayesModem::Result HayesModem::executeCommand(QByteArrayView command) {
    qsizetype i = 0;
    while (i < command.size()) {
        const char c = command[i];
        if (c == ' ') {
            ++i;
            continue;
        }
        switch (c) {
        case 'D':
            // The dial string takes the rest of the command, so nothing after it runs.
            return dial(command.sliced(i + 1));
        case 'A':
            return answer();
        case 'O':
            // ATO only resumes an escaped call; on hook it is an error.
            if (mode_ != Mode::Escaped) return Result::Error;
            mode_ = Mode::Online;
            respond(kConnect.constData());
            return Result::Pending;
        case 'H':
            ++hayesCounters_.onHookCommands;
            if (panel_) {
                ++hayesCounters_.hangUps;
                endCall(false);
            }
            i = skipArguments(command, i + 1);
            break;
        case 'Z':
            echo_ = true;
            if (panel_) endCall(false);
            i = skipArguments(command, i + 1);
            break;
        case 'E':
            // A bare E, or E followed by anything but 0, turns echo on.
            echo_ = i + 1 >= command.size() || command[i + 1] != '0';
            i = skipArguments(command, i + 1);
            break;
        case '+':
            return Result::Ok; // an extended command takes the rest of the line
        case '&':
        case '\\':
        case '%':
            // Prefixed commands such as "&F0" skip both the prefix and its letter before the
            // digits.
            i = skipArguments(command, i + 2);
            break;
        default:
            if (c < 'A' || c > 'Z') return Result::Error;
            i = skipArguments(command, i + 1);
            break;
        }
    }
    return Result::Ok;
}

HayesModem::Result HayesModem::dial(QByteArrayView dialString) {
    ++hayesCounters_.dials;
    bool hasDigit = false;
    for (const char c : dialString)
        hasDigit = hasDigit || isDigit(c);
    // A dial needs at least one digit and is refused while a call is up.
    if (!hasDigit || panel_) return Result::Error;
    answering_ = false;
    mode_ = Mode::Connecting;
    connectTimer_.start(options_.connectDelayMs);
    return Result::Pending;
}

HayesModem::Result HayesModem::answer() {
    if (!ringing_) {
        respond("NO CARRIER");
        // Without a ring, ATA answers NO CARRIER itself, and Pending suppresses the line's OK.
        return Result::Pending;
    }
    ++hayesCounters_.answers;
    ringing_ = false;
    ringTimer_.stop();
    answering_ = true;
    mode_ = Mode::Connecting;
    connectTimer_.start(options_.connectDelayMs);
    return Result::Pending;
}

void HayesModem::connectionResult() {
    if (mode_ != Mode::Connecting) return;
    mode_ = Mode::Command;
    // busy and noCarrier apply only to dials; an answered call always connects.
    if (!answering_ && options_.busy)
        respond("BUSY");
    else if (!answering_ && options_.noCarrier)
        respond("NO CARRIER");
    else
        startCall(answering_);
}

// ---------------------------------------------------------------- the call

// A panel set for call back refuses the calls made to it (code 67) and
// authenticates the calls it makes itself.
void HayesModem::startCall(bool panelCalling) {
    // This is a copy, so panelConfig_ keeps the configured reply for the panel's own call back.
    PanelConfig config = panelConfig_;
    if (options_.callBackDelayMs && !panelCalling) config.authReply = kAuthCallBack;
    behaviour_ = std::make_unique<PanelBehaviour>(config, memory_, counters_, clock_);
    // panel_ is built on *behaviour_, and endCall() resets panel_ before behaviour_.
    panel_ = std::make_unique<SerialPanel>(*behaviour_, counters_);
    ++counters_.connections;
    mode_ = Mode::Online;
    plusCount_ = 0;
    respond(kConnect.constData());
    // The quiet before the first data byte is measured from the CONNECT.
    lastByteMs_ = lineClock_.nowMs();
}

// The pluses are data for the panel as they arrive; they become the escape
// only once the guard time after the third has passed in quiet.
void HayesModem::onlineBytes(QByteArrayView bytes) {
    const bool quietBefore = quietMs() >= options_.guardMs;
    lastByteMs_ = lineClock_.nowMs();
    guardTimer_.stop();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Only a chunk's first byte arriving after guard-time quiet can start the count. For
        // example, "+" then "++" arriving soon after counts 1, 2, 3, while "a+++" stays at 0.
        const bool startsEscape = i == 0 && quietBefore;
        if (bytes[i] != '+')
            plusCount_ = 0;
        else
            plusCount_ = startsEscape ? 1 : plusCount_ > 0 ? plusCount_ + 1 : 0;
    }
    toPanel(bytes);
    // toPanel() may have ended the call, hence the mode check.
    if (mode_ == Mode::Online && plusCount_ == 3) armGuardTimer();
}

void HayesModem::tick() {
    if (mode_ != Mode::Online || plusCount_ != 3) return;
    // The timer may fire before the line clock shows the full guard time; it is then armed again
    // for the remainder.
    if (quietMs() < options_.guardMs) {
        armGuardTimer();
        return;
    }
    guardTimer_.stop();
    ++hayesCounters_.escapes;
    mode_ = Mode::Escaped;
    plusCount_ = 0;
    respond("OK");
}

// The timer only wakes the modem when the guard time is due in real time;
// tick() decides by the line clock.
void HayesModem::armGuardTimer() {
    // With guardMs 200 and 50 ms already quiet, the timer waits 150 ms.
    guardTimer_.start(static_cast<int>(options_.guardMs - quietMs()));
}

std::int64_t HayesModem::quietMs() const {
    return lineClock_.nowMs() - lastByteMs_;
}

void HayesModem::toPanel(QByteArrayView bytes) {
    const SerialPanelOutput output = panel_->feed(bytes);
    if (!output.bytes.isEmpty()) line_.write(output.bytes);
    // With panelKeepsLine set, the panel's hang-up request is ignored and the call stays up.
    if (!output.hangUp || options_.panelKeepsLine) return;
    ++hayesCounters_.panelHangUps;
    endCall(true);
}

void HayesModem::endCall(bool byPanel) {
    // This is read before panel_ is reset, because it asks the panel for its last authentication
    // reply.
    const bool callsBack = options_.callBackDelayMs && panel_->lastAuthReply() == kAuthCallBack;
    panelConfig_.live = behaviour_->live(); // the next call finds the panel as this one left it
    panel_.reset();
    behaviour_.reset();
    mode_ = Mode::Command;
    plusCount_ = 0;
    guardTimer_.stop();
    // ATH and ATZ end the call quietly; executeLine() then answers OK for their line.
    if (byPanel) respond("NO CARRIER");
    if (callsBack) {
        ringsLeft_ = options_.maxRings;
        ringTimer_.start(*options_.callBackDelayMs);
    }
}

void HayesModem::ringTimeout() {
    // Rings stop once exhausted or once the modem has left command mode. ringing_ is cleared, so a
    // late ATA gets NO CARRIER.
    if (ringsLeft_ <= 0 || mode_ != Mode::Command) {
        ringing_ = false;
        return;
    }
    --ringsLeft_;
    ringing_ = true;
    ++hayesCounters_.rings;
    respond("RING");
    // Each ring re-arms the timer, so maxRings 8 gives at most eight RING lines.
    ringTimer_.start(options_.ringIntervalMs);
}

void HayesModem::respond(const char* text) {
    line_.write(QByteArray("\r\n") + text + "\r\n");
}

} // namespace vxp::sim
