#pragma once
// The command line of vxp: what to move between which panel and which file.
#include "catalog/model_catalog.h"
#include "link/link_kind.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace vxp::cli {

// What the transfer moves.
enum class Subject { Configuration, Names, Events, Devices };

struct TransferOptions {
    Subject subject = Subject::Configuration;
    bool upload = false;
    int tabIndex = 0; // configuration only: 0 = whole, 1..21 = one editor page
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    QString password;
    QString inFile;
    QString outFile;
    bool log = false;                    // write the connection log
    QString clientName = QStringLiteral("vxp"); // names the connection log file
    std::int64_t maxConnectionMs = 600'000;
    std::optional<std::int64_t> replyTimeoutMs;
    bool quiet = false; // no status lines or progress
};

struct HelpRequested {
    QString text;
};

// arguments[0] is the program. Gives the options, the help text, or the
// reason the command line is refused.
std::variant<TransferOptions, HelpRequested, QString> parseCommandLine(const QStringList& arguments);

link::RequestedAction requestedAction(const TransferOptions& options);

} // namespace vxp::cli
