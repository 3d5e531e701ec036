/*
 * Runs a command-line command as a logged-in program operator. The constructor points the
 * DataModule at the --db file, if one was given. start() then connects, obtains the password,
 * checks the login and the profile's right, and only after all of that sets the operator as
 * current and records a Login entry. The destructor records Logout only for a run that reached
 * that point, so every refused start leaves no history at all.
 */
#include "cli/cli_operator.h"

#include "catalog/language.h"
#include "cli/terminal_password.h"
#include "db/history.h"
#include "db/operator_login.h"

#include <QDir>

namespace vxp::cli {
std::array<ValueOption, 2> operatorValueOptions(OperatorOptions& options) {
    return {ValueOption{valued("db", "FILE",
                               "the database file, opened with the embedded engine (default: the database "
                               "of the settings file)"),
                        textInto(options.databaseFile)},
            ValueOption{valued("user", "LOGIN",
                               "the operator's login; the password comes from VXP_PASSWORD or is asked "
                               "on the terminal"),
                        textInto(options.login)}};
}

OperatorRun::OperatorRun(OperatorOptions options) : options_(std::move(options)) {
    // A relative --db path is resolved against the current directory at construction, so a later
    // change of directory does not move it. An empty path leaves the DataModule on the settings
    // file's database.
    if (!options_.databaseFile.isEmpty())
        data_.setDatabaseFile(QDir::cleanPath(QDir::current().absoluteFilePath(options_.databaseFile)));
}

OperatorRun::~OperatorRun() {
    if (loggedIn_) db::registraHistorico(data_, db::HistoryEvent::Logout, 0);
}

std::optional<QString> OperatorRun::start(db::ProgramFunction function) {
    return start(db::requiredLevel(function));
}

std::optional<QString> OperatorRun::start(db::Profile requiredLevel) {
    // This is checked before the database is opened, so a missing --user costs no connection.
    if (options_.login.isEmpty()) return QStringLiteral("--user LOGIN is required");
    const db::ConnectResult connection = data_.conecta();
    if (!connection.connected) return QStringLiteral("cannot open the database: %1").arg(connection.error);
    // The password is sought only after the database opened, so a terminal prompt never appears
    // for a database that cannot be reached.
    const std::optional<QString> password = operatorPassword(options_.login);
    if (!password)
        return QStringLiteral("no password: set %1 or run on a terminal")
            .arg(QLatin1String(kPasswordVariable));
    const std::optional<db::CurrentOperator> accepted =
        db::confirmaLoginSenha(data_, options_.login, *password);
    // An unknown login and a wrong password give the same message.
    if (!accepted) return catalog::lookup("Login inexistente ou senha incorreta");
    // An operator the function is refused to does nothing, so is not logged in.
    const db::RightsCheck right = db::checkRights(requiredLevel, *accepted);
    if (!right.allowed) return right.message;
    // The current operator is set before the Login entry, so that entry is recorded under this
    // operator. loggedIn_ then makes the destructor balance it with Logout.
    data_.setCurrentOperator(*accepted);
    loggedIn_ = true;
    db::registraHistorico(data_, db::HistoryEvent::Login, 0);
    return std::nullopt;
}

} // namespace vxp::cli
