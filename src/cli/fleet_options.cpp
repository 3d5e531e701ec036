/*
 * Turns the arguments of a fleet command into a backup request. Each value option is declared
 * beside the taker that fills the request, the shared helpers read the line, and the checks that
 * belong to fleet backup follow.
 */
#include "cli/fleet_options.h"

#include "cli/option_values.h"

namespace vxp::cli {
namespace {

// "all", or client codes separated by commas, each once.
std::optional<QString> takeClients(const QString& value, std::optional<QList<int>>& clients) {
    // Only the exact, case-sensitive word all empties the choice, so every client is backed up; a
    // later --clients value still replaces it.
    if (value == QLatin1String("all")) {
        clients.reset();
        return std::nullopt;
    }
    QList<int> codes;
    for (const QString& part : value.split(QChar(','))) {
        bool ok = false;
        const int code = part.trimmed().toInt(&ok);
        // An empty or non-numeric part, zero or a negative id refuses the whole value: "3, 5,3"
        // gives [3, 5], and "3,,5" is refused.
        if (!ok || code <= 0)
            return QStringLiteral("--clients: all, or client ids separated by commas expected");
        if (!codes.contains(code)) codes.append(code);
    }
    clients = codes;
    return std::nullopt;
}

std::optional<QString> takeReport(const QString& value, QString& reportFile) {
    // The ending is compared case-insensitively, so REPORT.CSV is taken.
    if (!value.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) &&
        !value.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return QStringLiteral("--report: a file name ending in .json or .csv expected");
    reportFile = value;
    return std::nullopt;
}

} // namespace

bool isFleetCommand(const QStringList& arguments) {
    return arguments.size() >= 2 && arguments[1] == QLatin1String("fleet");
}

std::variant<FleetBackupRequest, FleetUsage, QString> parseFleetCommand(const QStringList& arguments) {
    FleetBackupRequest request;
    const ValueOption options[] = {
        {valued("db", "FILE", "the installation database (default: the one of the settings file)"),
         textInto(request.databaseFile)},
        {valued("clients", "all|ID,ID,...", "the clients to back up (default: all)"),
         [&](const QString& value) { return takeClients(value, request.clients); }},
        {valued("concurrency", "N", "panels connected at a time (default 4)"),
         integerInto(request.concurrency, 1, kMaxFleetConcurrency,
                     "--concurrency: a number from 1 to 256 expected")},
        {valued("report", "FILE.csv|FILE.json", "writes the report to the file"),
         [&](const QString& value) { return takeReport(value, request.reportFile); }},
        {valued("user", "LOGIN", "the operator; the password comes from VXP_PASSWORD or is asked"),
         textInto(request.user)},
    };
    const QCommandLineOption names(QStringLiteral("names"), QStringLiteral("backs up the names too"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("this text"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "vxp fleet backup: downloads the configuration of every chosen client over its stored link and "
        "stores "
        "a new version when it differs from the newest one. Exit status 0 when no client failed, 1 when some "
        "did, 2 for a bad command line."));
    QStringList words;
    // Unknown options and missing values are refused first; --help then wins over a wrong verb, so
    // "vxp fleet --help" prints the usage.
    if (auto refusal = parseOptions(parser, arguments, options, {names, help}, words)) return *refusal;
    if (parser.isSet(help)) return FleetUsage{parser.helpText()};
    // The positionals include the word fleet itself, so only the two words fleet backup are
    // accepted.
    if (words.size() != 2 || words[1] != QLatin1String("backup"))
        return QStringLiteral("say: fleet backup (see vxp fleet --help)");
    // Values are checked only once the verb is right.
    if (auto refusal = takeValues(parser, options)) return *refusal;
    // A login of only spaces is refused; the untrimmed text stays in the request.
    if (request.user.trimmed().isEmpty()) return QStringLiteral("fleet backup needs --user LOGIN");
    request.names = parser.isSet(names);
    return request;
}

} // namespace vxp::cli
