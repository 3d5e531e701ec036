// Against a real Firebird server on 127.0.0.1 (scripts/start-firebird-server):
// the program's account is missing, so connecting adds it through the
// server's services manager, connects with it and upgrades the database.
#include "database_fixture.h"

#include "catalog/settings_file.h"
#include "catalog/text_protection.h"
#include "db/database_creation.h"
#include "db/firebird_client.h"
#include "db/operator_login.h"
#include "db/password_hash.h"
#include "db/transaction.h"

#include <QDir>
#include <QFile>

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>

#include <gtest/gtest.h>

namespace vxp::db {
namespace {

// Reads the environment variable first, then the file under the build folder, with surrounding
// whitespace trimmed. Returns nullopt when neither gives a password, which makes SetUp skip the
// test.
std::optional<QString> sysdbaPassword() {
    const QString fromEnvironment = qEnvironmentVariable("VXP_FIREBIRD_SYSDBA_PASSWORD");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    QFile file(QStringLiteral(VXP_BINARY_DIR "/firebird-server/sysdba.password"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll()).trimmed();
}

// A user name no earlier run left on the server.
QString freshUserName() {
    // The 32-bit random value is formatted as eight zero-padded hex digits and upper-cased, e.g.
    // 0x1a2b gives VXPT00001A2B.
    return QStringLiteral("VXPT%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')).toUpper();
}

// Each test gets its own temporary program folder, a new database file in it, and an account name
// the server does not know yet; names put into addedUsers_ are dropped in TearDown.
class ServerConnection : public ::testing::Test {
  protected:
    // The order is needed: the password is checked first, home_ makes the temporary folder the
    // program folder before the database is created there, and the server is probed only after the
    // file exists, because probeAttach attaches to that file.
    void SetUp() override {
        const std::optional<QString> password = sysdbaPassword();
        if (!password)
            GTEST_SKIP() << "No Firebird server password: run scripts/start-firebird-server " VXP_BINARY_DIR;
        password_ = *password;
        ASSERT_TRUE(folder_.isValid());
        home_.emplace(folder_.path());
        appUser_ = freshUserName();
        const CreationResult created =
            createDeliveredDatabase(path(), databaseOwner(), QStringLiteral("admin"));
        ASSERT_TRUE(created.created) << created.error.toStdString();
        const FirebirdStatus reach =
            probeAttach(QStringLiteral("127.0.0.1:") + path(), QStringLiteral("SYSDBA"), password_);
        // A refused login still proves that a server answered, so only other failures skip; a
        // refused SYSDBA then fails the test instead of skipping it.
        if (!reach.ok() && reach.code != kLoginRejected)
            GTEST_SKIP() << "No Firebird server reachable on 127.0.0.1: " << reach.message.toStdString();
        ASSERT_TRUE(reach.ok()) << "SYSDBA refused: " << reach.message.toStdString();
    }

    // Also runs after a failed assertion, so accounts the tests let the program add do not pile up
    // on the server.
    void TearDown() override {
        for (const QString& user : addedUsers_)
            dropServerUser(user);
    }

    // Who builds the database; the program's account, which then may alter it.
    virtual QString databaseOwner() const { return appUser_; }

    // The same file that local mode opens, because home_ makes folder_ the program folder.
    QString path() const { return QDir(folder_.path()).filePath(QStringLiteral("VXPDADOS.FDB")); }

    void configureServerMode(const QString& appUser, const QString& adminPassword) {
        const catalog::SettingsFile settings(folder_.path());
        const QList<std::pair<const char*, QString>> values = {
            {"Local", "0"},
            {"Adv", "1"},
            {"AdvServer", "\\\\127.0.0.1"},
            {"AdvPath", path()},
            {"AppUser", appUser},
            {"AppPassword", "Kq'9;x\"z"},
            {"AdminUser", "SYSDBA"},
            {"AdminPassword", adminPassword},
        };
        for (const auto& [key, value] : values)
            ASSERT_TRUE(settings.writeString(QStringLiteral("BD"), QString::fromLatin1(key), value));
    }

    // Works on the file through the embedded engine, as the administrator,
    // with the server not looking.
    void asLocalAdministrator(const std::function<void(DataModule&)>& work) {
        // Local=1 stays written after the call, so configureServerMode must run afterwards to
        // bring the module back to server mode; the local module opens path() and runs the upgrade
        // on connecting.
        ASSERT_TRUE(catalog::SettingsFile(folder_.path())
                        .writeString(QStringLiteral("BD"), QStringLiteral("Local"), "1"));
        DataModule local(catalog::SettingsFile(folder_.path()));
        ASSERT_TRUE(local.conecta().connected);
        work(local);
    }

    // Converts implicitly from a literal or from SQL plus bound values, so one braced list can mix
    // plain and parameterised statements.
    struct Statement {
        Statement(const char* text) : sql(QString::fromLatin1(text)) {}
        Statement(QString text, QVariantList bound = {}) : sql(std::move(text)), values(std::move(bound)) {}
        QString sql;
        QVariantList values;
    };

    // Each statement is committed before the next runs, so a failed commit points at exactly one
    // statement, which the failure message names.
    void changeLocally(const QList<Statement>& statements) {
        asLocalAdministrator([&](DataModule& local) {
            for (const Statement& statement : statements) {
                Transaction transaction(local.mainConnection());
                transaction.run(statement.sql, statement.values);
                ASSERT_TRUE(transaction.commit())
                    << statement.sql.toStdString() << ": " << transaction.error().toStdString();
            }
        });
    }

    // Makes the file an older database.
    void makeOlder() { changeLocally({"DROP TABLE DISPRFORX", "ALTER TABLE ORXCLIENTE DROP ORX_MAC"}); }

    // Opens a separate Qt connection as SYSDBA under a fixed name and sends DROP USER, ignoring
    // the result, so an account that was never added does no harm. The handle lives in an inner
    // block so that no copy remains when removeDatabase runs, as Qt requires.
    void dropServerUser(const QString& user) {
        const QString name = QStringLiteral("vxp-db-test-cleanup");
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
            connection.setDatabaseName(QStringLiteral("127.0.0.1:") + path());
            connection.setUserName(QStringLiteral("SYSDBA"));
            connection.setPassword(password_);
            if (connection.open()) QSqlQuery(connection).exec(QStringLiteral("DROP USER ") + user);
            connection.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Built from the fixture's template; QTemporaryDir removes it and every file in it when the
    // fixture ends.
    QTemporaryDir folder_{temporaryFolderTemplate()};
    // Empty until SetUp has checked folder_, then points the program folder there for the rest of
    // the test.
    std::optional<catalog::ScopedProgramFolder> home_;
    QString password_;
    QString appUser_;
    QStringList addedUsers_;
};

TEST_F(ServerConnection, missingProgramAccount_isAddedThenTheDatabaseIsUpgraded) {
    makeOlder();
    // A wrong administrator password makes adding the account fail, so the module must fall back
    // to the prompt.
    configureServerMode(appUser_, QStringLiteral("wrong"));
    DataModule data{catalog::SettingsFile(folder_.path())};
    int prompts = 0;
    // The prompt must come exactly once, with the configured password; the user name it returns is
    // padded with spaces, which the module has to accept.
    data.setAdministratorPrompt([&](const ServerAccount& current) -> std::optional<ServerAccount> {
        EXPECT_EQ(current.password, QStringLiteral("wrong"));
        if (++prompts > 1) return std::nullopt;
        return ServerAccount{QStringLiteral(" SYSDBA "), password_};
    });
    // Listed before conecta so TearDown drops the account even if an assertion below fails.
    addedUsers_.append(appUser_);
    const ConnectResult connected = data.conecta();
    ASSERT_TRUE(connected.connected) << connected.error.toStdString();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(data.administrator().password, password_);

    Transaction transaction(data.mainConnection());
    // Trimmed because CURRENT_USER comes back padded.
    EXPECT_EQ(transaction.value(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")).toString().trimmed(),
              appUser_);
    transaction.commit();
    EXPECT_TRUE(data.existeTabela(QStringLiteral("DISPRFORX")));
    EXPECT_TRUE(data.existeCampo(QStringLiteral("ORX_MAC"), QStringLiteral("ORXCLIENTE")));

    // Known to the server now: the next connection needs no administrator.
    DataModule again{catalog::SettingsFile(folder_.path())};
    // A new module now connects with the account alone, without any prompt being set.
    EXPECT_TRUE(again.conecta().connected);
    // testaServidor needs the Alias setting; writing the database path as Alias lets the same test
    // connect.
    EXPECT_FALSE(again.testaServidor(QStringLiteral("127.0.0.1")).connected); // no alias VXProgrammer there
    ASSERT_TRUE(catalog::SettingsFile(folder_.path())
                    .writeString(QStringLiteral("BD"), QStringLiteral("Alias"), path()));
    EXPECT_TRUE(again.testaServidor(QStringLiteral("127.0.0.1")).connected);
}

TEST_F(ServerConnection, refusedAdministrator_endsTheConnectionWithTheLoginError) {
    configureServerMode(freshUserName(), QStringLiteral("wrong"));
    DataModule data{catalog::SettingsFile(folder_.path())};
    int prompts = 0;
    // The first two calls answer with a refused password and the third with nullopt, which ends
    // the attempts, so prompts is 3.
    data.setAdministratorPrompt([&](const ServerAccount&) -> std::optional<ServerAccount> {
        return ++prompts < 3 ? std::optional<ServerAccount>(ServerAccount{"SYSDBA", "still wrong"})
                             : std::nullopt;
    });
    const ConnectResult connected = data.conecta();
    EXPECT_FALSE(connected.connected);
    EXPECT_FALSE(connected.error.isEmpty());
    EXPECT_EQ(prompts, 3);
    EXPECT_FALSE(data.isConnected());
}

// Warnings of the schema upgrade, while it lives.
class UpgradeLog {
  public:
    // Empties the list and installs the handler; the destructor restores the previous one. While
    // it is installed, messages of other categories are not passed on.
    UpgradeLog() {
        lines().clear();
        previous_ = qInstallMessageHandler(&UpgradeLog::handle);
    }
    ~UpgradeLog() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }

  private:
    // Static because a Qt message handler is a plain function with no object; it keeps only the
    // vxp.db.schema category.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (QLatin1String(context.category) == QLatin1String("vxp.db.schema")) lines().append(message);
    }
    QtMessageHandler previous_;
};

// A database as delivered with an earlier version of the program: built by
// the administrator, reached by the program's account through grants only,
// with a password column too narrow for a hash, without the history indexes
// and with comments deleted together with their version.
class GrantedDatabase : public ServerConnection {
  protected:
    // With SYSDBA as owner, the program's account has only what grantEverythingToTheProgram gives
    // it.
    QString databaseOwner() const override { return QStringLiteral("SYSDBA"); }

    void SetUp() override {
        ServerConnection::SetUp();
        // A skipped or failed base SetUp leaves no file or server to work on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Each local connection upgrades what it may: the older form comes last.
        asLocalAdministrator([this](DataModule& local) { grantEverythingToTheProgram(local); });
        // An assertion inside the lambda only leaves the lambda, so the failure is checked here.
        if (HasFatalFailure()) return;
        // The older form uses the pass phrase from this folder's settings, as the module will when
        // it reads the password back.
        const QString older = catalog::protect(QStringLiteral("Velha1"),
                                               catalog::SettingsFile(folder_.path()).protectionPassPhrase());
        changeLocally({"DROP INDEX HISTORICO_CLIENTE",
                       "DROP INDEX HISTORICO_USUARIO",
                       "DROP INDEX HISTORICO_ITEM",
                       "ALTER TABLE CONFIGCMT DROP CONSTRAINT CONFIGCMT_ORXCLIENTE",
                       "DROP INDEX CONFIGCMT_VERSAO",
                       "ALTER TABLE CONFIGCMT ADD FOREIGN KEY (CONFIGORX_CFGCODIGO) REFERENCES CONFIGORX "
                       "(CFG_CODIGO) ON DELETE CASCADE",
                       "ALTER TABLE USUARIO DROP USU_SENHA",
                       "ALTER TABLE USUARIO ADD USU_SENHA VARCHAR(20)",
                       {QStringLiteral("UPDATE USUARIO SET USU_SENHA = ? WHERE USU_CODIGO = 1"), {older}}});
    }

    // Table and sequence names are read and committed first, then every GRANT runs in a second
    // transaction. At least 20 grants are required, so a name query that finds too little fails
    // here rather than in the test.
    void grantEverythingToTheProgram(DataModule& local) {
        QStringList grants;
        Transaction names(local.mainConnection());
        for (const auto& [what, sql] :
             {std::pair{"ALL ON",
                        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"},
              std::pair{"USAGE ON SEQUENCE",
                        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0"}}) {
            QSqlQuery found = names.run(QString::fromLatin1(sql));
            while (found.next())
                grants << QStringLiteral("GRANT %1 %2 TO USER %3")
                              .arg(QLatin1String(what), found.value(0).toString(), appUser_);
        }
        ASSERT_TRUE(names.commit()) << names.error().toStdString();
        ASSERT_GE(grants.size(), 20);
        Transaction transaction(local.mainConnection());
        for (const QString& grant : grants)
            transaction.run(grant);
        ASSERT_TRUE(transaction.commit()) << transaction.error().toStdString();
    }

    QString storedAdministratorPassword(DataModule& data) {
        Transaction transaction(data.mainConnection());
        const QString stored =
            transaction.value(QStringLiteral("SELECT USU_SENHA FROM USUARIO WHERE USU_CODIGO = 1"))
                .toString();
        EXPECT_TRUE(transaction.commit());
        return stored;
    }

    // Counts every index named HISTORICO_, including the one delivered with the base tables.
    int historyIndexes(DataModule& data) {
        Transaction transaction(data.mainConnection());
        const int count = transaction
                              .value(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES "
                                                    "WHERE RDB$INDEX_NAME STARTING WITH 'HISTORICO_'"))
                              .toInt();
        EXPECT_TRUE(transaction.commit());
        return count;
    }
};

TEST_F(GrantedDatabase, opensForTheProgramsAccountKeepingOlderPasswordsUntilTheAdministratorWidensTheColumn) {
    configureServerMode(appUser_, password_);
    addedUsers_.append(appUser_);
    {
        // Scoped to the block, so the handler is removed before the administrator's connection
        // below logs anything.
        const UpgradeLog log;
        DataModule data{catalog::SettingsFile(folder_.path())};
        const ConnectResult connected = data.conecta();
        ASSERT_TRUE(connected.connected) << connected.error.toStdString();
        // Under the program's account the upgrade may not alter tables, so it reports each skipped
        // change, the column, the three indexes and the comment cleanup, exactly once.
        for (const char* step : {"USU_SENHA", "HISTORICO_CLIENTE", "HISTORICO_USUARIO", "HISTORICO_ITEM",
                                 "comments of deleted configuration versions"})
            EXPECT_EQ(UpgradeLog::lines().filter(QLatin1String(step)).size(), 1) << step;
        EXPECT_EQ(historyIndexes(data), 1); // HISTORICO_DATARG, delivered with the base tables

        EXPECT_TRUE(confirmaLoginSenha(data, QStringLiteral("ADMIN"), QStringLiteral("VELHA1")));
        const QString older = storedAdministratorPassword(data);
        EXPECT_FALSE(isPasswordHash(older));
        // A new password is stored in the older protected form because the column stays at 20
        // characters.
        EXPECT_TRUE(storeOperatorPassword(data, 1, QStringLiteral("Nova12")));
        EXPECT_NE(storedAdministratorPassword(data), older);
        EXPECT_FALSE(isPasswordHash(storedAdministratorPassword(data)));
        // Its older form would need 28 characters.
        EXPECT_FALSE(storeOperatorPassword(data, 1, QStringLiteral("Vinte e uma letras!!")));
        EXPECT_FALSE(confirmaLoginSenha(data, QStringLiteral("ADMIN"), QStringLiteral("VELHA1")));
        EXPECT_TRUE(confirmaLoginSenha(data, QStringLiteral("ADMIN"), QStringLiteral("nova12")));
        EXPECT_FALSE(isPasswordHash(storedAdministratorPassword(data)));
    }

    // The administrator's own connection may alter the tables.
    asLocalAdministrator([this](DataModule& local) {
        // The administrator's connection runs the upgrade fully: the three indexes join the
        // delivered one, and the widened column lets the next login store a hash.
        EXPECT_EQ(historyIndexes(local), 4);
        EXPECT_TRUE(confirmaLoginSenha(local, QStringLiteral("ADMIN"), QStringLiteral("NOVA12")));
        EXPECT_TRUE(isPasswordHash(storedAdministratorPassword(local)));
        EXPECT_TRUE(confirmaLoginSenha(local, QStringLiteral("ADMIN"), QStringLiteral("Nova12")));
    });
}

} // namespace
} // namespace vxp::db
