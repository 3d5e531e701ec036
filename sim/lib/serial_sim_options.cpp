/*
 * Builds a fresh QCommandLineParser for each call. It registers the options both modes share, adds
 * the dial and timing options only in modem mode, and parses the list behind a made-up program
 * name. The variant carries help text, an error message, or filled SerialSimOptions. Every numeric
 * value is checked against its bound before any is converted, so the conversions below can use
 * parseNumber's result unchecked.
 */
#include "serial_sim_options.h"
#include "sim_cli_support.h"

#include <QCommandLineParser>

#include <vector>

namespace vxp::sim {
namespace {

// Makes an option that takes a value. With a default, isSet stays false but value returns the
// default, and numberBoundsProblem checks that default too.
QCommandLineOption numberOption(const char* name, const char* help, const char* valueName,
                                const char* defaultValue = nullptr) {
    QCommandLineOption option(QString::fromLatin1(name), QString::fromLatin1(help),
                              QString::fromLatin1(valueName));
    if (defaultValue) option.setDefaultValue(QString::fromLatin1(defaultValue));
    return option;
}

} // namespace

std::variant<SerialSimOptions, UsageText, QString> parseSerialSimOptions(const QStringList& options,
                                                                         SerialSimKind kind) {
    const bool modem = kind == SerialSimKind::Modem;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        modem ? QStringLiteral("Plays a Hayes modem with an alarm panel behind it on a pseudo-terminal.")
              : QStringLiteral("Plays an alarm panel on a serial cable (a pseudo-terminal)."));
    const QCommandLineOption help = parser.addHelpOption();
    // Defaults are text and go through the same parsing and bound check as given values, so "0x15"
    // is read as hexadecimal 21.
    const QCommandLineOption model = numberOption("model", "Model code (default 24).", "M", "24");
    const QCommandLineOption firmware =
        numberOption("firmware", "Firmware byte (default 0x15).", "B", "0x15");
    // Taken as text. Its six digits are checked by packedPassword below, not by the number bounds.
    const QCommandLineOption password(QStringLiteral("password"),
                                      "Remote password, six digits (default 123456).", "DDDDDD", "123456");
    const QCommandLineOption authReply =
        numberOption("auth-reply", "Reply code to a right password (default 80).", "CODE", "80");
    const QCommandLineOption memory(QStringLiteral("memory"), "Initial memory image, placed from address 0.",
                                    "FILE");
    const QCommandLineOption randomMemory =
        numberOption("random-memory", "Fill the memory with random bytes.", "SEED");
    const QCommandLineOption dump(QStringLiteral("dump"), "Write the whole memory to FILE on exit.", "FILE");
    parser.addOptions({model, firmware, password, authReply, memory, randomMemory, dump});

    const QCommandLineOption busy(QStringLiteral("busy"), "Every dial answers BUSY.");
    const QCommandLineOption noCarrier(QStringLiteral("no-carrier"), "Every dial answers NO CARRIER.");
    const QCommandLineOption callBack =
        numberOption("call-back-delay-ms",
                     "The panel calls back: answers dialled calls with 67 and rings N ms after.", "N");
    const QCommandLineOption ringInterval =
        numberOption("ring-interval-ms", "Time between RING lines (default 2000).", "N", "2000");
    const QCommandLineOption maxRings =
        numberOption("max-rings", "Rings before giving up (default 8).", "N", "8");
    const QCommandLineOption guard =
        numberOption("guard-ms", "Quiet time around the +++ escape (default 200).", "N", "200");
    const QCommandLineOption connectDelay =
        numberOption("connect-delay-ms", "Time from dial or answer to its result (default 100).", "N", "100");
    const QCommandLineOption keepsLine(
        QStringLiteral("panel-keeps-line"),
        "The panel's hang-up request leaves the line up; only ATH ends the call.");
    // In cable mode these are never registered, so giving --busy there is an unknown-option parse
    // error.
    if (modem)
        parser.addOptions(
            {busy, noCarrier, callBack, ringInterval, maxRings, guard, connectDelay, keepsLine});

    QStringList arguments = options;
    // QCommandLineParser treats the first element as the program name, and callers pass the
    // options without one.
    arguments.prepend(modem ? QStringLiteral("vxp-panelsim modem") : QStringLiteral("vxp-panelsim serial"));
    if (!parser.parse(arguments)) return parser.errorText();
    // --help-all is tested by name because it is not the option addHelpOption returns.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) return UsageText{parser.helpText()};
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());

    // The largest int, since the modem times are cast to int below.
    const std::uint64_t maxMs = 0x7FFFFFFF;
    std::vector<NumberBound> bounds = {
        {&model, 255}, {&firmware, 255}, {&authReply, 255}, {&randomMemory, UINT64_MAX}};
    if (modem)
        bounds.insert(bounds.end(), {{&callBack, maxMs},
                                     {&ringInterval, maxMs},
                                     {&maxRings, maxMs},
                                     {&guard, maxMs},
                                     {&connectDelay, maxMs}});
    if (auto problem = numberBoundsProblem(parser, bounds)) return *problem;
    // Dereferences without testing. Every option passed in here was validated above against a
    // maximum no larger than UINT64_MAX.
    const auto number = [&](const QCommandLineOption& option) {
        return *parseNumber(parser.value(option), UINT64_MAX);
    };

    if (!packedPassword(parser.value(password)))
        return QStringLiteral("--password: six decimal digits expected");
    // These exclusions come after the number checks, so a bad number is reported first.
    if (parser.isSet(memory) && parser.isSet(randomMemory))
        return QStringLiteral("--memory and --random-memory exclude each other");
    if (modem && parser.isSet(busy) && parser.isSet(noCarrier))
        return QStringLiteral("--busy and --no-carrier exclude each other");

    SerialSimOptions result;
    // These casts cannot truncate, because model, firmware and auth-reply were bounded at 255.
    result.panel.identity.model = static_cast<catalog::ModelCode>(number(model));
    result.panel.identity.firmware = static_cast<catalog::FirmwareByte>(number(firmware));
    result.panel.password = parser.value(password);
    result.panel.authReply = static_cast<std::uint8_t>(number(authReply));
    result.memoryFile = parser.value(memory);
    if (parser.isSet(randomMemory)) result.randomMemorySeed = number(randomMemory);
    result.dumpFile = parser.value(dump);
    // Cable mode stops here, leaving modem at HayesOptions' defaults.
    if (!modem) return result;
    result.modem.busy = parser.isSet(busy);
    result.modem.noCarrier = parser.isSet(noCarrier);
    // Without --call-back-delay-ms the field keeps its own default. The other timing options
    // always carry a value through their defaults.
    if (parser.isSet(callBack)) result.modem.callBackDelayMs = static_cast<int>(number(callBack));
    result.modem.ringIntervalMs = static_cast<int>(number(ringInterval));
    result.modem.maxRings = static_cast<int>(number(maxRings));
    result.modem.guardMs = static_cast<int>(number(guard));
    result.modem.connectDelayMs = static_cast<int>(number(connectDelay));
    result.modem.panelKeepsLine = parser.isSet(keepsLine);
    return result;
}

} // namespace vxp::sim
