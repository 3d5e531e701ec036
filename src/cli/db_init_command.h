#pragma once
// vxp db init: creates the installation database with the embedded engine,
// no server needed.
#include "db/database_creation.h"

#include <QString>

namespace vxp::cli {

struct DbInitOptions {
    QString path; // empty: VXPDADOS.FDB in the program folder
    QString administratorPassword = QString::fromLatin1(db::kDefaultAdministratorPassword);
};

// Creates the database owned by the program's account (AppUser of section BD
// of the settings file), tells on stdout or stderr what happened, and returns
// the exit status: 0 when created, 1 when refused (existing file, empty
// password) or failed.
int runDbInit(const DbInitOptions& options);

} // namespace vxp::cli
