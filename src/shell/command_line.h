#pragma once
// The command line the program was started with, or that a second start handed
// over: every argument joined into one text, and the items read from it. An IP
// receiver application starts the program this way to open the panel behind an
// account directly.
#include "catalog/model_catalog.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vxp::shell {

// The arguments, the program path first, each followed by ";".
QString joinCommandLine(const QStringList& arguments);

struct CommandLineItems {
    std::optional<QString> user;                        // USUARIO=: log in without the login dialog
    std::optional<QString> password;                    // SENHA=: that operator's password
    std::optional<quint16> account;                     // CONTA=: the client to open, or create
    QString accountPassword;                            // SENHACNT=: the panel's remote password
    bool autoDownload = false;                          // BAIXAR=1
    catalog::ModelCode model = 0;                       // MODELO=: for a client created here
    QString receiverHost = QStringLiteral("127.0.0.1"); // RIP_IP=
    quint16 receiverPort = 9010;                        // RIP_PT=
    bool clearInUse = false;                            // first argument ACESSO: empty the in-use registry
    // One text for each item that was given but could not be used, so the
    // operator learns why an account did not open as asked.
    QStringList problems;
};

// Items are separated by ";"; blanks before an item and the first item (the
// program path) are skipped; names are matched without regard to case. An
// unknown item is ignored; a malformed one keeps the default and adds a
// problem. When an item repeats, the last one counts.
CommandLineItems parseCommandLine(const QString& joined);

} // namespace vxp::shell
