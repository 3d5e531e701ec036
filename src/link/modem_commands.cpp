/*
 * Reads the MODEM section's command strings into a ModemCommands and builds the initialisation and
 * dial commands from them. The commands stay strings written with "^" control letters until
 * expandControlLetters turns them into bytes. Each function here works only on its arguments and
 * keeps nothing between calls.
 */
#include "link/modem_commands.h"

namespace vxp::link {
namespace {

const QString kModemSection = QStringLiteral("MODEM");

// Digits, tone keys, the pause (","), wait for dial tone ("W"), pulse and
// tone switches ("P", "T"), flash ("!") and wait for quiet ("@").
bool isDialCharacter(QChar c) {
    static const QString kAllowed = QStringLiteral("0123456789*#,WwPpTt!@");
    return kAllowed.contains(c);
}

} // namespace

ModemCommands readModemCommands(const catalog::SettingsFile& settings) {
    ModemCommands commands;
    // Each field's current value, the struct default, is the fallback, so an absent key keeps its
    // default; the result is trimmed either way, so a key holding only spaces becomes empty.
    const auto read = [&](const char* key, QString& value) {
        value = settings.readString(kModemSection, QString::fromLatin1(key), value).trimmed();
    };
    read("RESETCMD", commands.reset);
    read("DIALCMD", commands.dial);
    read("HANGUPCMD", commands.hangUp);
    read("INITCMD", commands.init);
    read("ANSWERCMD", commands.answer);
    read("V32FORCECMD", commands.v32Force);
    read("DIALTERM", commands.dialTerminator);
    const int timeout =
        settings.readInt(kModemSection, QStringLiteral("CommandTimeOut"), kDefaultCommandTimeoutMs);
    // readInt's fallback covers an absent key, and this check also turns a stored 0 or -5 into
    // kDefaultCommandTimeoutMs.
    commands.commandTimeoutMs = timeout > 0 ? timeout : kDefaultCommandTimeoutMs;
    return commands;
}

QByteArray expandControlLetters(QStringView command) {
    QByteArray bytes;
    bytes.reserve(command.size());
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        // A "^" as the last character has no next character, so it falls through and is sent as it
        // is.
        if (c == u'^' && i + 1 < command.size()) {
            const char16_t next = command[i + 1].unicode();
            if ((next >= u'A' && next <= u'Z') || (next >= u'a' && next <= u'z')) {
                // Keeping only the low five bits gives the same control character for either case:
                // 'M' (0x4D) and 'm' (0x6D) both become 0x0D, carriage return.
                bytes.append(static_cast<char>(next & 0x1F));
                ++i;
                continue;
            }
        }
        bytes.append(c.toLatin1());
    }
    return bytes;
}

QString initialisationCommand(const ModemCommands& commands, const QString& storedInitString) {
    const QString& terminator = commands.dialTerminator;
    QString command =
        commands.init.isEmpty() ? storedInitString.trimmed() + QStringLiteral("^M") : commands.init;
    QString extra = commands.v32Force;
    // Every copy of the dial terminator is taken out of the extra, so inserting it below cannot
    // add a second terminator.
    if (!terminator.isEmpty()) extra.remove(terminator);
    // Nothing is added when there is no extra or the command already holds it, so the extra is
    // never doubled.
    if (extra.isEmpty() || command.contains(extra)) return command;
    // With no terminator, or none in the command, the extra goes at the end. Example: init
    // "ATE0^M" and extra "+MS=11" give end 4, so the command becomes "ATE0+MS=11^M".
    const qsizetype end = terminator.isEmpty() ? -1 : command.lastIndexOf(terminator);
    command.insert(end < 0 ? command.size() : end, extra);
    return command;
}

QString dialCommand(const ModemCommands& commands, const QString& phoneNumber) {
    QString number;
    // Spaces, dashes and brackets are all dropped: "(011) 555-12" gives "01155512".
    for (const QChar c : phoneNumber)
        if (isDialCharacter(c)) number.append(c);
    return QStringLiteral("AT DT") + number + commands.dialTerminator;
}

} // namespace vxp::link
