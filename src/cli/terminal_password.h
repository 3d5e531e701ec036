#pragma once
// Asking for a password on the terminal without showing what is typed.
#include <QString>

#include <optional>

namespace vxp::cli {

// Writes the prompt to stderr and reads one line from standard input with the
// terminal's echo off (put back afterwards); nothing when standard input is no
// terminal or ends before a line.
std::optional<QString> askOnTerminalHidden(const QString& prompt);

} // namespace vxp::cli
