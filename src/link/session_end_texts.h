#pragma once
// What the operator is told when a session or a relay handshake ends in one
// of its final states: the status text and, for some, a message box.
#include "link/session_listener.h"

#include <QString>

#include <optional>

namespace vxp::link {

// The whole status line of the link: "Situação: " + text, translated prefix.
QString statusLine(const QString& text);
// The text of a status line without its "Situação: " prefix; another line as it is.
QString statusText(const QString& line);

// Status text after "Situação: " (for a call back, the whole status line).
QString sessionEndStatusText(SessionEnd reason);
// The message box of the final state, if it has one; phoneLink picks the
// wording of a telephone call over that of a connection.
std::optional<LinkMessage> sessionEndMessage(SessionEnd reason, bool phoneLink);

} // namespace vxp::link
