#include "cli/fleet_operator.h"

#include "catalog/language.h"
#include "db/operator_login.h"

#include <cstdio>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace vxp::cli {
namespace {

// One line typed on the terminal with its echo off; nothing without a terminal.
std::optional<QString> typedOnTerminal(const QString& prompt) {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    termios before{};
    if (tcgetattr(tty, &before) != 0) {
        ::close(tty);
        return std::nullopt;
    }
    termios silent = before;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    const QByteArray question = prompt.toUtf8();
    (void)!::write(tty, question.constData(), static_cast<size_t>(question.size()));
    tcsetattr(tty, TCSAFLUSH, &silent);
    QByteArray line;
    char c = 0;
    while (::read(tty, &c, 1) == 1 && c != '\n')
        line.append(c);
    tcsetattr(tty, TCSAFLUSH, &before);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    return QString::fromUtf8(line);
}

} // namespace

std::optional<QString> operatorPassword(const QString& login) {
    if (qEnvironmentVariableIsSet(kPasswordVariable)) return qEnvironmentVariable(kPasswordVariable);
    return typedOnTerminal(catalog::lookup("Senha") + QStringLiteral(" (") + login + QStringLiteral("): "));
}

OperatorCheck logInOperator(db::DataModule& data, const QString& login, const QString& password,
                            db::ProgramFunction function) {
    const db::LoginCheck checked = db::verificaUsuario(data, login, password);
    if (!checked.accepted) return {std::nullopt, checked.message};
    const db::RightsCheck rights = db::verificaDireito(db::requiredLevel(function), *checked.accepted);
    if (!rights.allowed) return {std::nullopt, rights.message};
    return {checked.accepted, {}};
}

} // namespace vxp::cli
