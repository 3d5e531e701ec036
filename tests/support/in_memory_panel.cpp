/*
 * Serves a simulated panel to the program over an in-memory transport. write() splits the
 * program's bytes into request messages with the parser of the link kind, counts CRC errors and
 * queues the requests. Nothing is answered until the test calls answerNext, answerAll, takeAnswer
 * or ignoreNext, and each of these takes the oldest queued request. Serving records the request's
 * command and memory range, then asks the PanelBehaviour, which is built from config_, memory_,
 * counters_ and the panel clock. reconfigure rebuilds that behaviour and carries the live state
 * over.
 */
#include "in_memory_panel.h"

#include "serial_panel.h"

#include "catalog/model_catalog.h"

#include <ios>
#include <utility>

namespace vxp::sim {
namespace {

// Only the identity differs from a default PanelConfig.
PanelConfig configOf(catalog::ModelCode model, catalog::FirmwareByte firmware) {
    PanelConfig config;
    config.identity = {model, firmware};
    return config;
}

// More requests than any whole transfer sends: a program that never stops
// asking still ends the answering.
constexpr int kMaxAnswersInARow = 10'000;

} // namespace

// Lets gtest print a ServedRequest as its command in hex and its address and count in decimal,
// e.g. "0x12 256/64".
void PrintTo(const ServedRequest& request, std::ostream* os) {
    *os << "0x" << std::hex << int(request.code) << std::dec << " " << request.address << "/"
        << request.count;
}

InMemoryPanel::InMemoryPanel(link::LinkKind kind, PanelConfig config)
    : kind_(kind), config_(std::move(config)) {
    // Filled with the fixed seed before the behaviour is made, so the bytes a transfer moves are
    // known in advance.
    memory_.fillRandom(kMemorySeed);
    makeBehaviour();
}

InMemoryPanel::InMemoryPanel(link::LinkKind kind, catalog::ModelCode model, catalog::FirmwareByte firmware)
    : InMemoryPanel(kind, configOf(model, firmware)) {}

void InMemoryPanel::makeBehaviour() {
    // The clock lambda reads panelTime_ on every call, so setPanelTime takes effect without
    // rebuilding the behaviour.
    behaviour_.emplace(config_, memory_, counters_, [this] { return panelTime_; });
}

void InMemoryPanel::open() {
    open_ = true;
    emit opened();
}

// Every write is kept as it came; the parsers keep state between feeds, so one write may complete
// a request that an earlier write began.
void InMemoryPanel::write(const QByteArray& bytes) {
    writes_.push_back(bytes);
    std::vector<QByteArray> messages;
    if (link::isTcpLink(kind_)) {
        ParsedChunk parsed = networkParser_.feed(bytes);
        counters_.crcErrors += parsed.crcErrors;
        messages = std::move(parsed.messages);
    } else {
        ParsedPanelFrames parsed = panelParser_.feed(bytes);
        counters_.crcErrors += parsed.crcErrors;
        messages = std::move(parsed.messages);
    }
    pending_.insert(pending_.end(), messages.begin(), messages.end());
}

void InMemoryPanel::close() {
    open_ = false;
    ++closeCalls_;
}

PanelAnswer InMemoryPanel::serveNext() {
    // Callers check first that a request waits, since front() on an empty deque is undefined.
    const QByteArray request = pending_.front();
    pending_.pop_front();
    served_.push_back(describe(request));
    // Described before answering, so that served() also lists the requests the panel stayed silent
    // to.
    return behaviour_->answer(request);
}

bool InMemoryPanel::answerNext() {
    if (pending_.empty()) return false;
    const PanelAnswer answer = serveNext();
    // A silent answer counts nothing and puts nothing on the line.
    if (answer.reply) {
        ++counters_.repliesSent;
        inject(wire(*answer.reply));
    }
    // A panel on a network or a telephone line ends the call after a hang-up;
    // the cable has no line to drop.
    if (answer.hangUp && kind_ != link::LinkKind::SerialCable) dropLine();
    // True even when the panel stayed silent, so answerAll goes on to the next request.
    return true;
}

void InMemoryPanel::answerAll() {
    // Each reply goes out at once through bytesReceived, so requests the program writes in
    // reaction are queued and answered by this same loop; the cap stops it after 10,000 answers.
    for (int answered = 0; answered < kMaxAnswersInARow && answerNext(); ++answered) {
    }
}

std::optional<link::Message> InMemoryPanel::takeAnswer() {
    if (pending_.empty()) return std::nullopt;
    // Not counted in repliesSent and never followed by a hang-up, because the answer goes to the
    // test and not onto the line.
    return serveNext().reply;
}

QByteArray InMemoryPanel::takeAnswerBytes() {
    const std::optional<link::Message> answer = takeAnswer();
    return answer ? wire(*answer) : QByteArray();
}

void InMemoryPanel::ignoreNext() {
    if (!pending_.empty()) pending_.pop_front();
}

void InMemoryPanel::inject(const QByteArray& bytes) {
    emit bytesReceived(bytes);
}

void InMemoryPanel::dropLine() {
    open_ = false;
    // Both parsers and the queue are cleared, so half a frame or a request from before the drop
    // never reaches a later call.
    networkParser_.reset();
    panelParser_.reset();
    pending_.clear();
    emit closed();
}

QByteArray InMemoryPanel::wire(const link::Message& message) const {
    if (link::isTcpLink(kind_)) return link::networkFrame(message);
    // On the modem and the serial cable, every message follows the acknowledgement byte.
    return QByteArray(1, kSerialAck) + link::panelFrame(message);
}

QByteArray InMemoryPanel::messageIn(const QByteArray& frame) const {
    // Uses fresh parsers, so the panel's own half-parsed input is left untouched; only the first
    // message in the frame is returned.
    const std::vector<QByteArray> messages = link::isTcpLink(kind_)
                                                 ? NetworkFrameParser().feed(frame).messages
                                                 : PanelFrameParser().feed(frame).messages;
    return messages.empty() ? QByteArray() : messages.front();
}

void InMemoryPanel::reconfigure(const std::function<void(PanelConfig&)>& change) {
    // The current live state is saved into the config first, so the new behaviour starts from it
    // and not from the config's older copy.
    config_.live = behaviour_->live();
    change(config_);
    makeBehaviour();
}

std::vector<ServedRequest> InMemoryPanel::memoryRequests() const {
    std::vector<ServedRequest> memory;
    for (const ServedRequest& request : served_)
        if (isMemoryCommand(request.code)) memory.push_back(request);
    return memory;
}

// A request shorter than two bytes gives code 0. Only memory commands get an address and a count,
// read from the payload after the length byte and command with the configured model; when that
// read fails, both stay 0.
ServedRequest InMemoryPanel::describe(const QByteArray& request) const {
    ServedRequest served;
    if (request.size() < 2) return served;
    served.code = static_cast<std::uint8_t>(request[1]);
    if (!isMemoryCommand(served.code)) return served;
    if (const std::optional<MemoryRequest> memory = memoryRequestIn(request.mid(2), config_.identity.model)) {
        served.address = memory->address;
        served.count = static_cast<int>(memory->count);
    }
    return served;
}

} // namespace vxp::sim
