/*
 * Tests listing and deletion of older stored versions of a client's configuration and names data.
 * SetUp opens kClient as administrator and adds a second client. Each test inserts rows straight
 * into CONFIGORX and MESSAGEORX, calls carregaConfiguracoesBackup or deleteBackup, and checks the
 * listed rows, the tables and the last history row. In these tests the newest row of each kind per
 * client is the current version, and it is neither listed nor removed.
 */
#include "database_fixture.h"
#include "db/backup_versions.h"
#include "db/history.h"

#include <tuple>

namespace vxp::db {
namespace {

// kClient is opened in SetUp, and kOtherClient is inserted there so that one client's versions can
// be shown not to mix with another's. kRemovedOperator marks versions whose operator the listing
// must leave out.
constexpr int kClient = 7;
constexpr int kOtherClient = 8;
constexpr int kRemovedOperator = 9;

// "code|kind|date|operator" of every listed version.
QStringList describe(const QList<BackupVersion>& versions) {
    QStringList rows;
    for (const BackupVersion& version : versions)
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(version.code)
                    .arg(static_cast<int>(version.kind))
                    .arg(version.dateText, version.operatorName);
    return rows;
}

class BackupVersions : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // Stops if the base fixture failed, so the inserts below don't run against a broken
        // database.
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE) "
                                        "VALUES (?, 'Outra', 'Rui')"),
                         {kOtherClient}));
    }
    // The payload is a fixed one-character text; only code, client, operator and timestamp matter
    // to these tests.
    void storeConfiguration(int code, int client, int operatorCode, const QDateTime& when) {
        ASSERT_TRUE(
            exec(QStringLiteral("INSERT INTO CONFIGORX (CFG_CODIGO, ORXCLIENTE_ORXCODIGO, "
                                "USUARIO_USUCODIGO, CFG_DATAOPE, CFG_BINDADOS) VALUES (?, ?, ?, ?, 'x')"),
                 {code, client, operatorCode, when}));
    }
    void storeNames(int code, int client, int operatorCode, const QDateTime& when) {
        ASSERT_TRUE(
            exec(QStringLiteral("INSERT INTO MESSAGEORX (MSG_CODIGO, ORXCLIENTE_ORXCODIGO, "
                                "USUARIO_USUCODIGO, MSG_DATARG, MSG_BINDADOS) VALUES (?, ?, ?, ?, 'x')"),
                 {code, client, operatorCode, when}));
    }
    // True only when exactly one row matches; table and column are pasted into the SQL text, so
    // callers pass literal names only.
    bool exists(const char* table, const char* column, int code) {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                          .arg(QLatin1String(table), QLatin1String(column)),
                      {code})
                   .toInt() == 1;
    }
    // The day orders versions by time, and the second tells rows apart when they are printed.
    static QDateTime at(int day, int second) { return QDateTime(QDate(2024, 3, day), QTime(9, 5, second)); }
};

TEST_F(BackupVersions, oneVersionOfEachKind_listsNothing) {
    // With one row of each kind, both rows are current, so nothing is old enough to list.
    storeConfiguration(10, kClient, 1, at(1, 0));
    storeNames(10, kClient, 1, at(1, 0));
    EXPECT_TRUE(carregaConfiguracoesBackup(data(), kClient).isEmpty());
}

TEST_F(BackupVersions, olderVersions_listedPerKindNewestFirstWithoutRemovedOperators) {
    storeConfiguration(10, kClient, 1, at(1, 7));
    storeConfiguration(11, kClient, kRemovedOperator, at(2, 7));
    storeConfiguration(12, kClient, 1, at(3, 7));
    // The current version stays out even when its operator is gone.
    storeConfiguration(13, kClient, kRemovedOperator, at(4, 7));
    storeConfiguration(14, kOtherClient, 1, at(1, 7));
    storeNames(20, kClient, 1, at(1, 8));
    storeNames(21, kClient, 1, at(2, 8));
    storeNames(22, kClient, 1, at(3, 8));

    // Configurations come before names, and each kind is listed newest first. Row 13 is the newest
    // configuration, so it stays out as current. Row 11 belongs to the removed operator, row 14 to
    // another client, and row 22 is the current names version. Configuration dates keep seconds
    // (09:05:07) and names dates stop at minutes (09:05).
    EXPECT_EQ(describe(carregaConfiguracoesBackup(data(), kClient)),
              (QStringList{"12|1|03/03/2024 09:05:07|Administrador", "10|1|01/03/2024 09:05:07|Administrador",
                           "21|2|02/03/2024 09:05|Administrador", "20|2|01/03/2024 09:05|Administrador"}));
}

