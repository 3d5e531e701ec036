#pragma once
// Creating the delivered installation database: a new file opened by the
// embedded engine (no server), with every table, generator, the built-in
// administrator and the modem settings row. The file is owned by the
// program's account, so that the same file served by a Firebird server lets
// the program in with every right, schema upgrades included.
#include <QString>

namespace vxp::db {

// Used when no other initial password is given; the built-in administrator's
// password is compared without regard to case.
inline constexpr char kDefaultAdministratorPassword[] = "admin";

struct CreationResult {
    bool created = false;
    QString error;
};

// Creates the database file at path, owned by owner (the program's account,
// AppUser of section BD). Refuses an existing file and an empty password; a
// file whose schema could not be completed is removed again.
CreationResult createDeliveredDatabase(const QString& path, const QString& owner,
                                       const QString& administratorPassword);

} // namespace vxp::db
