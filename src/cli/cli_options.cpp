#include "cli/cli_options.h"

#include "catalog/panel_conversions.h"

namespace vxp::cli {
namespace {

const char kUsage[] = R"(Usage:
  vxp download|upload           [--tab N] OPTIONS  configuration (whole, or one editor page)
  vxp names download|upload     OPTIONS            names (texts shown on the keypads)
  vxp events download           OPTIONS            event log
  vxp devices download|upload   OPTIONS            wireless-device table

Connection (LAN TCP):
  --model M          model code, decimal (e.g. 24, 65, 37) or hexadecimal with 0x
  --firmware B       firmware byte, decimal or 0x..; default 0
  --host H           panel address; default 127.0.0.1
  --port P           panel TCP port
  --password DDDDDD  the panel's remote password (six digits)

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
                     program folder (VXP_HOME or the folder of vxp)
  --client NAME      client name used in the log file name; default vxp
  --max-minutes N    maximum connection time while idle; default 10
  --reply-timeout-ms N  one reply time-out for every command (diagnostics;
                     default: the link's own time-outs, 20000 ms on TCP)
  --quiet            no status lines and no progress
  --help             this text

Status lines go to stderr as they change, with a progress bar on a terminal.
Exit status: 0 when the transfer completed, 1 when it did not, 2 for a bad
command line or file.)";

std::optional<std::int64_t> number(const QString& text) {
    bool ok = false;
    const qlonglong value = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
                                ? text.mid(2).toLongLong(&ok, 16)
                                : text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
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

std::variant<TransferOptions, HelpRequested, QString> parseCommandLine(const QStringList& arguments) {
    TransferOptions options;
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
        } else if (arg == QLatin1String("--host")) {
            options.host = value;
        } else if (arg == QLatin1String("--port")) {
            if (!(n = integer(1, 65535))) return QStringLiteral("--port takes 1..65535");
            options.port = static_cast<quint16>(*n);
            portGiven = true;
        } else if (arg == QLatin1String("--password")) {
            options.password = value;
        } else if (arg == QLatin1String("--tab")) {
            if (!(n = integer(0, 21))) return QStringLiteral("--tab takes 0..21");
            options.tabIndex = static_cast<int>(*n);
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
    if (words.size() == 1 && (is(0, "download") || is(0, "upload"))) {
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
    if (!portGiven) return QStringLiteral("--port is required");
    if (options.password.size() != 6 || !std::all_of(options.password.begin(), options.password.end(),
                                                      [](QChar c) { return c.isDigit(); }))
        return QStringLiteral("--password takes the six digits of the panel's remote password");
    if (options.tabIndex != 0 && options.subject != Subject::Configuration)
        return QStringLiteral("--tab applies to the configuration only");
    if (options.upload && options.inFile.isEmpty()) return QStringLiteral("an upload needs --in FILE");
    if (!options.upload && options.outFile.isEmpty()) return QStringLiteral("a download needs --out FILE");
    return options;
}

} // namespace vxp::cli
