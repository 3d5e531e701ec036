#pragma once
// The server's account administration (the services manager), used only to
// make the program's own database account known to a server.
#include "db/firebird_client.h"

#include <QString>

namespace vxp::db {

struct ServerAccount {
    QString user;
    QString password;
};

// Attaches to the services manager of server as administrator, adds account
// (first name firstName, user and group id 0) and detaches. A refused
// administrator gives kLoginRejected; an account that already exists, or any
// other refusal, gives the server's error.
FirebirdStatus addServerUser(const QString& server, const ServerAccount& administrator,
                             const ServerAccount& account, const QString& firstName);

} // namespace vxp::db
