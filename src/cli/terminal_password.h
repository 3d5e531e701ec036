#pragma once
// Asking for a password on the terminal without showing what is typed.
#include <QString>

#include <optional>

namespace vxp::cli {

// Writes the prompt to stderr and reads one line from standard input with the
// terminal's echo off (put back afterwards); nothing when standard input is no
// terminal or ends before a line.
std::optional<QString> askOnTerminalHidden(const QString& prompt);

// The password of the operator a command-line run acts as: the environment
// variable VXP_PASSWORD when set, else asked on the terminal; never an
// argument, which other users of the computer can read.
inline constexpr char kPasswordVariable[] = "VXP_PASSWORD";
std::optional<QString> operatorPassword(const QString& login);

} // namespace vxp::cli