TEST_F(BackupVersions, deletion_removesOnlyAnOlderVersionOfTheClientInItsOwnTable) {
    // Codes 20 to 22 exist in both tables, with 22 the newest in each, so deletion must choose the
    // table by kind and not by code alone.
    for (const int code : {20, 21, 22}) {
        storeConfiguration(code, kClient, 1, at(1, code));
        storeNames(code, kClient, 1, at(1, code));
    }
    storeConfiguration(30, kOtherClient, 1, at(1, 0));
    storeConfiguration(31, kOtherClient, 1, at(1, 1));
    const struct {
        const char* scenario;
        BackupKind kind;
        int code;
        bool removed;
    } cases[] = {
        {"names version leaves the configuration of the same code", BackupKind::Names, 20, true},
        {"configuration version", BackupKind::Configuration, 21, true},
        {"current configuration", BackupKind::Configuration, 22, false},
        {"current names", BackupKind::Names, 22, false},
        {"already gone", BackupKind::Names, 20, false},
        {"another client's version", BackupKind::Configuration, 30, false},
    };
    // The cases share state and run in order: "already gone" depends on the first case having
    // removed names version 20.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        // A successful removal must append this row, and a refusal must leave the last history row
        // as it was before the call.
        const QVariantList recorded{static_cast<int>(HistoryEvent::BackupRemoved), c.code, kClient, 1};
        const QVariantList historyBefore = lastHistoryRow();
        EXPECT_EQ(deleteBackup(data(), kClient, c.kind, c.code), c.removed);
        EXPECT_EQ(lastHistoryRow(), c.removed ? recorded : historyBefore);
    }
    // Removing names 20 left configuration 20, and removing configuration 21 left names 21.
    EXPECT_TRUE(exists("CONFIGORX", "CFG_CODIGO", 20));
    EXPECT_FALSE(exists("MESSAGEORX", "MSG_CODIGO", 20));
    EXPECT_FALSE(exists("CONFIGORX", "CFG_CODIGO", 21));
    EXPECT_TRUE(exists("MESSAGEORX", "MSG_CODIGO", 21));
    for (const auto& [table, column, code] :
         {std::tuple{"CONFIGORX", "CFG_CODIGO", 22}, std::tuple{"MESSAGEORX", "MSG_CODIGO", 22},
          std::tuple{"CONFIGORX", "CFG_CODIGO", 30}})
        EXPECT_TRUE(exists(table, column, code)) << table << ' ' << code;
}

TEST_F(BackupVersions, deletedConfiguration_leavesItsCommentsUntilTheClientGoes) {
    storeConfiguration(20, kClient, 1, at(1, 0));
    storeConfiguration(21, kClient, 1, at(1, 1));
    ASSERT_TRUE(
        exec(QStringLiteral("INSERT INTO CONFIGCMT (CMT_CODIGO, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, "
                            "CONFIGORX_CFGCODIGO, CMT_DATARG, CMT_COMENT) "
                            "VALUES (1, ?, 1, 20, CURRENT_TIMESTAMP, 'Portão trocado')"),
             {kClient}));
    // Comments on configuration 20 outlive its deletion; they go only when the client row itself
    // is deleted below.
    ASSERT_TRUE(deleteBackup(data(), kClient, BackupKind::Configuration, 20));
    EXPECT_FALSE(exists("CONFIGORX", "CFG_CODIGO", 20));
    EXPECT_TRUE(exists("CONFIGCMT", "CONFIGORX_CFGCODIGO", 20));

    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ORXCLIENTE WHERE ORX_CODIGO = ?"), {kClient}));
    EXPECT_FALSE(exists("CONFIGCMT", "CONFIGORX_CFGCODIGO", 20));
}

TEST_F(BackupVersions, withTheDatabaseGone_deletionFails) {
    storeConfiguration(10, kClient, 1, at(1, 0));
    storeConfiguration(11, kClient, 1, at(1, 1));
    // After disconnecting, deletion reports failure and the listing comes back empty.
    data().disconnect();
    EXPECT_FALSE(deleteBackup(data(), kClient, BackupKind::Configuration, 10));
    EXPECT_TRUE(carregaConfiguracoesBackup(data(), kClient).isEmpty());
}

} // namespace
} // namespace vxp::db
