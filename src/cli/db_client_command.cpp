/*
 * Runs vxp db client add, list and import. runDbClientCommand picks the verb from the fourth
 * argument, builds that verb's value options, whose callbacks write straight into one Request, and
 * parses the rest of the command line. It then checks the login, the import file or the add fields
 * before run opens anything. run starts the operator session for the Clients function, and only
 * then does a verb touch the database. Command-line faults exit with 2, operator refusals with
 * kExitOperatorRefused, an unreadable import file with kExitImportUnreadable.
 */
#include "cli/db_client_command.h"

#include "cli/cli_operator.h"
#include "cli/db_client_fields.h"
#include "cli/db_client_import.h"
#include "cli/db_client_list.h"
#include "cli/db_client_store.h"

#include <QCommandLineParser>
#include <QMap>

#include <algorithm>

#include <cstdio>
#include <iterator>
#include <variant>
#include <vector>

namespace vxp::cli {
namespace {

constexpr int kExitBadCommandLine = 2;

enum class Verb { Add, List, Import };

// Prints the reason to stderr after "vxp: " and gives back the status, so callers can return it in
// one line.
int refuse(const QString& reason, int status) {
    std::fprintf(stderr, "vxp: %s\n", reason.toUtf8().constData());
    return status;
}

// What the verb needs once the operator may go on.
struct Request {
    Verb verb = Verb::List;
    OperatorOptions operatorOptions;
    QMap<QString, QString> fields; // add
    db::ClientForm form;           // add
    ListFormat format = ListFormat::Text;
    QList<CsvRecord> records; // import
};

// The options of the request's verb, taking their values into it.
std::vector<ValueOption> optionsOf(Request& request) {
    std::vector<ValueOption> options;
    for (ValueOption& option : operatorValueOptions(request.operatorOptions))
        options.push_back(std::move(option));
    if (request.verb == Verb::Add)
        for (const ClientField& field : clientFields())
            options.push_back({valued(field.option, field.valueName, field.help),
                               [&request, name = QString::fromLatin1(field.option)](const QString& value) {
                                   // QMap::insert replaces any value already held under that
                                   // option name.
                                   request.fields.insert(name, value);
                                   return std::optional<QString>();
                               }});
    if (request.verb == Verb::List)
        options.push_back(
            {valued("format", "text|json|csv", "how the list is written (default text)"),
             [&request](const QString& value) -> std::optional<QString> {
                 // Matching is exact and case-sensitive: --format JSON is refused with the message
                 // below.
                 const std::pair<const char*, ListFormat> formats[] = {
                     {"text", ListFormat::Text}, {"json", ListFormat::Json}, {"csv", ListFormat::Csv}};
                 for (const auto& [name, format] : formats)
                     if (value == QLatin1String(name)) {
                         request.format = format;
                         return std::nullopt;
                     }
                 return QStringLiteral("--format takes text, json or csv");
             }});
    return options;
}

int run(const Request& request) {
    OperatorRun session(request.operatorOptions);
    if (const auto refusal = session.start(db::ProgramFunction::Clients))
        return refuse(*refusal, kExitOperatorRefused);
    db::DataModule& data = session.data();
    switch (request.verb) {
    case Verb::Add: {
        const db::SaveOutcome saved = storeNewClient(data, request.form);
        if (!saved.saved) return refuse(saved.message, 1);
        // The new client's code is printed alone on stdout, so a script can capture it.
        std::printf("%d\n", saved.code);
        return 0;
    }
    case Verb::List: {
        const auto rows = readClientList(data);
        if (!rows) return refuse(QStringLiteral("the clients could not be read"), 1);
        std::fputs(formatClientList(*rows, request.format).toUtf8().constData(), stdout);
        return 0;
    }
    case Verb::Import:
        // Import returns its own exit status.
        return importClients(data, request.records);
    }
    // Reached only if verb holds a value outside the three cases.
    return 1;
}

} // namespace

bool isDbClientCommand(const QStringList& arguments) {
    return arguments.size() >= 3 && arguments[1] == QLatin1String("db") &&
           arguments[2] == QLatin1String("client");
}

int runDbClientCommand(const QStringList& arguments) {
    // value gives an empty string when there is no fourth argument, which then matches no verb and
    // is refused.
    const QString verbWord = arguments.value(3);
    const std::pair<const char*, Verb> verbs[] = {
        {"add", Verb::Add}, {"list", Verb::List}, {"import", Verb::Import}};
    const auto verb = std::find_if(std::begin(verbs), std::end(verbs),
                                   [&](const auto& v) { return verbWord == QLatin1String(v.first); });
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("this text"));
    if (verb == std::end(verbs)) {
        // Help is recognised here only as the word right after client; vxp db client --help prints
        // the short usage and exits with 0.
        if (verbWord == QLatin1String("--help") || verbWord == QLatin1String("-h")) {
            std::puts(
                "vxp db client add|list|import [--db FILE] --user LOGIN ...; see vxp db client VERB --help");
            return 0;
        }
        return refuse(QStringLiteral("say: db client add, list or import (see --help)"), kExitBadCommandLine);
    }

    Request request;
    request.verb = verb->second;
    const std::vector<ValueOption> options = optionsOf(request);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("vxp db client %1").arg(verbWord));
    if (request.verb == Verb::Import)
        parser.addPositionalArgument(
            QStringLiteral("FILE.csv"),
            QStringLiteral("a header line naming the columns as the options of add "
                           "without dashes (receiver_host, receiver_port), any order"));
    QStringList positionals;
    // Drops db, client and the verb but puts the program name back first, since QCommandLineParser
    // skips the first argument as the program.
    QStringList rest = arguments.mid(4);
    rest.prepend(arguments.first());
    if (auto refusal = parseOptions(parser, rest, options, {help}, positionals))
        return refuse(*refusal, kExitBadCommandLine);
    if (parser.isSet(help)) {
        std::puts(parser.helpText().toUtf8().constData());
        return 0;
    }
    // Values are taken only after the help check, so --help prints without running the value
    // callbacks.
    if (auto refusal = takeValues(parser, options)) return refuse(*refusal, kExitBadCommandLine);
    // Who acts is part of the command line, as for vxp fleet.
    if (request.operatorOptions.login.trimmed().isEmpty())
        return refuse(QStringLiteral("--user LOGIN is required"), kExitBadCommandLine);
    if (request.verb == Verb::Import) {
        if (positionals.size() != 1)
            return refuse(QStringLiteral("import takes one FILE.csv"), kExitBadCommandLine);
        // The file is read before the operator session starts, so an unreadable file exits without
        // opening the database.
        auto file = readImportFile(positionals.first());
        if (const auto* unreadable = std::get_if<QString>(&file))
            return refuse(*unreadable, kExitImportUnreadable);
        request.records = std::get<QList<CsvRecord>>(std::move(file));
    } else if (!positionals.isEmpty()) {
        return refuse(QStringLiteral("unexpected \"%1\"").arg(positionals.first()), kExitBadCommandLine);
    }
    if (request.verb == Verb::Add) {
        // The add form is built and checked before the database is opened, so a bad field exits
        // with 2.
        auto form = clientFormOf(request.fields);
        if (const auto* refusal = std::get_if<QString>(&form)) return refuse(*refusal, kExitBadCommandLine);
        request.form = std::get<db::ClientForm>(std::move(form));
    }
    return run(request);
}

} // namespace vxp::cli
