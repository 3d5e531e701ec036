// Against a real Firebird server on 127.0.0.1 (scripts/start-firebird-server):
// the program's account is missing, so connecting adds it through the
// server's services manager, connects with it and upgrades the database.
#include "database_fixture.h"

#include "catalog/settings_file.h"
#include "db/database_creation.h"
#include "db/firebird_client.h"
#include "db/transaction.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace vxp::db {
namespace {

std::optional<QString> sysdbaPassword() {
    const QString fromEnvironment = qEnvironmentVariable("VXP_FIREBIRD_SYSDBA_PASSWORD");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    QFile file(QStringLiteral(VXP_BINARY_DIR "/firebird-server/sysdba.password"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll()).trimmed();
}

// A user name no earlier run left on the server.
QString freshUserName() {
    return QStringLiteral("VXPT%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')).toUpper();
}

class ServerConnection : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::optional<QString> password = sysdbaPassword();
        if (!password)
            GTEST_SKIP() << "No Firebird server password: run scripts/start-firebird-server " VXP_BINARY_DIR;
        password_ = *password;
        ASSERT_TRUE(folder_.isValid());
        home_.emplace(folder_.path());
        appUser_ = freshUserName();
        const CreationResult created = createDeliveredDatabase(path(), appUser_, QStringLiteral("admin"));
        ASSERT_TRUE(created.created) << created.error.toStdString();
        const FirebirdStatus reach =
            probeAttach(QStringLiteral("127.0.0.1:") + path(), QStringLiteral("SYSDBA"), password_);
        if (!reach.ok() && reach.code != kLoginRejected)
            GTEST_SKIP() << "No Firebird server reachable on 127.0.0.1: " << reach.message.toStdString();
        ASSERT_TRUE(reach.ok()) << "SYSDBA refused: " << reach.message.toStdString();
    }

    void TearDown() override {
        for (const QString& user : addedUsers_)
            dropServerUser(user);
    }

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

    // Makes the file an older database, through the embedded engine.
    void makeOlder() {
        ASSERT_TRUE(catalog::SettingsFile(folder_.path())
                        .writeString(QStringLiteral("BD"), QStringLiteral("Local"), "1"));
        DataModule local(catalog::SettingsFile(folder_.path()));
        ASSERT_TRUE(local.conecta().connected);
        for (const char* sql : {"DROP TABLE DISPRFORX", "ALTER TABLE ORXCLIENTE DROP ORX_MAC"}) {
            Transaction transaction(local.mainConnection());
            transaction.run(QString::fromLatin1(sql));
            ASSERT_TRUE(transaction.commit()) << transaction.error().toStdString();
        }
    }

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

    QTemporaryDir folder_{temporaryFolderTemplate()};
    std::optional<catalog::ScopedProgramFolder> home_;
    QString password_;
    QString appUser_;
    QStringList addedUsers_;
};

TEST_F(ServerConnection, missingProgramAccount_isAddedThenTheDatabaseIsUpgraded) {
    makeOlder();
    configureServerMode(appUser_, QStringLiteral("wrong"));
    DataModule data{catalog::SettingsFile(folder_.path())};
    int prompts = 0;
    data.setAdministratorPrompt([&](const ServerAccount& current) -> std::optional<ServerAccount> {
        EXPECT_EQ(current.password, QStringLiteral("wrong"));
        if (++prompts > 1) return std::nullopt;
        return ServerAccount{QStringLiteral(" SYSDBA "), password_};
    });
    addedUsers_.append(appUser_);
    const ConnectResult connected = data.conecta();
    ASSERT_TRUE(connected.connected) << connected.error.toStdString();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(data.administrator().password, password_);

    Transaction transaction(data.mainConnection());
    EXPECT_EQ(transaction.value(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")).toString().trimmed(),
              appUser_);
    transaction.commit();
    EXPECT_TRUE(data.existeTabela(QStringLiteral("DISPRFORX")));
    EXPECT_TRUE(data.existeCampo(QStringLiteral("ORX_MAC"), QStringLiteral("ORXCLIENTE")));

    // Known to the server now: the next connection needs no administrator.
    DataModule again{catalog::SettingsFile(folder_.path())};
    EXPECT_TRUE(again.conecta().connected);
    EXPECT_FALSE(again.testaServidor(QStringLiteral("127.0.0.1")).connected); // no alias VXProgrammer there
    ASSERT_TRUE(catalog::SettingsFile(folder_.path())
                    .writeString(QStringLiteral("BD"), QStringLiteral("Alias"), path()));
    EXPECT_TRUE(again.testaServidor(QStringLiteral("127.0.0.1")).connected);
}

TEST_F(ServerConnection, refusedAdministrator_endsTheConnectionWithTheLoginError) {
    configureServerMode(freshUserName(), QStringLiteral("wrong"));
    DataModule data{catalog::SettingsFile(folder_.path())};
    int prompts = 0;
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

} // namespace
} // namespace vxp::db
