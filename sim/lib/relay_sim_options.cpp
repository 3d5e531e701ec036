/*
 * Parses the receiver and cloud command lines in two stages. The arguments are first split at each
 * panel flag (--account or --mac). What comes before goes to a QCommandLineParser that knows the
 * shared help and port options plus the mode's own, and each panel's slice goes to the panel
 * simulator's own parser. Panel ids are normalised to one spelling and refused when malformed or
 * repeated. Each stage returns its first error as text, so the whole parse stops at the first
 * problem.
 */
#include "relay_sim_options.h"

#include "link/relay_requests.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <functional>
#include <optional>
#include <set>

namespace vxp::sim {
namespace {

// How one kind of relay names its panels.
struct PanelNaming {
    QString option;    // "account"
    QString valueName; // "HHHH"
    QString help;
    // The id in its one spelling, or nothing for a malformed one.
    std::function<std::optional<QString>(const QString&)> normalise;
};

// Holds a panel's id as typed and the arguments after it, up to the next panel flag.
struct PanelArguments {
    QString id;
    QStringList options;
};

// Holds what both modes share once parsed; the panels keep the command line's order.
struct CommonOptions {
    quint16 port = 0;
    std::vector<HostedPanelOptions> panels;
};

// Accepts only base-10 numbers up to maximum: "65536" with maximum 65535 fails, as does empty or
// non-numeric text, and a leading plus is refused explicitly.
std::optional<std::uint64_t> decimal(const QString& text, std::uint64_t maximum) {
    bool ok = false;
    const std::uint64_t value = text.toULongLong(&ok, 10);
    if (!ok || value > maximum || text.startsWith(QLatin1Char('+'))) return std::nullopt;
    return value;
}

// "12ab" becomes "12AB"; three or five digits, or any non-hex character, are refused.
std::optional<QString> normaliseAccount(const QString& text) {
    static const QRegularExpression account(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    if (!account.match(text).hasMatch()) return std::nullopt;
    return text.toUpper();
}

// Accepts groups of one or two hex digits, then re-spells the address from the bytes parseMacText
// gives, as two upper-case digits per byte joined by colons.
std::optional<QString> normaliseMac(const QString& text) {
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{1,2}(:[0-9A-Fa-f]{1,2}){5}$"));
    if (!mac.match(text).hasMatch()) return std::nullopt;
    const link::MacAddress bytes = link::parseMacText(text);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex(':').toUpper();
}

// The arguments before the first panel, and each panel's own.
std::pair<QStringList, std::vector<PanelArguments>> splitAtPanels(const QStringList& arguments,
                                                                  const QString& option) {
    // For --account, ["sim", "--port", "7", "--account", "12ab", "--model", "X", "--account=34cd"]
    // gives relay ["sim", "--port", "7"] and panels {"12ab", ["--model", "X"]} and {"34cd", []}.
    // Any argument after a panel flag belongs to that panel, relay options included.
    const QString flag = QStringLiteral("--") + option;
    const QString flagWithValue = flag + QLatin1Char('=');
    // The program name stays first because QCommandLineParser skips the first argument.
    QStringList relay{arguments.value(0)};
    std::vector<PanelArguments> panels;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == flag)
            panels.push_back({arguments.value(++i), {}});
        else if (argument.startsWith(flagWithValue))
            panels.push_back({argument.mid(flagWithValue.size()), {}});
        else
            (panels.empty() ? relay : panels.back().options).append(argument);
    }
    return {relay, panels};
}

std::variant<std::vector<HostedPanelOptions>, QString>
parsePanels(const std::vector<PanelArguments>& arguments, const PanelNaming& naming) {
    // A relay with no panel is refused.
    if (arguments.empty()) return QStringLiteral("at least one --%1 is needed").arg(naming.option);
    std::vector<HostedPanelOptions> panels;
    std::set<QString> ids;
    for (const PanelArguments& panel : arguments) {
        const std::optional<QString> id = naming.normalise(panel.id);
        if (!id)
            return QStringLiteral("--%1: %2 expected: %3").arg(naming.option, naming.valueName, panel.id);
        // Duplicates are found after normalising, so "12ab" and "12AB" clash.
        if (!ids.insert(*id).second) return QStringLiteral("--%1 %2 is named twice").arg(naming.option, *id);
        // The panel parser also expects a program name first, hence the prepended word.
        const auto parsed = parsePanelSimOptions(QStringList{QStringLiteral("panel")} + panel.options);
        if (const auto* error = std::get_if<QString>(&parsed))
            return QStringLiteral("--%1 %2: %3").arg(naming.option, *id, *error);
        // Help and the listening port belong to the relay, so a panel's slice may not carry them.
        if (std::holds_alternative<UsageText>(parsed) || std::get<PanelSimOptions>(parsed).port != 0)
            return QStringLiteral("--%1 %2: --help and --port go before the first --%1")
                .arg(naming.option, *id);
        panels.push_back({*id, std::get<PanelSimOptions>(parsed)});
    }
    return panels;
}

// Parses what every relay mode shares (help, port, the panels) after the
// caller has added its own options to the parser, which it then reads.
std::variant<CommonOptions, UsageText, QString>
parseCommon(const QStringList& arguments, QCommandLineParser& parser, const PanelNaming& naming) {
    // Runs on a parser that already holds the mode's options, so the help text and the value
    // lookups cover all of them.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), "TCP port; 0 picks a free one (default 0).", "P",
                                  "0");
    parser.addOption(port);
    parser.addOption(QCommandLineOption(naming.option, naming.help, naming.valueName));

