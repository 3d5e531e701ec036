/*
 * Answers the relay handshake requests the program sends to the simulated IP receiver. The command
 * byte of each frame picks a reply frame that carries one result byte. That byte comes from the
 * forced answers when they are set, and otherwise from the hosted panels. The account in a verify
 * or link request is read from four fixed bytes and looked up, upper-cased, in the panel map. A
 * link request also hands back the panel to join, but only when that panel is free and the result
 * is Accepted. Commands it does not know get an empty decision.
 */
#include "ip_receiver.h"

#include "link/frames.h"
#include "link/relay_requests.h"

namespace vxp::sim {
namespace {

using link::RelayCommand;

// An account request: count, command, path code, four account characters, check byte.
constexpr qsizetype kAccountRequestSize = 8;
// The account characters follow the count, command and path code bytes, so an 8-byte request holds
// them at bytes 3-6 and the check byte at byte 7.
constexpr qsizetype kAccountOffset = 3;
constexpr qsizetype kAccountLength = 4;

constexpr std::uint8_t code(link::RelayResult result) {
    return static_cast<std::uint8_t>(result);
}

// Every relay answer is a relay frame made of the request's command byte and one result byte.
QByteArray relayAnswer(std::uint8_t command, std::uint8_t result) {
    return link::relayFrame(command, QByteArray(1, static_cast<char>(result)));
}

} // namespace

IpReceiver::IpReceiver(IpReceiverAnswers answers, std::map<QString, HostedPanel*> panels)
    : answers_(std::move(answers)), panels_(std::move(panels)) {}

RelayDecision IpReceiver::answer(const RelaySession& session, const QByteArray& frame) {
    // Byte 1 is the command, and byte 0 is the count.
    const auto command = static_cast<std::uint8_t>(frame.at(1));
    switch (static_cast<RelayCommand>(command)) {
    case RelayCommand::ApplicationId:
        return {relayAnswer(command, answers_.identifyResult)};
    case RelayCommand::AccountVerify:
        return {relayAnswer(command, verifyResult(session, panelOf(frame)))};
    case RelayCommand::SetLink: {
        HostedPanel* panel = panelOf(frame);
        // A missing panel and a panel already in use both count as unavailable.
        const bool available = panel && !panel->inUse();
        const std::uint8_t result = answers_.linkResult.value_or(
            code(available ? link::RelayResult::Accepted : link::RelayResult::Refused));
        // A forced Accepted hands back no panel unless the panel really is free, so the program
        // can see success while nothing is joined.
        const bool links = available && result == code(link::RelayResult::Accepted);
        return {relayAnswer(command, result), links ? panel : nullptr};
    }
    case RelayCommand::CompanyCode:
        return {relayAnswer(command, answers_.companyResult)};
    // Any other command gets an empty decision.
    default:
        return {};
    }
}

std::uint8_t IpReceiver::verifyResult(const RelaySession& session, const HostedPanel* panel) const {
    // The session counts verify requests, and count n picks forced answer n - 1 while the list
    // lasts. With two forced answers, the third verify falls through to the computed result.
    const auto turn =
        static_cast<std::size_t>(session.requests.at(static_cast<std::uint8_t>(RelayCommand::AccountVerify)));
    if (turn <= answers_.verifyResults.size()) return answers_.verifyResults[turn - 1];
    if (!panel) return code(link::RelayResult::Refused);
    return code(panel->inUse() ? link::RelayResult::AlreadyLinked : link::RelayResult::Accepted);
}

HostedPanel* IpReceiver::panelOf(const QByteArray& frame) const {
    // Only the exact 8-byte layout carries an account. Any other size finds no panel, which verify
    // reports as Refused and link treats as unavailable.
    if (frame.size() != kAccountRequestSize) return nullptr;
    // Upper-casing lets lower-case hexadecimal digits in the request match the upper-case map
    // keys.
    const auto found = panels_.find(QString::fromLatin1(frame.mid(kAccountOffset, kAccountLength)).toUpper());
    return found == panels_.end() ? nullptr : found->second;
}

} // namespace vxp::sim
