/*
 * Turns vxp's argument list into one CliRequest: an error text, a help request, a db init or
 * demo-client request, an online status or command request, or a transfer's options. db init and
 * db demo-client are recognised by their first two words and parsed with option sets of their own.
 * Every other command line goes through a single QCommandLineParser, whose valued options each
 * carry a setter that takeValues runs. After that, the positional words pick the action, and the
 * model, link, password and file checks run in a fixed order. The first refusal met is returned,
 * so a line with several faults reports only one.
 */
#include "cli/cli_options.h"

#include "cli/cli_help.h"
#include "cli/link_kind_names.h"
#include "cli/option_values.h"
#include "online/remote_commands.h"

#include <QRegularExpression>

#include <algorithm>

namespace vxp::cli {
namespace {

// "3,5-8": every zone once, in order.
std::optional<QList<int>> zoneList(const QString& text) {
    // Zones are limited to 1..250 here. The chosen model's own zone count is checked later, in
    // parseCommandLine, once --model is known.
    constexpr int kLastZone = 250;
    QList<int> zones;
    for (const QString& part : text.split(QChar(','))) {
        // Each comma-separated part is either one zone or a range: "5-8" splits into two ends, and
        // "3" into one, which then serves as both first and last.
        const QStringList ends = part.trimmed().split(QChar('-'));
        bool okFirst = false;
        const int first = ends.first().toInt(&okFirst);
        bool okLast = okFirst;
        int last = first;
        if (ends.size() == 2) last = ends.last().toInt(&okLast);
        // Several inputs are refused: more than one dash, a non-number, a zone below 1 or above
        // 250, or a reversed range such as 8-5. An empty part, as in "3,,5" or "-3", fails toInt,
        // and that refuses the whole list.
        if (ends.size() > 2 || !okFirst || !okLast || first < 1 || last > kLastZone || first > last)
            return std::nullopt;
        // Repeats are dropped but order is kept, so "5-7,6,3" gives 5, 6, 7, 3.
        for (int zone = first; zone <= last; ++zone)
            if (!zones.contains(zone)) zones.append(zone);
    }
    return zones;
}

// vxp db init ... and vxp db demo-client ...: only their own options, no
// words after them.
std::optional<QString> parseDbCommand(const QStringList& arguments, std::span<const ValueOption> valueOptions,
                                      const char* command) {
    QCommandLineParser parser;
    QStringList positionals;
    // Drops "db" and the subcommand but keeps the program name first, where the parser expects it.
    // For example, "vxp db init --path x" becomes "vxp --path x".
    QStringList rest = arguments.mid(3);
    rest.prepend(arguments.first());
    if (auto refusal = parseOptions(parser, rest, valueOptions, {}, positionals)) return *refusal;
    // Any word left over after the options, such as "vxp db init extra", is refused and named in
    // the message.
    if (!positionals.isEmpty())
        return QStringLiteral("unknown option %1 of %2")
            .arg(positionals.first(), QString::fromLatin1(command));
    return takeValues(parser, valueOptions);
}

CliRequest parseDbInit(const QStringList& arguments) {
    DbInitRequest request;
    const ValueOption options[] = {
        {valued("path", "FILE", "db init: the database file"), textInto(request.path)},
        {valued("admin-password", "P", "db init: the administrator's password"),
         [&](const QString& value) -> std::optional<QString> {
             request.administratorPassword = value;
             return std::nullopt;
         }},
    };
    if (auto refusal = parseDbCommand(arguments, options, "db init")) return *refusal;
    return request;
}

CliRequest parseDbDemoClient(const QStringList& arguments) {
    DbDemoClientRequest request;
    const ValueOption options[] = {
        {valued("host", "H", "db demo-client: the panel's host"), textInto(request.host)},
        {valued("port", "P", "db demo-client: the panel's port"),
         [&](const QString& value) -> std::optional<QString> {
             bool ok = false;
             const uint port = value.toUInt(&ok);
             // toUInt accepts 0 and values above 65535, so both ends are checked before the cast
             // to quint16.
             if (!ok || port == 0 || port > 65535)
                 return QStringLiteral("--port: a port from 1 to 65535 expected");
             request.port = static_cast<quint16>(port);
             return std::nullopt;
         }},
    };
    if (auto refusal = parseDbCommand(arguments, options, "db demo-client")) return *refusal;
    return request;
}

// --db, --client and --user go together; --client alone keeps naming the
// connection log as it always did.
std::optional<QString> takeRecording(const QCommandLineParser& parser, const QString& client,
                                     ContactRecording& recording) {
    // Without --db, --client keeps its old meaning as the connection log's name, and --user is
    // refused because it would have nothing to do.
    const bool database = parser.isSet(QStringLiteral("db"));
    if (!database) {
        if (parser.isSet(QStringLiteral("user"))) return QStringLiteral("--user applies with --db FILE");
        return std::nullopt;
    }
    // Covers a --db given with an empty value.
    if (recording.databaseFile.isEmpty()) return QStringLiteral("--db takes the database file");
    if (!parser.isSet(QStringLiteral("client")))
        return QStringLiteral("--db needs --client ID, the stored client whose connection is recorded");
    bool ok = false;
    // With --db, --client must be a positive integer id, so both "shop" and "0" are refused.
    recording.client = client.toInt(&ok);
    if (!ok || recording.client <= 0)
        return QStringLiteral("--client with --db takes the id of a stored client");
    // A login made only of blanks counts as missing.
    if (recording.login.trimmed().isEmpty())
        return QStringLiteral("--db needs --user LOGIN, the operator who records the connection");
    return std::nullopt;
}

} // namespace

// parseCommandLine refuses "events upload" before the options get here, so Events always maps to a
// download. The trailing Connect return covers a Subject value outside the switch.
link::RequestedAction requestedAction(const TransferOptions& options) {
    using link::RequestedAction;
    switch (options.subject) {
    case Subject::Configuration:
        return options.upload ? RequestedAction::UploadConfiguration : RequestedAction::DownloadConfiguration;
    case Subject::Names:
        return options.upload ? RequestedAction::UploadNames : RequestedAction::DownloadNames;
    case Subject::Events:
        return RequestedAction::DownloadEvents;
    case Subject::Devices:
        return options.upload ? RequestedAction::UploadDevices : RequestedAction::DownloadDevices;
    }
    return RequestedAction::Connect;
}

CliRequest parseCommandLine(const QStringList& arguments) {
    // db init and db demo-client go around the main parser, which has no --path or
    // --admin-password option.
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("db") && arguments[2] == QLatin1String("init"))
        return parseDbInit(arguments);
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("db") &&
        arguments[2] == QLatin1String("demo-client"))
        return parseDbDemoClient(arguments);
    TransferOptions options;
    OnlineRequest online;
    ContactRecording recording;
    int expanderPgm = 0; // command pgm on the large panel: its outputs by their own numbers
    int wirelessPgm = 0;
    const ValueOption valueOptions[] = {
        {valued("model", "M", "model code, decimal (e.g. 24, 65, 37) or hexadecimal with 0x"),
         integerInto(options.model, 0, 255, "--model takes a model code 0..255")},
        {valued(
             "firmware", "B",
             "firmware byte, decimal or 0x..; default 0 for transfers; status and commands use the firmware "
             "the panel reports unless --firmware overrides it"),
         [&](const QString& value) {
             // Recording that --firmware was given lets later code tell an explicit --firmware 0
             // from the default 0.
             options.firmwareGiven = true;
             return integerInto(options.firmware, 0, 255, "--firmware takes a byte 0..255")(value);
         }},
        {valued("password", "DDDDDD", "the panel's remote password (six digits)"),
         textInto(options.password)},
        {valued("link", "KIND", "tcp, account, cloud, serial or modem (see Links); default tcp"),
         [&](const QString& value) -> std::optional<QString> {
             const auto kind = linkKindNamed(value);
             if (!kind) return QStringLiteral("--link takes tcp, account, cloud, serial or modem");
             options.link = *kind;
             return std::nullopt;
         }},
        {valued("host", "H", "tcp: the panel's host (default 127.0.0.1)"), textInto(options.host)},
        {valued("port", "P", "tcp: the panel's port"),
         integerInto(options.port, 1, 65535, "--port takes 1..65535")},
        {valued("receiver", "HOST:PORT", "account: the IP receiver"),
         endpointInto(options.receiverHost, options.receiverPort, "--receiver takes HOST:PORT")},
        {valued("account", "HHHH", "account: the panel's account, four hexadecimal digits"),
         [&](const QString& value) -> std::optional<QString> {
             bool ok = false;
             // The account is read in base 16, so "ABCD" gives 43981. The length check refuses a
             // value such as "00ABC" even though its number would fit in 16 bits.
             const uint account = value.toUInt(&ok, 16);
             if (!ok || value.size() > 4 || account > 0xFFFF)
                 return QStringLiteral("--account takes at most four hexadecimal digits");
             options.account = static_cast<std::uint16_t>(account);
             return std::nullopt;
         }},
        {valued("company-code", "NNNNN", "account: the monitoring-company code, sent only when given"),
         [&](const QString& value) -> std::optional<QString> {
             // Only the length is checked, so any five characters are taken, digits or not.
             if (value.size() > 5) return QStringLiteral("--company-code takes at most five characters");
             options.companyCode = value;
             return std::nullopt;
         }},
        {valued("mac", "MAC", "cloud: the panel's MAC address, e.g. 00:1A:3F:FF:0B:C2"),
         textInto(options.mac)},
        {valued("cloud", "HOST:PORT", "cloud: the relay (default: the one of the settings file)"),
         endpointInto(options.cloudHost, options.cloudPort, "--cloud takes HOST:PORT")},
        {valued("device", "PATH", "serial: the cable's device, e.g. /dev/ttyUSB0"), textInto(options.device)},
        {valued("baud", "N", "serial: 4800, 9600, 19200, 57600 or 115200 (anything else gives 9600)"),
         integerInto(options.baud, 1, 4'000'000, "--baud takes a speed in bits per second")},
        {valued("modem-device", "PATH", "modem: the modem's device"), textInto(options.modemDevice)},
        {valued("phone", "NUMBER", "modem: the number the modem dials"), textInto(options.phone)},
        {valued("init-string", "S", "modem: the modem's initialisation string (default ATE0)"),
         textInto(options.initString)},
        {valued("out", "FILE", "where a download is written"), textInto(options.outFile)},
        {valued("in", "FILE", "what an upload sends"), textInto(options.inFile)},
        {valued("tab", "N", "configuration page 1..21 (0 = whole configuration)"),
         integerInto(options.tabIndex, 0, 21, "--tab takes 0..21")},
        {valued("partitions", "LETTERS", "command arm|disarm: the partitions, letters A-H"),
         [&](const QString& value) -> std::optional<QString> {
             // Lower-case letters are accepted and uppercased below. Repeats such as "AA" pass
             // here, and the arm logic merges them later.
             if (!QRegularExpression(QStringLiteral("^[A-Ha-h]{1,8}$")).match(value).hasMatch())
                 return QStringLiteral("--partitions takes letters A-H");
             online.partitions = value.toUpper();
             return std::nullopt;
         }},
        {valued("zones", "LIST", "command bypass: the zones, e.g. 3,5-8"),
         [&](const QString& value) -> std::optional<QString> {
             const auto zones = zoneList(value);
             if (!zones) return QStringLiteral("--zones takes zone numbers 1..250 such as 3,5-8");
             online.zones = *zones;
             return std::nullopt;
         }},
        {valued("output", "N", "command pgm: the PGM 1..32"),
         integerInto(online.output, 1, 32, "--output takes a PGM number 1..32")},
        {valued("expander-pgm", "N",
                "command pgm, model 37: output N of the expanders (PGM1 do MPX1 = 1 .. "
                "PGM4 do MPX4 = 16)"),
         integerInto(expanderPgm, 1, 16, "--expander-pgm takes 1..16")},
        {valued("wireless-pgm", "N", "command pgm, model 37: the wireless output N (PGM SF 1..15)"),
         integerInto(wirelessPgm, 1, 15, "--wireless-pgm takes 1..15")},
        {valued("time", "yyyy-MM-ddTHH:mm:ss", "command clock: the time to set (default: the computer's)"),
         [&](const QString& value) -> std::optional<QString> {
             // The time is parsed as Qt::ISODate. Text that does not parse leaves an invalid
             // QDateTime, which is refused, even though online.time has already been assigned.
             online.time = QDateTime::fromString(value, Qt::ISODate);
             if (!online.time->isValid()) return QStringLiteral("--time takes yyyy-MM-ddTHH:mm:ss");
             return std::nullopt;
         }},
        {valued("client", "NAME",
                "client name used in the log file name; default vxp; with --db the id of the stored "
                "client whose connection is recorded"),
         textInto(options.clientName)},
        {valued("db", "FILE",
                "records the connection (when, link, result, requests, retransmissions, duration) in the "
                "link-health log of this database, for the client --client ID, as the operator --user"),
         textInto(recording.databaseFile)},
        {valued("user", "LOGIN",
                "with --db: the operator; the password comes from VXP_PASSWORD or is asked on the "
                "terminal"),
         textInto(recording.login)},
        {valued("max-minutes", "N", "maximum connection time while idle; default 10"),
         integerInto(options.maxConnectionMs, 1, 24 * 60, "--max-minutes takes 1..1440", 60'000)},
        {valued(
             "reply-timeout-ms", "N",
             "one reply time-out for every command (diagnostics; default: the link's own time-outs, 20000 ms "
             "on TCP)"),
         [&](const QString& value) {
             // Parsing into a local first means replyTimeoutMs changes only when the value is
             // within 1..600000.
             std::int64_t timeout = 0;
             auto refusal = integerInto(timeout, 1, 600'000, "--reply-timeout-ms takes 1..600000")(value);
             if (!refusal) options.replyTimeoutMs = timeout;
             return refusal;
         }},
    };
    const QCommandLineOption stay(QStringLiteral("stay"),
                                  QStringLiteral("command arm|disarm: the stay arming"));
    const QCommandLineOption log(
        QStringLiteral("log"),
        QStringLiteral("write the connection log COM_<client>_<ddmmyy>.TXT in the program "
                       "folder (VXP_HOME or the folder of vxp); written also when "
                       "VXProgrammer.INI there says Log=true in section Comunicacao, "
                       "as for the program"));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("no status lines and no progress"));
    const QCommandLineOption verify(
        QStringLiteral("verify"),
        QStringLiteral("upload: read back what was written and compare (the default "
                       "unless VXProgrammer.INI says VerificarEnvio=0 in section "
                       "Comunicacao)"));
    const QCommandLineOption noVerify(
        QStringLiteral("no-verify"),
        QStringLiteral("upload: trust the panel's acknowledgements, no read-back"));
    // Both -h and --help request the help text.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("this text"));

    QCommandLineParser parser;
    // The commands text becomes the description at the top of helpText(), above the generated
    // option list.
    parser.setApplicationDescription(commandsDescription());
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("what to do (see Commands)"),
                                 QStringLiteral("command [verb]"));
    QStringList words;
    // Parses the valued options and these six flags. Words not taken as options are collected in
    // words for the command dispatch below.
    if (auto refusal =
            parseOptions(parser, arguments, valueOptions, {stay, log, quiet, verify, noVerify, help}, words))
        return *refusal;
    // Help is answered before takeValues runs any setter, so a value the setters would refuse does
    // not stop the help text.
    if (parser.isSet(help)) return HelpRequested{parser.helpText()};
    if (auto refusal = takeValues(parser, valueOptions)) return *refusal;
    online.stay = parser.isSet(stay);
    options.log = parser.isSet(log);
    options.quiet = parser.isSet(quiet);
    // Giving both flags is refused. Giving neither keeps verifyUpload at its default.
    if (parser.isSet(verify) && parser.isSet(noVerify))
        return QStringLiteral("--verify and --no-verify exclude each other");
    // --verify sets verifyUpload to true and --no-verify sets it to false.
    if (parser.isSet(verify) || parser.isSet(noVerify)) options.verifyUpload = parser.isSet(verify);
    if (auto refusal = takeRecording(parser, options.clientName, recording)) return *refusal;
    // The recording is attached only with --db. takeRecording has already made sure --client and
    // --user came with it.
    if (!recording.databaseFile.isEmpty()) options.recording = recording;
    const bool modelGiven = parser.isSet(QStringLiteral("model"));
    const bool portGiven = parser.isSet(QStringLiteral("port"));

    // is(i, word) tells whether positional word i exists and equals word exactly, case included.
    const auto is = [&](qsizetype index, const char* word) {
        return words.size() > index && words[index] == QLatin1String(word);
    };
    const bool onlineWanted = is(0, "status") || is(0, "command");
    if (onlineWanted) {
        const std::pair<const char*, OnlineAction> verbs[] = {
            {"arm", OnlineAction::Arm},           {"disarm", OnlineAction::Disarm},
            {"bypass", OnlineAction::Bypass},     {"clear", OnlineAction::Clear},
            {"pgm", OnlineAction::Pgm},           {"clock", OnlineAction::Clock},
            {"siren-off", OnlineAction::SirenOff}};
        const auto verb =
            std::find_if(std::begin(verbs), std::end(verbs), [&](const auto& v) { return is(1, v.first); });
        // "status" takes no second word, and "command" takes exactly one known verb. Lines such as
        // "status now" or "command arm extra" fall through to the refusal.
        if (is(0, "status") && words.size() == 1)
            online.action = OnlineAction::Status;
        else if (is(0, "command") && words.size() == 2 && verb != std::end(verbs))
            online.action = verb->second;
        else
            return QStringLiteral(
                "say: status, or command arm|disarm|bypass|clear|pgm|clock|siren-off (see --help)");
        if (online.action == OnlineAction::Pgm) {
            // Exactly one of the three output options must be given. The bools add as 0 or 1, so a
            // sum of 0, 2 or 3 is refused.
            if ((online.output != 0) + (expanderPgm != 0) + (wirelessPgm != 0) != 1)
                return QStringLiteral(
                    "pgm needs --output N (on model 37 also --expander-pgm N or --wireless-pgm N), "
                    "one of them");
            if ((expanderPgm != 0 || wirelessPgm != 0) && !catalog::isLargePanel(options.model))
                return QStringLiteral("--expander-pgm and --wireless-pgm are outputs of model 37");
            // The large panel's frame numbers its own output 1, then the expanders', then the wireless ones.
            if (expanderPgm != 0) online.output = 1 + expanderPgm;
            // Worked mapping: --expander-pgm 1 becomes output 2 and 16 becomes 17; --wireless-pgm
            // 1 becomes 18 and 15 becomes 32. These stay within --output's range of 1..32.
            if (wirelessPgm != 0) online.output = 17 + wirelessPgm;
        }
    } else if (words.size() == 1 && (is(0, "download") || is(0, "upload"))) {
        options.subject = Subject::Configuration;
        options.upload = is(0, "upload");
    } else if (words.size() == 2 && (is(1, "download") || is(1, "upload")) &&
               (is(0, "names") || is(0, "events") || is(0, "devices"))) {
        // The second word has already been checked to be download or upload, and the first to be
        // one of these three subjects.
        options.subject = is(0, "names")    ? Subject::Names
                          : is(0, "events") ? Subject::Events
                                            : Subject::Devices;
        options.upload = is(1, "upload");
        // Events upload is the only subject and direction pair that is refused.
        if (options.subject == Subject::Events && options.upload)
            return QStringLiteral("events can only be downloaded");
    } else {
        return QStringLiteral("say what to do: download, upload, names download|upload, events download, "
                              "devices download|upload (see --help)");
    }

    // From here on, the checks apply to both online requests and transfers.
    if (!modelGiven) return QStringLiteral("--model is required");
    switch (options.link) {
    case link::LinkKind::LanTcp:
        // TCP needs an explicit --port, while --host may be left to its default.
        if (!portGiven) return QStringLiteral("--port is required");
        break;
    case link::LinkKind::ReceiverAccount:
        if (options.receiverHost.isEmpty())
            return QStringLiteral("--link account needs --receiver HOST:PORT");
        break;
    case link::LinkKind::CloudRelay:
        if (options.mac.isEmpty()) return QStringLiteral("--link cloud needs --mac");
        break;
    case link::LinkKind::SerialCable:
        if (options.device.isEmpty()) return QStringLiteral("--link serial needs --device PATH");
        break;
    case link::LinkKind::Modem:
        if (options.modemDevice.isEmpty() || options.phone.isEmpty())
            return QStringLiteral("--link modem needs --modem-device PATH and --phone NUMBER");
        break;
    }
    // The password must be exactly six characters, each a digit by QChar::isDigit. That test is
    // Unicode-wide, so it also accepts digits outside ASCII.
    if (options.password.size() != 6 ||
        !std::all_of(options.password.begin(), options.password.end(), [](QChar c) { return c.isDigit(); }))
        return QStringLiteral("--password takes the six digits of the panel's remote password");
    if (onlineWanted) {
        if (online.action == OnlineAction::Bypass) {
            // Bypass zones are checked against the model here, so a zone the model lacks is
            // refused before anything is dialled. The error message names the model's zone range.
            const auto outside = online::zoneOutsideModel(
                options.model, std::span<const int>(online.zones.constData(), online.zones.size()));
            if (outside)
                return QStringLiteral(
                           "zone %1 is not a zone of model %2, which has zones 1-%3; nothing was sent")
                    .arg(*outside)
                    .arg(options.model)
                    .arg(catalog::zoneCount(options.model));
        }
        // An online request keeps the transfer options for its link, password and recording. The
        // --out, --in and --tab checks below do not apply to it.
        online.link = options;
        return online;
    }
    // --tab 0 means the whole configuration, so it is allowed with any subject.
    if (options.tabIndex != 0 && options.subject != Subject::Configuration)
        return QStringLiteral("--tab applies to the configuration only");
    // Only whether a file was named is checked here, not whether it exists or what it holds.
    if (options.upload && options.inFile.isEmpty()) return QStringLiteral("an upload needs --in FILE");
    if (!options.upload && options.outFile.isEmpty()) return QStringLiteral("a download needs --out FILE");
    return options;
}

} // namespace vxp::cli