    const auto [relayArguments, panelArguments] = splitAtPanels(arguments, naming.option);
    // Only the relay slice is parsed here; panel options never reach this parser, so it does not
    // refuse them as unknown.
    if (!parser.parse(relayArguments)) return parser.errorText();
    if (parser.isSet(help)) return UsageText{parser.helpText()};
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
    // The port text defaults to "0", so an absent --port passes as 0 and the server picks a port.
    const std::optional<std::uint64_t> portNumber = decimal(parser.value(port), 65535);
    if (!portNumber)
        return QStringLiteral("--port: not a number from 0 to 65535: %1").arg(parser.value(port));

    auto panels = parsePanels(panelArguments, naming);
    if (const auto* error = std::get_if<QString>(&panels)) return *error;
    return CommonOptions{static_cast<quint16>(*portNumber),
                         std::get<std::vector<HostedPanelOptions>>(panels)};
}

// Result codes are bytes: "255" gives 255, while "256" gives nothing.
std::optional<std::uint8_t> resultCode(const QString& text) {
    const auto value = decimal(text, 255);
    return value ? std::optional(static_cast<std::uint8_t>(*value)) : std::nullopt;
}

QString notAResult(const QString& option, const QString& value) {
    return QStringLiteral("--%1: result codes are numbers from 0 to 255: %2").arg(option, value);
}

} // namespace

// The identify and company results have defaults and are always checked. The link and verify
// results are only read when given, so an absent --link-result leaves linkResult empty.
std::variant<ReceiverSimOptions, UsageText, QString> parseReceiverSimOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays an IP receiver on TCP 127.0.0.1 with panels behind accounts. Each --account is followed by "
        "the "
        "options of its panel, as vxp-panelsim takes them (--model, --firmware, --password, --random-memory, "
        "--memory, --dump, --rtt-ms, --drop, --corrupt, --close-after, --silent, --seed, --auth-reply)."));
    const QCommandLineOption identify(QStringLiteral("identify-result"),
                                      "Answer to the application identification (default 1).", "N", "1");
    const QCommandLineOption verify(
        QStringLiteral("verify-results"),
        "Answers to the account verifies of each connection, in turn; then 1 for a "
        "panel's account, 2 while it is linked, 0 for an unknown one.",
        "N,N,...");
    const QCommandLineOption link(
        QStringLiteral("link-result"),
        "Answer to every set-link request (default 1 when the panel is free, else 0).", "N");
    const QCommandLineOption company(QStringLiteral("company-result"),
                                     "Answer to the monitoring-company code (default 1).", "N", "1");
    parser.addOptions({identify, verify, link, company});
    const PanelNaming naming{QStringLiteral("account"), QStringLiteral("HHHH"),
                             QStringLiteral("A panel's account, four hexadecimal digits; repeatable."),
                             normaliseAccount};
    auto common = parseCommon(arguments, parser, naming);
    if (const auto* usage = std::get_if<UsageText>(&common)) return *usage;
    if (const auto* error = std::get_if<QString>(&common)) return *error;

    ReceiverSimOptions options;
    options.port = std::get<CommonOptions>(common).port;
    options.panels = std::move(std::get<CommonOptions>(common).panels);
    // Each pair ties an option to the answer field it fills, so one loop checks and stores both.
    for (const auto& [option, target] : {std::pair{&identify, &options.answers.identifyResult},
                                         std::pair{&company, &options.answers.companyResult}}) {
        const auto value = resultCode(parser.value(*option));
        if (!value) return notAResult(option->names().first(), parser.value(*option));
        *target = *value;
    }
    if (parser.isSet(link)) {
        options.answers.linkResult = resultCode(parser.value(link));
        if (!options.answers.linkResult) return notAResult(link.names().first(), parser.value(link));
    }
    if (parser.isSet(verify)) {
        // "1, 2,0" gives 1, 2 and 0. An empty item, as in "1,,2", fails, and the error quotes the
        // whole list.
        for (const QString& item : parser.value(verify).split(QLatin1Char(','))) {
            const auto value = resultCode(item.trimmed());
            if (!value) return notAResult(verify.names().first(), parser.value(verify));
            options.answers.verifyResults.push_back(*value);
        }
    }
    return options;
}

// Cloud adds one option, the number of requests each connection leaves unanswered, capped at 1000.
std::variant<CloudSimOptions, UsageText, QString> parseCloudSimOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays the cloud relay on TCP 127.0.0.1 with panels behind MAC addresses. Each --mac is followed by "
        "the "
        "options of its panel, as vxp-panelsim takes them (--model, --firmware, --password, --random-memory, "
        "--memory, --dump, --rtt-ms, --drop, --corrupt, --close-after, --silent, --seed, --auth-reply)."));
    const QCommandLineOption silent(QStringLiteral("silent-requests"),
                                    "Requests of each connection left unanswered before the relay answers "
                                    "(default 0).",
                                    "N", "0");
    parser.addOption(silent);
    const PanelNaming naming{QStringLiteral("mac"), QStringLiteral("XX:XX:XX:XX:XX:XX"),
                             QStringLiteral("A panel's Ethernet address; repeatable."), normaliseMac};
    auto common = parseCommon(arguments, parser, naming);
    if (const auto* usage = std::get_if<UsageText>(&common)) return *usage;
    if (const auto* error = std::get_if<QString>(&common)) return *error;

    CloudSimOptions options;
    options.port = std::get<CommonOptions>(common).port;
    options.panels = std::move(std::get<CommonOptions>(common).panels);
    const auto silentRequests = decimal(parser.value(silent), 1000);
    if (!silentRequests)
        return QStringLiteral("--silent-requests: not a number from 0 to 1000: %1").arg(parser.value(silent));
    options.silentRequests = static_cast<int>(*silentRequests);
    return options;
}

} // namespace vxp::sim
