/*
 * Answers the program's panel messages the way the simulated panel would. The count byte is
 * checked, then the command byte picks a handler for refresh, password, memory read and write,
 * hang-up, or status and command requests. Memory requests go to the shared PanelMemory and are
 * tallied in the shared SimCounters. Status and command requests move this behaviour's own copy of
 * the live state. A handler that cannot take a payload leaves the reply empty, and that is counted
 * as malformed.
 */
#include "panel_behaviour.h"

#include "catalog/panel_conversions.h"

namespace vxp::sim {
namespace {

constexpr std::uint8_t kRefresh = 0x10;
constexpr std::uint8_t kPassword = 0x11;
constexpr std::uint8_t kRead = 0x12;
constexpr std::uint8_t kWrite = 0x13;
constexpr std::uint8_t kHangUp = 0x15;
constexpr std::uint8_t kWriteEventCodes = 0x1A;
constexpr std::uint8_t kPasswordTrailer = 0x34;
// A reply code is the request code with bit 7 set, so 0x12 answers with 0x92.
constexpr std::uint8_t kReplyBit = 0x80;

std::uint8_t replyCode(std::uint8_t request) {
    return static_cast<std::uint8_t>(request | kReplyBit);
}

std::uint8_t byteAt(const QByteArray& bytes, qsizetype index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

} // namespace

bool isMemoryCommand(std::uint8_t command) {
    return command == kRead || command == kWrite || command == kWriteEventCodes;
}

std::optional<MemoryRequest> memoryRequestIn(const QByteArray& payload, catalog::ModelCode model) {
    // The large panel uses three address bytes and the others use two, big-endian. For example, 00
    // 40 10 gives address 0x0040, count 16, and data from byte 3.
    const int addressBytes = catalog::isLargePanel(model) ? 3 : 2;
    if (payload.size() < addressBytes + 1) return std::nullopt;
    MemoryRequest request;
    for (int i = 0; i < addressBytes; ++i)
        request.address = (request.address << 8) | byteAt(payload, i);
    request.count = byteAt(payload, addressBytes);
    request.dataAt = addressBytes + 1;
    return request;
}

std::optional<std::array<std::uint8_t, 3>> packedPassword(const QString& digits) {
    // Packs six decimal digits two to a byte, first digit in the high nibble: "123456" gives 0x12
    // 0x34 0x56 before digitToPanel maps each byte. Any other text gives nullopt.
    if (digits.size() != 6) return std::nullopt;
    std::array<std::uint8_t, 3> packed{};
    for (int i = 0; i < 6; ++i) {
        const QChar digit = digits[i];
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9')) return std::nullopt;
        const auto value = static_cast<std::uint8_t>(digit.unicode() - '0');
        packed[i / 2] = static_cast<std::uint8_t>(packed[i / 2] | (i % 2 == 0 ? value << 4 : value));
    }
    for (auto& byte : packed)
        byte = catalog::digitToPanel(byte);
    return packed;
}

// The default clock returns one fixed instant, so time replies do not depend on when a test runs.
// live_ is a copy, so config stays the starting point.
PanelBehaviour::PanelBehaviour(PanelConfig config, PanelMemory& memory, SimCounters& counters,
                               WallClock clock)
    : config_(std::move(config)), password_(packedPassword(config_.password)), memory_(memory),
      counters_(counters),
      clock_(clock ? std::move(clock) : [] { return QDateTime(QDate(2024, 1, 1), QTime(12, 0)); }),
      live_(config_.live) {}

PanelAnswer PanelBehaviour::answer(const QByteArray& request) {
    // Byte 0 must count the bytes after it, so a 3-byte request starts with 2.
    if (request.size() < 2 || byteAt(request, 0) != request.size() - 1) {
        ++counters_.malformedRequests;
        return {};
    }
    const std::uint8_t command = byteAt(request, 1);
    const QByteArray payload = request.mid(2);
    // Counting happens before handling, so a malformed payload for a known command still counts
    // under that command.
    ++counters_.requestsByCommand[command];

    PanelAnswer result;
    if (command == kRefresh)
        result.reply = link::Message(replyCode(kRefresh));
    else if (command == kPassword)
        result.reply = answerPassword(payload);
    else if (command == kRead)
        result.reply = answerRead(payload);
    else if (command == kWrite || command == kWriteEventCodes)
        result.reply = answerWrite(command, payload);
    else if (command == kHangUp)
        result = {link::Message(replyCode(kHangUp)), true};
    else if (isStatusOrCommandRequest(command))
        result.reply = answerStatusOrCommand(command, payload);

    // Unknown commands land here too, since no branch sets a reply for them.
    if (!result.reply) ++counters_.malformedRequests;
    return result;
}

link::Message PanelBehaviour::answerPassword(const QByteArray& payload) const {
    // The payload is three packed digits and the 0x34 trailer. An unset password never matches.
    const bool matches = password_ && payload.size() == 4 && byteAt(payload, 0) == (*password_)[0] &&
                         byteAt(payload, 1) == (*password_)[1] && byteAt(payload, 2) == (*password_)[2] &&
                         byteAt(payload, 3) == kPasswordTrailer;
    return link::Message(matches ? config_.authReply : kAuthWrongPassword);
}

std::optional<link::Message> PanelBehaviour::answerRead(const QByteArray& payload) {
    const std::optional<MemoryRequest> read = memoryRequestIn(payload, config_.identity.model);
    // A read carries no data, so the payload must end at the count byte.
    if (!read || payload.size() != read->dataAt) return std::nullopt;
    if (read->count > kMaxReadCount) return std::nullopt;
    const std::optional<QByteArray> data = memory_.read(read->address, read->count);
    if (!data) return std::nullopt;
    // Addresses and bytes are counted only after the memory read succeeds.
    counters_.readAddresses.add(read->address, read->count);
    counters_.bytesRead += read->count;
    return link::Message(replyCode(kRead), *data);
}

std::optional<link::Message> PanelBehaviour::answerWrite(std::uint8_t command, const QByteArray& payload) {
    const std::optional<MemoryRequest> write = memoryRequestIn(payload, config_.identity.model);
    if (!write) return std::nullopt;
    const QByteArray data = payload.mid(write->dataAt);
    // The data must be exactly count bytes long, and the whole range must fit in memory.
    if (data.size() != static_cast<qsizetype>(write->count) ||
        !PanelMemory::fits(write->address, write->count))
        return std::nullopt;
    // With forgetsWrites the write is still acknowledged and counted, but the memory keeps its old
    // bytes.
    if (!config_.forgetsWrites) memory_.write(write->address, data);
    counters_.writtenAddresses.add(write->address, write->count);
    counters_.bytesWritten += write->count;
    return link::Message(replyCode(command));
}

std::optional<link::Message> PanelBehaviour::answerStatusOrCommand(std::uint8_t command,
                                                                   const QByteArray& payload) {
    // The clock is read once, so the clock command and the reply's panel time use the same
    // instant.
    const QDateTime now = clock_();
    switch (applyCommand(live_, config_.identity, command, payload, now)) {
    case CommandResult::NotUnderstood:
        return std::nullopt;
    case CommandResult::Refused: // "zones open": bit 7 of the acknowledgement
        return link::Message(replyCode(command), QByteArray(1, static_cast<char>(kReplyBit)));
    case CommandResult::Done:
        break;
    }
    // Panel time is the wall clock plus the offset that the clock command stored.
    const QDateTime panelTime = now.addSecs(live_.clockOffsetSeconds);
    return link::Message(replyCode(command), statusReplyPayload(command, config_.identity, live_, panelTime));
}

} // namespace vxp::sim
