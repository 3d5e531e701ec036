/*
 * Builds the option table and parses the arguments with QCommandLineParser. It then checks them in
 * order: syntax, help, stray arguments, numeric bounds, password, hostile mode, the two memory
 * options and the live script. PanelSimOptions is filled only after all of these pass. The first
 * failing check's message is the result.
 */
#include "panelsim_options.h"
#include "sim_cli_support.h"

#include <QCommandLineParser>
#include <QFile>

namespace vxp::sim {
namespace {

// The live script of --live, or why it cannot be used.
std::variant<LiveState, QString> readLiveScript(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("--live: cannot read %1: %2").arg(path, file.errorString());
    auto parsed = parseLiveScript(QString::fromUtf8(file.readAll()));
    // Both a read failure and a script error name the path, so the message shows which file was
    // refused.
    if (const auto* error = std::get_if<QString>(&parsed))
        return QStringLiteral("--live %1 %2").arg(path, *error);
    // At this point parsed holds the LiveState, and it is returned as that alternative.
    return parsed;
}

} // namespace

std::variant<PanelSimOptions, UsageText, QString> parsePanelSimOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays an alarm panel on TCP 127.0.0.1 for the programmer's tests."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption model(QStringLiteral("model"), "Model code (default 24).", "M", "24");
    const QCommandLineOption firmware(QStringLiteral("firmware"), "Firmware byte (default 0x15).", "B",
                                      "0x15");
    const QCommandLineOption port(QStringLiteral("port"), "TCP port; 0 picks a free one (default 0).", "P",
                                  "0");
    const QCommandLineOption password(QStringLiteral("password"),
                                      "Remote password, six digits (default 123456).", "DDDDDD", "123456");
    const QCommandLineOption authReply(QStringLiteral("auth-reply"),
                                       "Reply code to a right password (default 80).", "CODE", "80");
    const QCommandLineOption memory(QStringLiteral("memory"), "Initial memory image, placed from address 0.",
                                    "FILE");
    const QCommandLineOption randomMemory(QStringLiteral("random-memory"),
                                          "Fill the memory with random bytes.", "SEED");
    const QCommandLineOption dump(QStringLiteral("dump"), "Write the whole memory to FILE on exit.", "FILE");
    const QCommandLineOption live(QStringLiteral("live"),
                                  "Live state to start from: key = value lines (armed, open, troubles...).",
                                  "FILE");
    const QCommandLineOption rtt(QStringLiteral("rtt-ms"), "Delay each reply by N ms.", "N", "0");
    const QCommandLineOption drop(QStringLiteral("drop"), "Lose this percentage of replies.", "PCT", "0");
    const QCommandLineOption corrupt(QStringLiteral("corrupt"),
                                     "Send this percentage of replies with a failing CRC.", "PCT", "0");
    const QCommandLineOption closeAfter(QStringLiteral("close-after"),
                                        "Close the connection after N replies.", "N", "0");
    const QCommandLineOption silent(QStringLiteral("silent"), "Never answer.");
    const QCommandLineOption forgetWrites(QStringLiteral("forget-writes"),
                                          "Acknowledge memory writes but keep the old memory.");
    const QCommandLineOption hostile(
        QStringLiteral("hostile"),
        QStringLiteral("Answer as no honest panel does: %1.").arg(hostileModeNames()), "MODE");
    const QCommandLineOption seed(QStringLiteral("seed"), "Seed of the fault injection (default 1).", "S",
                                  "1");
    parser.addOptions({model, firmware, port, password, authReply, memory, randomMemory, dump, live, rtt,
                       drop, corrupt, closeAfter, silent, forgetWrites, hostile, seed});

    // Unlike process, parse never prints or exits; an unknown option or a missing value comes back
    // as the error text.
    if (!parser.parse(arguments)) return parser.errorText();
    // Help is answered before any value is checked, so --help together with a bad --port still
    // gives the usage text.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) return UsageText{parser.helpText()};
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());

    // The largest int: replyDelayMs is an int, so --rtt-ms must stay within it.
    const std::uint64_t maxInt = 0x7FFFFFFF;
    // Each numeric option is bounded by the type it is later cast to, so the casts below never
    // truncate: --port 70000 is refused here rather than becoming port 4464.
    const NumberBound numbers[] = {{&model, 255},       {&firmware, 255},
                                   {&port, 65535},      {&authReply, 255},
                                   {&rtt, maxInt},      {&drop, 100},
                                   {&corrupt, 100},     {&closeAfter, 0xFFFFFFFF},
                                   {&seed, UINT64_MAX}, {&randomMemory, UINT64_MAX}};
    if (auto problem = numberBoundsProblem(parser, numbers)) return *problem;
    // Relies on the check above: every option passed to this lambda appears in numbers.
    const auto number = [&](const QCommandLineOption& option) {
        return *parseNumber(parser.value(option), UINT64_MAX);
    };

    // The packed bytes are not kept; this only tests the shape. So 12345 or 12a456 is refused,
    // while the digit text itself is stored below.
    if (!packedPassword(parser.value(password)))
        return QStringLiteral("--password: six decimal digits expected");
    // An unset --hostile means HostileMode::None; a set but unknown name leaves no value, which
    // the next line refuses.
    const std::optional<HostileMode> hostileMode =
        parser.isSet(hostile) ? hostileModeNamed(parser.value(hostile)) : HostileMode::None;
    if (!hostileMode) return QStringLiteral("--hostile: one of %1 expected").arg(hostileModeNames());
    if (parser.isSet(memory) && parser.isSet(randomMemory))
        return QStringLiteral("--memory and --random-memory exclude each other");

    PanelSimOptions options;
    // The live file is read last, after every argument check, and replaces the default start state
    // only when --live is given.
    if (parser.isSet(live)) {
        auto script = readLiveScript(parser.value(live));
        if (const auto* error = std::get_if<QString>(&script)) return *error;
        options.panel.live = std::get<LiveState>(script);
    }
    // Each value is within its bound from the table, so these narrowing casts keep it whole.
    options.panel.identity.model = static_cast<catalog::ModelCode>(number(model));
    options.panel.identity.firmware = static_cast<catalog::FirmwareByte>(number(firmware));
    options.panel.password = parser.value(password);
    options.panel.authReply = static_cast<std::uint8_t>(number(authReply));
    options.panel.forgetsWrites = parser.isSet(forgetWrites);
    options.port = static_cast<quint16>(number(port));
    options.memoryFile = parser.value(memory);
    // randomMemorySeed stays empty without --random-memory, so 0 is still a usable seed.
    if (parser.isSet(randomMemory)) options.randomMemorySeed = number(randomMemory);
    options.dumpFile = parser.value(dump);
    options.faults.replyDelayMs = static_cast<int>(number(rtt));
    options.faults.dropPercent = static_cast<int>(number(drop));
    options.faults.corruptPercent = static_cast<int>(number(corrupt));
    options.faults.closeAfterReplies = static_cast<std::uint32_t>(number(closeAfter));
    options.faults.silent = parser.isSet(silent);
    options.faults.hostile = *hostileMode;
    options.faults.seed = number(seed);
    return options;
}

} // namespace vxp::sim
