#pragma once
// The modem's AT command strings as the settings file gives them (section
// MODEM), and the rules that turn them into the bytes sent. In a command
// string "^" and a letter stand for that letter's control character ("^M" is
// carriage return); every other character, "~" included, is sent unchanged.
#include "catalog/settings_file.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace vxp::link {

inline constexpr int kDefaultCommandTimeoutMs = 3000;

struct ModemCommands {
    QString reset = QStringLiteral("ATZ^M");
    // Never sent as it is: a dial is always "AT DT" (see dialCommand).
    QString dial = QStringLiteral("ATDT^M");
    QString hangUp = QStringLiteral("+++~~~ATH0^M");
    QString init; // INITCMD; empty when absent or blank
    QString answer = QStringLiteral("ATA^M");
    QString v32Force;
    QString dialTerminator = QStringLiteral("^M");
    int commandTimeoutMs = kDefaultCommandTimeoutMs;

    friend bool operator==(const ModemCommands&, const ModemCommands&) = default;
};

// Every key of section MODEM, trimmed, with the defaults above for absent
// keys. A CommandTimeOut that is not a positive number gives the default.
ModemCommands readModemCommands(const catalog::SettingsFile& settings);

// The bytes a command string stands for; a "^" not followed by a letter is
// sent as it is.
QByteArray expandControlLetters(QStringView command);

// INITCMD, or else the stored initialisation string and "^M"; a V32FORCECMD
// (without the dial terminator) goes in front of the terminator unless the
// command already contains it.
QString initialisationCommand(const ModemCommands& commands, const QString& storedInitString);

// "AT DT", the number and the dial terminator, whatever DIALCMD says. Only
// characters that belong in a dial string are kept from the number, so a
// stored number can never end the command or add another.
QString dialCommand(const ModemCommands& commands, const QString& phoneNumber);

} // namespace vxp::link
