#pragma once
// The few things done with the Firebird client library directly rather than
// through Qt's SQL driver: creating a database file, telling why an attach was
// refused, and adding an account to a server.
//
// The embedded engine (libEngine12.so, Debian package firebird3.0-server-core)
// opens a plain file path without any server. It needs nothing but a writable
// lock folder: /tmp/firebird by default, or the folder named by FIREBIRD_LOCK.
// Every process that opens the same database file must use the same lock
// folder; a user other than the one who created /tmp/firebird (e.g. root) must
// point FIREBIRD_LOCK at a folder of its own. No firebird.conf of its own and
// no security database are needed: the embedded engine trusts the user name it
// is given and checks no password.
#include <QString>

namespace vxp::db {

// The outcome of one client-library call: the first error code of its status
// vector (0 for success) and the server's text.
struct FirebirdStatus {
    long code = 0;
    QString message;

    bool ok() const { return code == 0; }
};

// isc_login: the server did not accept the user name and password.
inline constexpr long kLoginRejected = 335544472L;

// Creates a new database file at path with the embedded engine: SQL dialect 3,
// default character set UTF8 (every Portuguese text round-trips), owned by
// owner, who then holds every right on what it contains. Fails when the file
// exists.
FirebirdStatus createDatabaseFile(const QString& path, const QString& owner);

// Attaches to database (a path or "server:path") as user and detaches again:
// the exact reason a connection is refused, which Qt's driver reports only as
// a generic SQL code.
FirebirdStatus probeAttach(const QString& database, const QString& user, const QString& password);

} // namespace vxp::db
