/*
 * Reads an operator's password without echoing it, taking it from the environment variable when
 * that is set and otherwise asking on the terminal.
 */
#include "cli/terminal_password.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace vxp::cli {

std::optional<QString> askOnTerminalHidden(const QString& prompt) {
    termios shown{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &shown) != 0) return std::nullopt;
    termios hidden = shown;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // The echo goes off before the prompt shows, so nothing typed after it is echoed.
    if (tcsetattr(STDIN_FILENO, TCSANOW, &hidden) != 0) return std::nullopt;
    std::fputs(prompt.toUtf8().constData(), stderr);
    std::fflush(stderr);
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    // The saved settings go back before the read result is checked, so echo returns even when
    // input ended.
    tcsetattr(STDIN_FILENO, TCSANOW, &shown);
    // The Enter key was not echoed, so this newline keeps the next output off the prompt's line.
    std::fputs("\n", stderr);
    if (!read) return std::nullopt;
    // Drops the carriage return left by lines ending in CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromStdString(line);
}

std::optional<QString> operatorPassword(const QString& login) {
    if (qEnvironmentVariableIsSet(kPasswordVariable)) return qEnvironmentVariable(kPasswordVariable);
    return askOnTerminalHidden(QStringLiteral("Password of %1: ").arg(login));
}

} // namespace vxp::cli
