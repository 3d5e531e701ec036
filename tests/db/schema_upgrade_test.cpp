/*
 * Checks the schema upgrade that runs whenever the data module connects. structure() reads the
 * user columns, user indexes and foreign keys from the system tables as text lines. makeOlder()
 * rolls the delivered schema back to an earlier form, and reconnect() calls conecta() so the
 * upgrade runs. Each test must capture the structure before calling makeOlder(), then compare it
 * with the structure after one or more reconnects. The password test follows an older protected
 * administrator password through its first login, which stores it as a hash.
 */
#include "database_fixture.h"

#include "catalog/text_protection.h"
#include "db/link_health.h"
#include "db/operator_login.h"
#include "db/password_hash.h"
#include "db/transaction.h"

#include <QStringList>

namespace vxp::db {
namespace {

// Builds on DatabaseFixture, whose data() module and exec()/scalar() helpers reach the test
// database that each reconnect upgrades.
class SchemaUpgrade : public DatabaseFixture {
  protected:
    // Every column of the program's tables with its type and length, and
    // every index of them: what the upgrade must bring back.
    QStringList structure() {
        // All three queries share this transaction, which is committed before returning so it is
        // not left open across the reconnect that follows.
        Transaction transaction(data().mainConnection());
        // Each line reads TABLE.COLUMN type/subtype/length, with the character count when the
        // engine records one and the byte length otherwise. A column dropped and added back with
        // another width, as makeOlder does to USU_SENHA, therefore shows up as a changed line
        // until the upgrade restores today's type.
        QSqlQuery columns = transaction.run(QStringLiteral(
            "SELECT TRIM(rf.RDB$RELATION_NAME) || '.' || TRIM(rf.RDB$FIELD_NAME) || ' ' || f.RDB$FIELD_TYPE "
            "|| '/' || "
            "COALESCE(f.RDB$FIELD_SUB_TYPE, 0) || '/' || COALESCE(f.RDB$CHARACTER_LENGTH, "
            "f.RDB$FIELD_LENGTH) "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
            "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        QStringList lines;
        while (columns.next())
            lines.append(columns.value(0).toString());
        // Names starting with RDB$ are the ones the engine generates for keys, so only indexes
        // named in the schema, such as HISTORICO_CLIENTE, are compared by name.
        QSqlQuery indexes = transaction.run(QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) || ' index ' || TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$INDEX_NAME NOT STARTING WITH 'RDB$' ORDER BY 1"));
        while (indexes.next())
            lines.append(indexes.value(0).toString());
        // A foreign key is described by table pair and delete rule rather than by constraint name,
        // so an unnamed key added back by the upgrade still matches, while one that points at
        // another table or cascades differently does not.
        QSqlQuery keys = transaction.run(QStringLiteral(
            "SELECT TRIM(fk.RDB$RELATION_NAME) || ' references ' || TRIM(pk.RDB$RELATION_NAME) "
            "|| ' on delete ' || TRIM(r.RDB$DELETE_RULE) FROM RDB$RELATION_CONSTRAINTS fk "
            "JOIN RDB$REF_CONSTRAINTS r ON r.RDB$CONSTRAINT_NAME = fk.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS pk ON pk.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ ORDER BY 1"));
        while (keys.next())
            lines.append(keys.value(0).toString());
        EXPECT_TRUE(transaction.commit());
        return lines;
    }

    // Turns the delivered database into one of an earlier version: without
    // the tables and columns later versions added, with the narrower modem
    // command and the administrator's password in the older protected form,
    // without the history indexes, and with comments deleted together with
    // their configuration version.
    void makeOlder(const QStringList& extraStatements) {
        // Columns that an older version had with another type, MDM_INITSTR and USU_SENHA, are
        // dropped and added back narrower, so the upgrade has to change their type, not just add
        // missing columns.
        const QStringList statements = {
            "DROP TABLE DISPRFORX",
            "DROP TABLE ACESSOCLI",
            "DROP TABLE SAUDELINK",
            "DROP SEQUENCE GEN_SAUDELINK_ID",
            "ALTER TABLE MDMCONFIG DROP MDM_DURACAO",
            "ALTER TABLE MDMCONFIG DROP MDM_HABSERIAL",
            "ALTER TABLE MDMCONFIG DROP MDM_PRTSERIAL",
            "ALTER TABLE MDMCONFIG DROP MDM_INITSTR",
            "ALTER TABLE MDMCONFIG ADD MDM_INITSTR VARCHAR(60)",
            "ALTER TABLE ORXCLIENTE DROP ORX_CONNENDERIP",
            "ALTER TABLE ORXCLIENTE DROP ORX_CONNPORT",
            "ALTER TABLE ORXCLIENTE DROP ORX_CODEMPRMON",
            "ALTER TABLE ORXCLIENTE DROP ORX_AUTOBAIXAR",
            "ALTER TABLE ORXCLIENTE DROP ORX_MAC",
            "ALTER TABLE USUARIO DROP USU_SENHA",
            "ALTER TABLE USUARIO ADD USU_SENHA VARCHAR(20)",
            "DROP INDEX HISTORICO_CLIENTE",
            "DROP INDEX HISTORICO_USUARIO",
            "DROP INDEX HISTORICO_ITEM",
            "ALTER TABLE CONFIGCMT DROP CONSTRAINT CONFIGCMT_ORXCLIENTE",
            "DROP INDEX CONFIGCMT_VERSAO",
            "ALTER TABLE CONFIGCMT ADD FOREIGN KEY (CONFIGORX_CFGCODIGO) REFERENCES CONFIGORX (CFG_CODIGO) "
            "ON DELETE CASCADE",
        };
        // extraStatements run after the common list, on the already narrowed ORXCLIENTE; a failing
        // statement ends makeOlder with a fatal failure.
        for (const QString& sql : statements + extraStatements)
            ASSERT_TRUE(exec(sql));
        // The password is stored in the form catalog::protect gives with the module's own pass
        // phrase, short enough for the 20-character column added just above.
        ASSERT_TRUE(exec(QStringLiteral("UPDATE USUARIO SET USU_SENHA = ? WHERE USU_CODIGO = 1"),
                         {catalog::protect(QStringLiteral("Velha1"), data().protectionPassPhrase())}));
        // Client 7 is written with only the older columns, so the tests can check that its data
        // survives the upgrade; each form's loop deletes it again before the next makeOlder.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE) "
                                        "VALUES (7, 'Loja', 'Ana')")));
        ASSERT_FALSE(data().existeTabela(QStringLiteral("DISPRFORX")));
    }

