#pragma once
// Where a session with the panel stands. The numbers are those of the
// communication thread the engine keeps the behaviour of: a message "due" is
// sent next, "sent" waits for the panel to accept it, "accepted"/"answered"
// waits for its reply. How a session ended is not a state: it is the
// SessionEnd the engine reports.
#include <cstdint>

namespace vxp::link {

enum class SessionState : std::uint8_t {
    None = 0,          // no session runs
    Idle = 1,          // authenticated, nothing in flight
    OnlinePending = 3, // an online request or a partition read waits for its reply
    RefreshDue = 16,
    PasswordDue = 17,
    RefreshSent = 32,
    PasswordSent = 33,
    ReadSent = 34,
    WriteSent = 35,
    RefreshAccepted = 48,
    PasswordAccepted = 49,
    ReadAnswered = 50,
    WriteAnswered = 51,
};

// The state a sent message moves to once the panel has accepted it; any
// other state stays as it is.
constexpr SessionState acceptedState(SessionState sent) {
    switch (sent) {
    case SessionState::RefreshSent:
        return SessionState::RefreshAccepted;
    case SessionState::PasswordSent:
        return SessionState::PasswordAccepted;
    case SessionState::ReadSent:
        return SessionState::ReadAnswered;
    case SessionState::WriteSent:
        return SessionState::WriteAnswered;
    default:
        return sent;
    }
}

} // namespace vxp::link
