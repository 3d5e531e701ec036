/*
 * Owns the three named Qt connections of one data module (main, registry and test) and the steps
 * that open them. conecta resolves the database and account from the settings, opens main and then
 * registry with the same credentials, and runs the schema upgrade. When a server refuses the
 * program's account, conecta asks registraUsuarioAplicacao to add it and starts over. open does
 * the attach for each connection and asks the client library for a precise failure status when
 * Qt's driver fails. existeTabela and existeCampo query the system tables for the schema upgrade.
 */
#include "db/data_module.h"

#include "db/firebird_client.h"
#include "db/operator_password.h"
#include "db/schema_upgrade.h"
#include "db/server_location.h"
#include "db/transaction.h"

#include <QSqlError>

#include <atomic>

namespace vxp::db {
namespace {

const QString kDriver = QStringLiteral("QIBASE");

// Qt keeps connections by name, process-wide: each data module has its own.
QString uniqueConnectionName(const char* role) {
    // The counter is shared by every module and each role, so the first module gets the names
    // "vxp-db-main-1", "vxp-db-registry-2" and "vxp-db-test-3", in member declaration order.
    static std::atomic<int> counter{0};
    return QStringLiteral("vxp-db-%1-%2").arg(QString::fromLatin1(role)).arg(++counter);
}

} // namespace

DataModule::DataModule(catalog::SettingsFile settings)
    : settingsFile_(std::move(settings)), mainName_(uniqueConnectionName("main")),
      registryName_(uniqueConnectionName("registry")), testName_(uniqueConnectionName("test")) {
    // Only the administrator account is kept from this read; the other settings are read again
    // each time through settings().
    const DatabaseSettings s = DatabaseSettings::read(settingsFile_);
    administrator_ = {s.adminUser, s.adminPassword};
    // Registers each name with the driver without opening it; open() configures it later.
    for (const QString& name : {mainName_, registryName_, testName_})
        QSqlDatabase::addDatabase(kDriver, name);
}

DataModule::~DataModule() {
    // The connections are closed before their names are removed from Qt's registry.
    disconnect();
    for (const QString& name : {mainName_, registryName_, testName_})
        QSqlDatabase::removeDatabase(name);
}

FirebirdStatus DataModule::open(const QString& connectionName, const QString& database,
                                const ServerAccount& account) {
    // The false argument fetches the handle without opening it. Closing first lets the same name
    // be reconfigured for another database or account.
    QSqlDatabase connection = QSqlDatabase::database(connectionName, false);
    connection.close();
    connection.setDatabaseName(database);
    connection.setUserName(account.user);
    connection.setPassword(account.password);
    if (connection.open()) return {};
    // Qt's driver tells only a generic SQL code; the client library tells
    // whether the login was refused.
    const FirebirdStatus status = probeAttach(database, account.user, account.password);
    // When the probe attaches even though Qt failed, Qt's error text is reported with code -1;
    // otherwise the probe's more specific status is used.
    return status.ok() ? FirebirdStatus{-1, connection.lastError().text()} : status;
}

ConnectResult DataModule::conecta() {
    // The loop repeats only when a refused login on a server is followed by a successful account
    // registration; every other path returns on the first pass.
    for (;;) {
        disconnect();
        const DatabaseSettings s = settings();
        // A database file given directly forces the embedded, administrator path even when Local
        // is off.
        const bool local = s.local || !databaseFile_.isEmpty();
        const ServerAccount account = local ? administrator_ : ServerAccount{s.appUser, s.appPassword};
        const QString database = databaseFile_.isEmpty() ? caminhoBaseDados() : databaseFile_;
        FirebirdStatus status = open(mainName_, database, account);
        if (status.code == kLoginRejected && !local && registraUsuarioAplicacao()) continue;
        // The registry connection is opened only after the main one succeeds, with the same
        // database and account.
        if (status.ok()) status = open(registryName_, database, account);
        QString upgradeError;
        if (status.ok() && !atualizaEstrutura(&upgradeError)) status = {-1, upgradeError};
        // Any failure closes every connection, so a partial connection is never left open.
        if (!status.ok()) disconnect();
        return {status.ok(), status.message};
    }
}

void DataModule::disconnect() {
    // The stored-password step runs only when the main connection was open.
    if (isConnected()) forgetStoredPasswordRoom();
    for (const QString& name : {mainName_, registryName_, testName_})
        QSqlDatabase::database(name, false).close();
}

bool DataModule::isConnected() const {
    return mainConnection().isOpen();
}

QString DataModule::caminhoBaseDados(const QString& server) const {
    return db::caminhoBaseDados(settings(), server);
}

QString DataModule::mensagemFalhaServidor(const QString& server) const {
    return db::mensagemFalhaServidor(settings(), server);
}

ConnectResult DataModule::testaServidor(const QString& server) {
    const DatabaseSettings s = settings();
    // The database is named "server:alias"; the test connection is closed right after, whatever
    // the outcome.
    const FirebirdStatus status = open(testName_, server + u':' + s.alias, {s.appUser, s.appPassword});
    QSqlDatabase::database(testName_, false).close();
    return {status.ok(), status.message};
}

bool DataModule::registraUsuarioAplicacao() {
    const DatabaseSettings s = settings();
    const QString server = registrationServer(s);
    for (;;) {
        const FirebirdStatus status =
            addServerUser(server, administrator_, {s.appUser, s.appPassword}, QStringLiteral("VXProgrammer"));
        if (status.ok()) return true;
        // Only a refused login with a prompt set leads to a retry; any other error fails at once.
        if (status.code != kLoginRejected || !prompt_) return false;
        const std::optional<ServerAccount> answer = prompt_(administrator_);
        if (!answer) return false;
        // The answer is trimmed and cut to the field length, then kept as the administrator for
        // the rest of the run.
        administrator_ = {answer->user.trimmed().left(kAdministratorFieldLength),
                          answer->password.trimmed().left(kAdministratorFieldLength)};
    }
}

bool DataModule::existeTabela(const QString& table) {
    Transaction transaction(mainConnection());
    // Views (RDB$VIEW_BLR set) and system tables are excluded. The name is compared with the
    // catalogue's stored spelling.
    const bool found = transaction
                           .value(QStringLiteral("SELECT r.RDB$RELATION_NAME FROM RDB$RELATIONS r "
                                                 "WHERE r.RDB$VIEW_BLR IS NULL "
                                                 "AND (r.RDB$SYSTEM_FLAG IS NULL OR r.RDB$SYSTEM_FLAG = 0) "
                                                 "AND r.RDB$RELATION_NAME = ?"),
                                  {table})
                           .isValid();
    // Both a successful commit and a found row are needed for true.
    return transaction.commit() && found;
}

bool DataModule::existeCampo(const QString& column, const QString& table) {
    Transaction transaction(mainConnection());
    const bool found = transaction
                           .value(QStringLiteral("SELECT rf.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS rf "
                                                 "WHERE rf.RDB$RELATION_NAME = ? AND rf.RDB$FIELD_NAME = ?"),
                                  {table, column})
                           .isValid();
    return transaction.commit() && found;
}

bool DataModule::atualizaEstrutura(QString* error) {
    return upgradeSchema(*this, error);
}

QSqlDatabase DataModule::mainConnection() const {
    // Returns the handle without opening it, so callers see a closed connection when conecta has
    // not succeeded.
    return QSqlDatabase::database(mainName_, false);
}

QSqlDatabase DataModule::registryConnection() const {
    return QSqlDatabase::database(registryName_, false);
}

} // namespace vxp::db
