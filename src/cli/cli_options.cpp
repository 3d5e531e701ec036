#include "cli/cli_options.h"

#include "online/remote_commands.h"

#include <QRegularExpression>

#include <algorithm>
#include <span>
#include <tuple>

namespace vxp::cli {
namespace {

const char kUsage[] = R"(Usage:
  vxp download|upload           [--tab N] OPTIONS  configuration (whole, or one editor page)
  vxp names download|upload     OPTIONS            names (texts shown on the keypads)
  vxp events download           OPTIONS            event log
  vxp devices download|upload   OPTIONS            wireless-device table
  vxp status                    OPTIONS            one poll cycle of live monitoring,
                                printed as JSON on stdout
  vxp command arm|disarm [--partitions LETTERS] [--stay] OPTIONS
                                arms (disarms) partitions, e.g. A or AB (A-D on
                                model 65, A-H on 37; none: the whole panel, and
                                on a panel that is not partitioned only A);
                                --stay: the stay arming ("Noturno" of a panel
                                that is not partitioned; the stay boxes of 65);
                                nothing is sent when they already are
  vxp command bypass [--zones LIST] OPTIONS
                                bypasses exactly the zones of LIST (e.g. 3,5-8);
                                without --zones every bypass is removed; a zone
                                the model does not have is refused (exit 2)
  vxp command clear             OPTIONS            clears the alarm memory
  vxp command pgm --output N    OPTIONS            switches PGM N over
  vxp command clock [--time yyyy-MM-ddTHH:mm:ss] OPTIONS
                                sets the panel clock (default: the computer's)
                                Commands exit with 1 when the panel refuses them
                                (arming with open zones). vxp status exits with
                                1 when a reply lacked fields: they are null. No database is used:
                                the history entries of the commands are shown
                                on stderr, not recorded.
  vxp db init [--path FILE] [--admin-password P]
                                create the installation database VXPDADOS.FDB
                                (default: in the program folder) with the
                                embedded engine; the administrator ADMIN gets
                                the password P (default: admin)
  vxp db demo-client [--host H] [--port P]
                                create (or point at H:P) the demonstration
                                client: a model 65 panel on the LAN, remote
                                password 123456 (default 127.0.0.1:9009)

Panel:
  --model M          model code, decimal (e.g. 24, 65, 37) or hexadecimal with 0x
  --firmware B       firmware byte, decimal or 0x..; default 0 for transfers;
                     status and commands use the firmware the panel reports
                     unless --firmware overrides it
  --password DDDDDD  the panel's remote password (six digits)

Link (--link tcp|account|cloud|serial|modem; default tcp):
  tcp      --host H --port P            the panel on the LAN (host default 127.0.0.1)
  account  --receiver HOST:PORT --account HHHH [--company-code NNNNN]
                                        through an IP receiver, by the panel's
                                        account (four hexadecimal digits); the
                                        monitoring-company code is sent only when given
  cloud    --mac 00:1A:3F:FF:0B:C2 [--cloud HOST:PORT]
                                        through the cloud relay, by the panel's
                                        MAC address; the relay is the one of the
                                        settings file (Comunicacao: CloudDEV,
                                        CloudHost, CloudHostDEV) unless --cloud names one
  serial   --device PATH [--baud N]     the serial cable on a device (e.g.
                                        /dev/ttyUSB0); N from 4800, 9600, 19200,
                                        57600, 115200 (anything else gives 9600)
  modem    --modem-device PATH --phone NUMBER [--init-string S]
                                        the telephone modem on a device dials the
                                        panel; S is the modem's initialisation
                                        string (default ATE0; the MODEM section of
                                        the settings file applies as for the program).
                                        A panel that calls back is answered.

Files:
  --out FILE         where a download is written
  --in FILE          what an upload sends
  A configuration file is the image indexed by panel address: 9215 bytes
  (9490 for model 52, whose memory reaches address 9489; 254241 for model 37).
  A names file is the names image from the names base on (10000 bytes; 86928
  for model 37: the names area followed by the 464 bytes of names extension).
  An events file is the 2049-byte event image (memory from address 6144 on);
  the event pointer (address 1021) is printed on stdout as "event-pointer=N".
  A devices file is the device block (513 bytes; 97238 for model 37).

Other options:
  --tab N            configuration page 1..21 (0 = whole configuration)
  --log              write the connection log COM_<client>_<ddmmyy>.TXT in the
                     program folder (VXP_HOME or the folder of vxp); written
                     also when VXProgrammer.INI there says Log=true in section
                     Comunicacao, as for the program
  --client NAME      client name used in the log file name; default vxp
  --max-minutes N    maximum connection time while idle; default 10
  --reply-timeout-ms N  one reply time-out for every command (diagnostics;
                     default: the link's own time-outs, 20000 ms on TCP)
  --quiet            no status lines and no progress
  --help             this text

Status lines go to stderr as they change, with a progress bar on a terminal.
Exit status: 0 when the transfer completed, 1 when it did not, 2 for a bad
command line or file.)";

// "host:port"
std::optional<std::pair<QString, quint16>> endpoint(const QString& text) {
    const qsizetype colon = text.lastIndexOf(QChar(':'));
    if (colon <= 0) return std::nullopt;
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    if (!ok || port == 0 || port > 65535) return std::nullopt;
    return std::make_pair(text.left(colon), static_cast<quint16>(port));
}

// "3,5-8": every zone once, in order.
std::optional<QList<int>> zoneList(const QString& text) {
    constexpr int kLastZone = 250;
    QList<int> zones;
    for (const QString& part : text.split(QChar(','))) {
        const QStringList ends = part.trimmed().split(QChar('-'));
        bool okFirst = false;
        const int first = ends.first().toInt(&okFirst);
        bool okLast = okFirst;
        int last = first;
        if (ends.size() == 2) last = ends.last().toInt(&okLast);
        if (ends.size() > 2 || !okFirst || !okLast || first < 1 || last > kLastZone || first > last)
            return std::nullopt;
        for (int zone = first; zone <= last; ++zone)
            if (!zones.contains(zone)) zones.append(zone);
    }
    return zones;
}

std::optional<std::int64_t> number(const QString& text) {
    bool ok = false;
    const qlonglong value = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
                                ? text.mid(2).toLongLong(&ok, 16)
                                : text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

CliRequest parseDbInit(const QStringList& arguments) {
    DbInitRequest request;
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (i + 1 >= arguments.size()) return QStringLiteral("%1 needs a value").arg(arg);
        if (arg == QLatin1String("--path"))
            request.path = arguments[++i];
        else if (arg == QLatin1String("--admin-password"))
            request.administratorPassword = arguments[++i];
        else
            return QStringLiteral("unknown option %1 of db init").arg(arg);
    }
    return request;
}

CliRequest parseDbDemoClient(const QStringList& arguments) {
    DbDemoClientRequest request;
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (i + 1 >= arguments.size()) return QStringLiteral("%1 needs a value").arg(arg);
        if (arg == QLatin1String("--host")) {
            request.host = arguments[++i];
        } else if (arg == QLatin1String("--port")) {
            bool ok = false;
            const uint port = arguments[++i].toUInt(&ok);
            if (!ok || port == 0 || port > 65535) return QStringLiteral("--port: a port from 1 to 65535 expected");
            request.port = static_cast<quint16>(port);
        } else {
            return QStringLiteral("unknown option %1 of db demo-client").arg(arg);
        }
    }
    return request;
}

} // namespace

link::RequestedAction requestedAction(const TransferOptions& options) {
    using link::RequestedAction;
    switch (options.subject) {
    case Subject::Configuration:
        return options.upload ? RequestedAction::UploadConfiguration : RequestedAction::DownloadConfiguration;
    case Subject::Names: return options.upload ? RequestedAction::UploadNames : RequestedAction::DownloadNames;
    case Subject::Events: return RequestedAction::DownloadEvents;
    case Subject::Devices: return options.upload ? RequestedAction::UploadDevices : RequestedAction::DownloadDevices;
    }
    return RequestedAction::Connect;
}

CliRequest parseCommandLine(const QStringList& arguments) {
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("db") && arguments[2] == QLatin1String("init"))
        return parseDbInit(arguments);
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("db") && arguments[2] == QLatin1String("demo-client"))
        return parseDbDemoClient(arguments);
    TransferOptions options;
    OnlineRequest online;
    QStringList words;
    bool modelGiven = false;
    bool portGiven = false;

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) return HelpRequested{QString::fromUtf8(kUsage)};
        if (!arg.startsWith(QLatin1String("--"))) {
            words << arg;
            continue;
        }
        if (arg == QLatin1String("--log")) {
            options.log = true;
            continue;
        }
        if (arg == QLatin1String("--quiet")) {
            options.quiet = true;
            continue;
        }
        if (arg == QLatin1String("--stay")) {
            online.stay = true;
            continue;
        }
        if (i + 1 >= arguments.size()) return QStringLiteral("%1 needs a value").arg(arg);
        const QString value = arguments[++i];
        const auto integer = [&](std::int64_t min, std::int64_t max) -> std::optional<std::int64_t> {
            const auto n = number(value);
            if (!n || *n < min || *n > max) return std::nullopt;
            return n;
        };
        std::optional<std::int64_t> n;
        if (arg == QLatin1String("--model")) {
            if (!(n = integer(0, 255))) return QStringLiteral("--model takes a model code 0..255");
            options.model = static_cast<catalog::ModelCode>(*n);
            modelGiven = true;
        } else if (arg == QLatin1String("--firmware")) {
            if (!(n = integer(0, 255))) return QStringLiteral("--firmware takes a byte 0..255");
            options.firmware = static_cast<catalog::FirmwareByte>(*n);
            options.firmwareGiven = true;
        } else if (arg == QLatin1String("--host")) {
            options.host = value;
        } else if (arg == QLatin1String("--port")) {
            if (!(n = integer(1, 65535))) return QStringLiteral("--port takes 1..65535");
            options.port = static_cast<quint16>(*n);
            portGiven = true;
        } else if (arg == QLatin1String("--link")) {
            const std::pair<const char*, link::LinkKind> kinds[] = {
                {"tcp", link::LinkKind::LanTcp},          {"account", link::LinkKind::ReceiverAccount},
                {"cloud", link::LinkKind::CloudRelay},    {"serial", link::LinkKind::SerialCable},
                {"modem", link::LinkKind::Modem}};
            const auto it = std::find_if(std::begin(kinds), std::end(kinds),
                                         [&](const auto& k) { return value == QLatin1String(k.first); });
            if (it == std::end(kinds)) return QStringLiteral("--link takes tcp, account, cloud, serial or modem");
            options.link = it->second;
        } else if (arg == QLatin1String("--receiver")) {
            const auto e = endpoint(value);
            if (!e) return QStringLiteral("--receiver takes HOST:PORT");
            std::tie(options.receiverHost, options.receiverPort) = *e;
        } else if (arg == QLatin1String("--account")) {
            bool ok = false;
            const uint account = value.toUInt(&ok, 16);
            if (!ok || value.size() > 4 || account > 0xFFFF)
                return QStringLiteral("--account takes at most four hexadecimal digits");
            options.account = static_cast<std::uint16_t>(account);
        } else if (arg == QLatin1String("--company-code")) {
            if (value.size() > 5) return QStringLiteral("--company-code takes at most five characters");
            options.companyCode = value;
        } else if (arg == QLatin1String("--cloud")) {
            const auto e = endpoint(value);
            if (!e) return QStringLiteral("--cloud takes HOST:PORT");
            std::tie(options.cloudHost, options.cloudPort) = *e;
        } else if (arg == QLatin1String("--mac")) {
            options.mac = value;
        } else if (arg == QLatin1String("--device")) {
            options.device = value;
        } else if (arg == QLatin1String("--baud")) {
            if (!(n = integer(1, 4'000'000))) return QStringLiteral("--baud takes a speed in bits per second");
            options.baud = static_cast<qint32>(*n);
        } else if (arg == QLatin1String("--modem-device")) {
            options.modemDevice = value;
        } else if (arg == QLatin1String("--phone")) {
            options.phone = value;
        } else if (arg == QLatin1String("--init-string")) {
            options.initString = value;
        } else if (arg == QLatin1String("--password")) {
            options.password = value;
        } else if (arg == QLatin1String("--tab")) {
            if (!(n = integer(0, 21))) return QStringLiteral("--tab takes 0..21");
            options.tabIndex = static_cast<int>(*n);
        } else if (arg == QLatin1String("--partitions")) {
            if (!QRegularExpression(QStringLiteral("^[A-Ha-h]{1,8}$")).match(value).hasMatch())
                return QStringLiteral("--partitions takes letters A-H");
            online.partitions = value.toUpper();
        } else if (arg == QLatin1String("--zones")) {
            const auto zones = zoneList(value);
            if (!zones) return QStringLiteral("--zones takes zone numbers 1..250 such as 3,5-8");
            online.zones = *zones;
        } else if (arg == QLatin1String("--output")) {
            if (!(n = integer(1, 32))) return QStringLiteral("--output takes a PGM number 1..32");
            online.output = static_cast<int>(*n);
        } else if (arg == QLatin1String("--time")) {
            online.time = QDateTime::fromString(value, Qt::ISODate);
            if (!online.time->isValid()) return QStringLiteral("--time takes yyyy-MM-ddTHH:mm:ss");
        } else if (arg == QLatin1String("--in")) {
            options.inFile = value;
        } else if (arg == QLatin1String("--out")) {
            options.outFile = value;
        } else if (arg == QLatin1String("--client")) {
            options.clientName = value;
        } else if (arg == QLatin1String("--max-minutes")) {
            if (!(n = integer(1, 24 * 60))) return QStringLiteral("--max-minutes takes 1..1440");
            options.maxConnectionMs = *n * 60'000;
        } else if (arg == QLatin1String("--reply-timeout-ms")) {
            if (!(n = integer(1, 600'000))) return QStringLiteral("--reply-timeout-ms takes 1..600000");
            options.replyTimeoutMs = *n;
        } else {
            return QStringLiteral("unknown option %1").arg(arg);
        }
    }

    const auto is = [&](qsizetype index, const char* word) {
        return words.size() > index && words[index] == QLatin1String(word);
    };
    const bool onlineWanted = is(0, "status") || is(0, "command");
    if (onlineWanted) {
        const std::pair<const char*, OnlineAction> verbs[] = {
            {"arm", OnlineAction::Arm},     {"disarm", OnlineAction::Disarm}, {"bypass", OnlineAction::Bypass},
            {"clear", OnlineAction::Clear}, {"pgm", OnlineAction::Pgm},       {"clock", OnlineAction::Clock}};
        const auto verb = std::find_if(std::begin(verbs), std::end(verbs),
                                       [&](const auto& v) { return is(1, v.first); });
        if (is(0, "status") && words.size() == 1)
            online.action = OnlineAction::Status;
        else if (is(0, "command") && words.size() == 2 && verb != std::end(verbs))
            online.action = verb->second;
        else
            return QStringLiteral("say: status, or command arm|disarm|bypass|clear|pgm|clock (see --help)");
        if (online.action == OnlineAction::Pgm && online.output == 0) return QStringLiteral("pgm needs --output N");
    } else if (words.size() == 1 && (is(0, "download") || is(0, "upload"))) {
        options.subject = Subject::Configuration;
        options.upload = is(0, "upload");
    } else if (words.size() == 2 && (is(1, "download") || is(1, "upload")) &&
               (is(0, "names") || is(0, "events") || is(0, "devices"))) {
        options.subject = is(0, "names") ? Subject::Names : is(0, "events") ? Subject::Events : Subject::Devices;
        options.upload = is(1, "upload");
        if (options.subject == Subject::Events && options.upload) return QStringLiteral("events can only be downloaded");
    } else {
        return QStringLiteral("say what to do: download, upload, names download|upload, events download, "
                              "devices download|upload (see --help)");
    }

    if (!modelGiven) return QStringLiteral("--model is required");
    switch (options.link) {
    case link::LinkKind::LanTcp:
        if (!portGiven) return QStringLiteral("--port is required");
        break;
    case link::LinkKind::ReceiverAccount:
        if (options.receiverHost.isEmpty()) return QStringLiteral("--link account needs --receiver HOST:PORT");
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
    if (options.password.size() != 6 || !std::all_of(options.password.begin(), options.password.end(),
                                                      [](QChar c) { return c.isDigit(); }))
        return QStringLiteral("--password takes the six digits of the panel's remote password");
    if (onlineWanted) {
        if (online.action == OnlineAction::Bypass) {
            const auto outside = online::zoneOutsideModel(
                options.model, std::span<const int>(online.zones.constData(), online.zones.size()));
            if (outside)
                return QStringLiteral("zone %1 is not a zone of model %2, which has zones 1-%3; nothing was sent")
                    .arg(*outside)
                    .arg(options.model)
                    .arg(catalog::zoneCount(options.model));
        }
        online.link = options;
        return online;
    }
    if (options.tabIndex != 0 && options.subject != Subject::Configuration)
        return QStringLiteral("--tab applies to the configuration only");
    if (options.upload && options.inFile.isEmpty()) return QStringLiteral("an upload needs --in FILE");
    if (!options.upload && options.outFile.isEmpty()) return QStringLiteral("a download needs --out FILE");
    return options;
}

} // namespace vxp::cli
