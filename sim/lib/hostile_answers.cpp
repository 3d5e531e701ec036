/*
 * Turns each reply frame the simulated panel would send into the bytes a hostile mode puts on the
 * wire, chosen by the request code the frame answers. LateCopy keeps the previous frame as state,
 * and Trickle draws bytes from a seeded generator, so one seed repeats the same bytes.
 */
#include "hostile_answers.h"

#include "link/command_set.h"
#include "link/frames.h"

#include <QStringList>

#include <array>
#include <utility>

namespace vxp::sim {
namespace {

// The order of this table is the order in which hostileModeNames() lists the names.
constexpr std::array<std::pair<const char*, HostileMode>, 5> kNames{{
    {"duplicate", HostileMode::Duplicate},
    {"late-copy", HostileMode::LateCopy},
    {"relay-frames", HostileMode::RelayFrames},
    {"trickle", HostileMode::Trickle},
    {"poll-refresh", HostileMode::PollRefresh},
}};

bool isMemoryRequest(std::uint8_t code) {
    using link::RequestCode;
    return code == static_cast<std::uint8_t>(RequestCode::ReadMemory) ||
           code == static_cast<std::uint8_t>(RequestCode::WriteMemory) ||
           code == static_cast<std::uint8_t>(RequestCode::WriteEventCodes);
}

// The relay's answer to the application identification: a frame without the
// forward marker, which a panel session must never take for a panel reply.
QByteArray identificationAnswer() {
    return link::relayFrame(0xE0, QByteArray(1, '\x01'));
}

QByteArray refreshReplyFrame() {
    return link::networkFrame(
        link::Message(static_cast<std::uint8_t>(link::RequestCode::Refresh) | link::kReplyBit));
}

} // namespace

std::optional<HostileMode> hostileModeNamed(QStringView name) {
    for (const auto& [text, mode] : kNames)
        if (name == QLatin1String(text)) return mode;
    return std::nullopt;
}

QString hostileModeNames() {
    QStringList names;
    for (const auto& entry : kNames)
        names << QLatin1String(entry.first);
    return names.join(QStringLiteral(", "));
}

HostileAnswers::HostileAnswers(HostileMode mode, std::uint64_t seed) : mode_(mode), generator_(seed) {}

QByteArray HostileAnswers::wire(std::uint8_t requestCode, const QByteArray& frame) {
    switch (mode_) {
    case HostileMode::None:
    case HostileMode::Trickle:
        return frame;
    case HostileMode::Duplicate:
        return frame + frame;
    case HostileMode::LateCopy:
        // std::exchange stores this frame for the next reply and returns the one stored before,
        // which is sent ahead of it.
        return std::exchange(previous_, frame) + frame;
    case HostileMode::RelayFrames:
        // Only memory reads and writes are replaced; other replies pass through unchanged.
        return isMemoryRequest(requestCode) ? identificationAnswer() : frame;
    case HostileMode::PollRefresh:
        // Online requests get a refresh reply instead of the reply they asked for.
        return link::isOnlineRequest(requestCode) ? refreshReplyFrame() : frame;
    }
    return frame;
}

bool HostileAnswers::startsTrickle(std::uint8_t requestCode) const {
    return mode_ == HostileMode::Trickle && isMemoryRequest(requestCode);
}

QByteArray HostileAnswers::trickleByte() {
    // Each call yields a single byte taken from the low eight bits of the next generator value.
    return QByteArray(1, static_cast<char>(generator_() & 0xFF));
}

} // namespace vxp::sim
