#pragma once
// The command line of vxp: what to move between which panel and which file.
#include "catalog/model_catalog.h"
#include "link/link_kind.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace vxp::cli {

// What the transfer moves.
enum class Subject { Configuration, Names, Events, Devices };

// --db FILE --client ID --user LOGIN: the run's connection goes into the
// link-health log of that database, for that stored client, by that operator.
struct ContactRecording {
    QString databaseFile;
    int client = 0;
    QString login;
};

struct TransferOptions {
    Subject subject = Subject::Configuration;
    bool upload = false;
    int tabIndex = 0; // configuration only: 0 = whole, 1..21 = one editor page
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    // --firmware was given: it overrides what the panel reports while online.
    bool firmwareGiven = false;
    link::LinkKind link = link::LinkKind::LanTcp;
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    // IP receiver account
    QString receiverHost;
    quint16 receiverPort = 0;
    std::uint16_t account = 0;
    std::optional<QString> companyCode;
    // cloud relay (default: the endpoint of the settings file)
    QString cloudHost;
    quint16 cloudPort = 0;
    QString mac;
    // serial cable
    QString device;
    qint32 baud = 9600;
    // telephone modem
    QString modemDevice;
    QString phone;
    QString initString = QStringLiteral("ATE0");
    QString password;
    QString inFile;
    QString outFile;
    bool log = false;                           // write the connection log
    QString clientName = QStringLiteral("vxp"); // names the connection log file
    std::int64_t maxConnectionMs = 600'000;
    std::optional<std::int64_t> replyTimeoutMs;
    bool quiet = false; // no status lines or progress
    // --verify / --no-verify: read back an upload; the settings file decides when neither is given.
    std::optional<bool> verifyUpload;
    std::optional<ContactRecording> recording;
};

// vxp db init
struct DbInitRequest {
    QString path;
    std::optional<QString> administratorPassword;
};

// vxp db demo-client
struct DbDemoClientRequest {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 9009;
};

// vxp status, vxp command ...: one live-monitoring session.
enum class OnlineAction { Status, Arm, Disarm, Bypass, Clear, Pgm, Clock, SirenOff };
struct OnlineRequest {
    TransferOptions link; // the connection; its files are not used
    OnlineAction action = OnlineAction::Status;
    QString partitions; // arm, disarm: letters A-H; empty = the whole panel
    bool stay = false;  // arm, disarm on model 65: the stay arming of those partitions
    QList<int> zones;   // bypass: the zones to bypass; empty removes every bypass
    int output = 0;     // pgm: the frame's PGM number (on 37: 1 its own, 2-17 expanders, 18-32 wireless)
    std::optional<QDateTime> time; // clock: default the computer's time
};

struct HelpRequested {
    QString text;
};

using CliRequest =
    std::variant<TransferOptions, DbInitRequest, DbDemoClientRequest, OnlineRequest, HelpRequested, QString>;

// arguments[0] is the program. Gives the options, the help text, or the
// reason the command line is refused.
CliRequest parseCommandLine(const QStringList& arguments);

link::RequestedAction requestedAction(const TransferOptions& options);

} // namespace vxp::cli
