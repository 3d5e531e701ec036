/*
 * Creates the installation database file at a given path or the default one, owned by the account
 * named in the settings file, and turns the outcome into an exit status.
 */
#include "cli/db_init_command.h"

#include "catalog/program_folder.h"
#include "catalog/settings_file.h"
#include "db/database_settings.h"
#include "db/server_location.h"

#include <QDir>

#include <cstdio>

namespace vxp::cli {

int runDbInit(const DbInitOptions& options) {
    // A relative path is resolved against the current folder and cleaned, so "x/../a.fdb" becomes
    // the absolute path of a.fdb in the current folder.
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(
        options.path.isEmpty() ? catalog::programFilePath(QString::fromLatin1(db::kDatabaseFileName))
                               : options.path));
    const QString owner = db::DatabaseSettings::read(catalog::SettingsFile()).appUser;
    const db::CreationResult result = db::createDeliveredDatabase(path, owner, options.administratorPassword);
    if (!result.created) {
        std::fprintf(stderr, "vxp: %s\n", result.error.toUtf8().constData());
        return 1;
    }
    // Success is reported on stdout, and failures on stderr.
    std::printf("vxp: database created: %s (owner %s, operator ADMIN)\n", path.toUtf8().constData(),
                owner.toUtf8().constData());
    return 0;
}

} // namespace vxp::cli
