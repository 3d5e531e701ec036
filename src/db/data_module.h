#pragma once
// The data module: the one owner of the installation database for the whole
// run. It opens the main connection (embedded file or server, by section BD
// of the settings file), makes the program's account known to a server when
// the server does not know it, brings an older database up to the current
// structure at every connection, and keeps who is logged in and which client
// is open, which every history row records.
//
// Every operation of the program is one Transaction on mainConnection(); the
// in-use registry alone works on registryConnection(), a second attachment,
// so its five-second reads never mix with the operations' transactions.
// A failed operation rolls back and leaves the connection open for the next.
#include "catalog/settings_file.h"
#include "db/current_operator.h"
#include "db/database_settings.h"
#include "db/firebird_services.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vxp::db {

struct ConnectResult {
    bool connected = false;
    QString error; // the server's text when not connected
};

class DataModule {
  public:
    // Shown when the server refuses the administrator account while adding
    // the program's account: informs the operator and asks for the
    // administrator's name and password (starting from current). Nothing
    // means the operator cancelled.
    using AdministratorPrompt = std::function<std::optional<ServerAccount>(const ServerAccount& current)>;

    explicit DataModule(catalog::SettingsFile settings = catalog::SettingsFile());
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    void setAdministratorPrompt(AdministratorPrompt prompt) { prompt_ = std::move(prompt); }
    // Opens this database file with the embedded engine, as Local does,
    // instead of the database that section BD names (vxp's --db).
    void setDatabaseFile(const QString& path) { databaseFile_ = path; }

    // Opens the main connection (Conecta): embedded as the administrator when
    // Local is on, else over TCP/IP as the program's account, adding that
    // account to the server when the server refuses it; then runs
    // atualizaEstrutura(). An upgrade that fails leaves nothing connected;
    // the program's own steps that this account may not run do not fail it.
    ConnectResult conecta();
    void disconnect();
    bool isConnected() const;

    QString caminhoBaseDados(const QString& server = {}) const;
    QString mensagemFalhaServidor(const QString& server = {}) const;
    // Tries "server:Alias" with the program's account on a connection of its
    // own, closed again afterwards; no account is added.
    ConnectResult testaServidor(const QString& server);
    // Adds the program's account to the server through its services manager
    // (RegistraUsuarioAplicacao). A refused administrator brings up the
    // prompt, whose answer stands for the rest of the run.
    bool registraUsuarioAplicacao();

    bool existeTabela(const QString& table);
    bool existeCampo(const QString& column, const QString& table);
    // The schema upgrade (AtualizaEstrutura); see schema_upgrade.h.
    bool atualizaEstrutura(QString* error = nullptr);

    QSqlDatabase mainConnection() const;
    QSqlDatabase registryConnection() const;

    const catalog::SettingsFile& settingsFile() const { return settingsFile_; }
    DatabaseSettings settings() const { return DatabaseSettings::read(settingsFile_); }
    // The pass phrase of the protected form of stored secrets.
    QString protectionPassPhrase() const { return settingsFile_.protectionPassPhrase(); }
    const ServerAccount& administrator() const { return administrator_; }

    const CurrentOperator& currentOperator() const { return operator_; }
    void setCurrentOperator(const CurrentOperator& current) { operator_ = current; }
    // The client open in the main window; 0 when none.
    int openClient() const { return openClient_; }
    void setOpenClient(int code) { openClient_ = code; }

  private:
    FirebirdStatus open(const QString& connectionName, const QString& database, const ServerAccount& account);

    catalog::SettingsFile settingsFile_;
    AdministratorPrompt prompt_;
    QString databaseFile_;
    ServerAccount administrator_;
    QString mainName_;
    QString registryName_;
    QString testName_;
    CurrentOperator operator_;
    int openClient_ = 0;
};

} // namespace vxp::db
