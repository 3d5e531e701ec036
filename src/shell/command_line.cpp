/*
 * Turns the joined command line back into items. parseCommandLine splits it at ";", drops the
 * program path, sets clearInUse when the first argument is ACESSO, and hands each item, stripped
 * of leading blanks, to readItem. readItem routes the value after the name to a field or to a
 * reader. A reader either stores a checked value or adds a problem with the raw value and keeps
 * the default.
 */
#include "shell/command_line.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"

namespace vxp::shell {
namespace {

// The trimmed account text may have four characters at most. A longer one is refused before any
// conversion.
constexpr int kAccountDigits = 4;
// An account read as this value empties the account instead of setting it. Because the last CONTA
// counts, it also undoes an earlier one.
constexpr int kNoAccount = 0xFFFF;

// Only leading blanks go, so a value keeps its trailing blanks. For example, the password in
// "SENHA=abc " stays "abc ".
QString withoutLeadingBlanks(const QString& item) {
    qsizetype first = 0;
    while (first < item.size() && item.at(first).isSpace())
        ++first;
    return item.mid(first);
}

// The problem line is the translated label, ": " and the value exactly as it was given, untrimmed.
void addProblem(CommandLineItems& items, const char* text, const QString& value) {
    items.problems.append(catalog::lookup(text) + QStringLiteral(": ") + value);
}

// Account 0 is what every client without an account holds: opening "the
// client of account 0" would pick one of them at random, so it is refused.
void readAccount(CommandLineItems& items, const QString& value) {
    const QString digits = value.trimmed();
    if (digits.isEmpty()) return;
    const std::optional<int> account =
        digits.size() <= kAccountDigits ? catalog::hexTextToInt(digits) : std::nullopt;
    if (!account || *account == 0) {
        addProblem(items, catalog::programText("Conta inválida na linha de comando"), value);
        return;
    }
    if (*account == kNoAccount)
        items.account.reset();
    else
        items.account = static_cast<quint16>(*account);
}

// A blank or unreadable value, anything above 0xFF (checked before the cast) and any code the
// catalog does not know all leave the model at 0 and add a problem.
void readModel(CommandLineItems& items, const QString& value) {
    const std::optional<int> model = value.trimmed().isEmpty() ? std::nullopt : catalog::hexTextToInt(value);
    if (!model || *model > 0xFF || !catalog::isKnownModel(static_cast<catalog::ModelCode>(*model))) {
        addProblem(items, catalog::programText("Modelo inválido na linha de comando"), value);
        return;
    }
    items.model = static_cast<catalog::ModelCode>(*model);
}

// The host is only required to be non-blank and is stored trimmed. A blank one keeps the default
// host.
void readReceiverHost(CommandLineItems& items, const QString& value) {
    const QString host = value.trimmed();
    if (host.isEmpty()) {
        addProblem(items, catalog::programText("Endereço do receptor IP inválido na linha de comando"),
                   value);
        return;
    }
    items.receiverHost = host;
}

// The port is read as decimal. "0", "70000" or "abc" each add a problem and keep 9010.
void readReceiverPort(CommandLineItems& items, const QString& value) {
    bool ok = false;
    const uint port = value.trimmed().toUInt(&ok, 10);
    if (!ok || port < 1 || port > 65535) {
        addProblem(items, catalog::programText("Porta do receptor IP inválida na linha de comando"), value);
        return;
    }
    items.receiverPort = static_cast<quint16>(port);
}

// The whole name must match, ignoring case: "conta" matches CONTA, but "CONTAX" does not.
bool isNamed(const QString& name, const char* expected) {
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// BAIXAR=1 is matched as a whole item before the split, so any other BAIXAR value is ignored. The
// split is at the first "=", so "SENHA=a=b" gives the password "a=b".
void readItem(CommandLineItems& items, const QString& item) {
    if (item.compare(QLatin1String("BAIXAR=1"), Qt::CaseInsensitive) == 0) {
        items.autoDownload = true;
        return;
    }
    const qsizetype equals = item.indexOf(u'=');
    if (equals < 0) return;
    const QString name = item.left(equals);
    const QString value = item.mid(equals + 1);
    if (isNamed(name, "USUARIO"))
        items.user = value;
    else if (isNamed(name, "SENHA"))
        items.password = value;
    else if (isNamed(name, "CONTA"))
        readAccount(items, value);
    else if (isNamed(name, "SENHACNT"))
        items.accountPassword = value;
    else if (isNamed(name, "MODELO"))
        readModel(items, value);
    else if (isNamed(name, "RIP_IP"))
        readReceiverHost(items, value);
    else if (isNamed(name, "RIP_PT"))
        readReceiverPort(items, value);
}

} // namespace

// Every argument, the last one too, is followed by ";". For example, ["prog", "CONTA=12"] gives
// "prog;CONTA=12;", whose empty final part has no "=" and is ignored.
QString joinCommandLine(const QStringList& arguments) {
    QString joined;
    for (const QString& argument : arguments)
        joined += argument + u';';
    return joined;
}

CommandLineItems parseCommandLine(const QString& joined) {
    CommandLineItems items;
    const QStringList parts = joined.split(u';');
    // Starting at 1 skips the program path. An argument that itself holds ";" becomes several
    // items.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // ACESSO counts only as the first argument after the path. It also passes through
        // readItem, which ignores it for lack of "=".
        if (i == 1 && parts.at(i).trimmed().toUpper() == QLatin1String("ACESSO")) items.clearInUse = true;
        readItem(items, withoutLeadingBlanks(parts.at(i)));
    }
    return items;
}

} // namespace vxp::shell