    // Connecting runs the upgrade; on failure the module's error text is printed.
    void reconnect() {
        const ConnectResult connected = data().conecta();
        ASSERT_TRUE(connected.connected) << connected.error.toStdString();
    }
};

// An upgrade on a database already at today's structure must alter no column, index or key.
TEST_F(SchemaUpgrade, currentDatabase_isLeftUnchanged) {
    const QStringList before = structure();
    reconnect();
    EXPECT_EQ(structure(), before);
}

struct OlderForm {
    const char* name;
    QStringList statements;
    // The run that replaces the older company code does not add the send
    // flag; the next one does.
    bool sendFlagInTheNextRun;
};

// Each form reshapes ORXCLIENTE's company columns on top of makeOlder and must reach today's
// structure, keep client 7, and give MDM_DURACAO the value 10. A value of 30 set afterwards must
// survive one more reconnect, which shows that a second run changes neither the structure nor the
// data.
TEST_F(SchemaUpgrade, olderDatabase_reachesTodaysStructureAndSecondRunChangesNothing) {
    const QStringList today = structure();
    const QString sendFlag = QStringLiteral("ORXCLIENTE.ORX_ENVCODEMPMON");
    // Exactly one line, the column line, mentions the send flag, so the filter below removes just
    // that line.
    ASSERT_EQ(today.filter(sendFlag).size(), 1);
    const OlderForm forms[] = {
        {"older company code and send flag", {"ALTER TABLE ORXCLIENTE ADD ORX_CODEMPMON INTEGER"}, false},
        {"older company code without send flag",
         {"ALTER TABLE ORXCLIENTE ADD ORX_CODEMPMON INTEGER", "ALTER TABLE ORXCLIENTE DROP ORX_ENVCODEMPMON"},
         true},
        {"neither company column", {"ALTER TABLE ORXCLIENTE DROP ORX_ENVCODEMPMON"}, false},
    };
    for (const OlderForm& form : forms) {
        SCOPED_TRACE(form.name);
        makeOlder(form.statements);
        reconnect();
        // Second form: one run only replaces the older company code, so both columns are missing
        // and the structure equals today's minus the send flag line; the second reconnect must add
        // the flag.
        if (form.sendFlagInTheNextRun) {
            EXPECT_FALSE(
                data().existeCampo(QStringLiteral("ORX_ENVCODEMPMON"), QStringLiteral("ORXCLIENTE")));
            EXPECT_FALSE(data().existeCampo(QStringLiteral("ORX_CODEMPMON"), QStringLiteral("ORXCLIENTE")));
            QStringList withoutFlag = today;
            // startsWith matches only the column line, since index and key lines begin with the
            // bare table name followed by a space.
            withoutFlag.removeIf([&](const QString& line) { return line.startsWith(sendFlag); });
            EXPECT_EQ(structure(), withoutFlag);
            reconnect();
        }
        EXPECT_EQ(structure(), today);
        EXPECT_TRUE(recordLinkContact(
            data(), {7, QDateTime::currentDateTime(), 2, ContactResult::Completed, {}, 0, 0, 0}));
        // The modem row already existed when the upgrade added MDM_DURACAO, and it reads back as
        // 10.
        EXPECT_EQ(scalar(QStringLiteral("SELECT MDM_DURACAO FROM MDMCONFIG")).toInt(), 10);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ORX_CLIENTE FROM ORXCLIENTE WHERE ORX_CODIGO = 7")), "Ana");

        ASSERT_TRUE(exec(QStringLiteral("UPDATE MDMCONFIG SET MDM_DURACAO = 30")));
        reconnect();
        EXPECT_EQ(structure(), today);
        EXPECT_EQ(scalar(QStringLiteral("SELECT MDM_DURACAO FROM MDMCONFIG")).toInt(), 30);
        // Empties ORXCLIENTE so the next form's makeOlder can insert client 7 again.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ORXCLIENTE")));
    }
}

TEST_F(SchemaUpgrade, olderAdministratorPassword_logsInOnceAndIsReplacedByAHash) {
    makeOlder({});
    reconnect();
    // The upgrade restores the column but leaves the older value as it is; only a successful login
    // replaces it.
    EXPECT_FALSE(isPasswordHash(
        scalar(QStringLiteral("SELECT USU_SENHA FROM USUARIO WHERE USU_CODIGO = 1")).toString()));
    EXPECT_FALSE(confirmaLoginSenha(data(), QStringLiteral("admin"), QStringLiteral("wrong")));
    // The user name and the older password are accepted in another letter case, and a wrong
    // password is refused.
    EXPECT_TRUE(confirmaLoginSenha(data(), QStringLiteral("admin"), QStringLiteral("VELHA1")));
    EXPECT_TRUE(isPasswordHash(
        scalar(QStringLiteral("SELECT USU_SENHA FROM USUARIO WHERE USU_CODIGO = 1")).toString()));
    // After hashing, letter case still does not matter, but a different password is refused.
    EXPECT_TRUE(confirmaLoginSenha(data(), QStringLiteral("ADMIN"), QStringLiteral("velha1")));
    EXPECT_FALSE(confirmaLoginSenha(data(), QStringLiteral("ADMIN"), QStringLiteral("velha2")));
}

} // namespace
} // namespace vxp::db
