/*
 * An Upgrade object runs a fixed sequence of catalogue checks and DDL on DataModule's main
 * connection and keeps the first failure in error_. Required steps go through alone and inOrder:
 * each statement commits on its own, and every one is skipped once error_ is set. run stops after
 * them when any failed. The later improvement steps each run in one transaction through optional
 * and only log a failure. upgradeSchema builds the object, runs it and copies the error out.
 */
#include "db/schema_upgrade.h"

#include "db/data_module.h"
#include "db/operator_password.h"
#include "db/password_hash.h"
#include "db/schema_script.h"
#include "db/transaction.h"

#include <QLoggingCategory>
#include <QStringList>

#include <initializer_list>

namespace vxp::db {
namespace {

// Warnings from the optional steps go to the "vxp.db.schema" category, so they can be filtered
// apart from other logging.
Q_LOGGING_CATEGORY(lcSchemaUpgrade, "vxp.db.schema")

// A name as a quoted identifier: whatever it holds, it can only ever name
// something.
QString quotedName(const QString& name) {
    // Embedded quotes are doubled: ab"c becomes "ab""c".
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The account name is trimmed and upper-cased because a quoted identifier is case-sensitive, while
// Firebird keeps unquoted user names in upper case. Example: "app " becomes "APP" in quotes.
QString grantToProgram(const char* table, const DataModule& data) {
    return QStringLiteral("GRANT ALL ON %1 TO USER %2 WITH GRANT OPTION")
        .arg(QString::fromLatin1(table), quotedName(data.settings().appUser.trimmed().toUpper()));
}

class Upgrade {
  public:
    explicit Upgrade(DataModule& data) : data_(data) {}

    bool run() {
        addDeviceTable();
        addInUseTable();
        if (!has("MDMCONFIG", "MDM_DURACAO"))
            inOrder(
                {"ALTER TABLE MDMCONFIG ADD MDM_DURACAO INTEGER", "UPDATE MDMCONFIG SET MDM_DURACAO = 10"});
        if (!has("ORXCLIENTE", "ORX_CONNENDERIP"))
            inOrder({"ALTER TABLE MDMCONFIG ALTER COLUMN MDM_INITSTR TYPE VARCHAR(255)",
                     "ALTER TABLE ORXCLIENTE ADD ORX_CONNENDERIP VARCHAR(80)",
                     "ALTER TABLE ORXCLIENTE ADD ORX_CONNPORT INTEGER"});
        if (!has("MDMCONFIG", "MDM_HABSERIAL"))
            inOrder({"ALTER TABLE MDMCONFIG ADD MDM_HABSERIAL SMALLINT",
                     "ALTER TABLE MDMCONFIG ADD MDM_PRTSERIAL SMALLINT"});
        addMonitoringCompanyColumns();
        addColumnIfMissing("ORXCLIENTE", "ORX_AUTOBAIXAR", "SMALLINT");
        addColumnIfMissing("ORXCLIENTE", "ORX_MAC", "VARCHAR(30)");
        // The improvement steps run only when every required statement committed.
        if (!error_.isEmpty()) return false;

        widenStoredPasswords();
        addHistoryIndexes();
        keepCommentsOfDeletedVersions();
        addLinkHealthTable();
        return true;
    }

    const QString& error() const { return error_; }

  private:
    // One statement in a transaction of its own; after a failure nothing
    // more runs.
    bool alone(const QString& sql) {
        // Once error_ is set, this call, and with it inOrder and addColumnIfMissing, does nothing,
        // so error_ keeps the first failure.
        if (!error_.isEmpty()) return false;
        Transaction transaction(data_.mainConnection());
        transaction.run(sql);
        if (transaction.commit()) return true;
        error_ = transaction.error();
        return false;
    }

    // Stops at the first failing statement, and the earlier ones stay committed. Example: if
    // widening MDM_INITSTR fails, ORX_CONNENDERIP is not added. The next run repeats the step
    // because its check looks for that column.
    void inOrder(std::initializer_list<const char*> statements) {
        for (const char* sql : statements)
            if (!alone(QString::fromLatin1(sql))) return;
    }

    // One of the program's own steps, its statements in one transaction: when
    // it fails the database stays as it was, which the program works with.
    void optional(const char* step, const QStringList& statements) {
        // All statements share one transaction, so a failed commit leaves none of the step in
        // place.
        Transaction transaction(data_.mainConnection());
        for (const QString& sql : statements)
            transaction.run(sql);
        if (!transaction.commit())
            qCWarning(lcSchemaUpgrade).noquote()
                << "Left for a connection allowed to alter the tables:" << step << "-" << transaction.error();
    }

    bool has(const char* table, const char* column) {
        // existeCampo takes the column before the table.
        return data_.existeCampo(QString::fromLatin1(column), QString::fromLatin1(table));
    }

    void addColumnIfMissing(const char* table, const char* column, const char* type) {
        if (has(table, column)) return;
        alone(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                  .arg(QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(type)));
    }

    // The result of the commit is ignored, so this step never sets error_.
    void addDeviceTable() {
        if (data_.existeTabela(QStringLiteral("DISPRFORX"))) return;
        Transaction transaction(data_.mainConnection());
        transaction.tryRun(QString::fromLatin1(kCreateDeviceTable));
        transaction.tryRun(QString::fromLatin1(kCreateDeviceTableIndex));
        transaction.tryRun(grantToProgram("DISPRFORX", data_));
        transaction.commit();
    }

    void addInUseTable() {
        if (data_.existeTabela(QStringLiteral("ACESSOCLI"))) return;
        // The table is created alone so that its failure is recorded and stops the indexes. The
        // indexes and the grant then share a second transaction.
        if (!alone(QString::fromLatin1(kCreateInUseTable))) return;
        Transaction transaction(data_.mainConnection());
        transaction.run(QString::fromLatin1(kCreateInUseIndexOperator));
        transaction.run(QString::fromLatin1(kCreateInUseIndexClient));
        transaction.tryRun(grantToProgram("ACESSOCLI", data_));
        // The first error stays recorded. A failing grant only reaches error_ if it makes the
        // commit fail.
        if (!transaction.commit() && error_.isEmpty()) error_ = transaction.error();
    }

    void addMonitoringCompanyColumns() {
        // Three shapes are handled. With ORX_CODEMPRMON present, only the send flag may be
        // missing. Otherwise the column is added, and then either the older ORX_CODEMPMON is
        // dropped (the flag waits for the next run's first branch) or the flag is added.
        if (has("ORXCLIENTE", "ORX_CODEMPRMON")) {
            addColumnIfMissing("ORXCLIENTE", "ORX_ENVCODEMPMON", "SMALLINT");
            return;
        }
        if (!alone(QStringLiteral("ALTER TABLE ORXCLIENTE ADD ORX_CODEMPRMON VARCHAR(5)"))) return;
        if (has("ORXCLIENTE", "ORX_CODEMPMON"))
            alone(QStringLiteral("ALTER TABLE ORXCLIENTE DROP ORX_CODEMPMON"));
        else
            addColumnIfMissing("ORXCLIENTE", "ORX_ENVCODEMPMON", "SMALLINT");
    }

    QVariant storedPasswordLength() {
        Transaction transaction(data_.mainConnection());
        // RDB$CHARACTER_LENGTH counts characters but may be null, so the byte length
        // RDB$FIELD_LENGTH stands in for it.
        const QVariant length = transaction.value(QStringLiteral(
            "SELECT COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "WHERE rf.RDB$RELATION_NAME = 'USUARIO' AND rf.RDB$FIELD_NAME = 'USU_SENHA'"));
        // A failed read gives an invalid value, and widenStoredPasswords then does nothing.
        return transaction.commit() ? length : QVariant();
    }

    void widenStoredPasswords() {
        QVariant length = storedPasswordLength();
        if (!length.isValid()) return;
        // Example: a VARCHAR(40) column gives 40 < 128, so it is altered to VARCHAR(128) and read
        // again. If the alter failed, 40 is what setStoredPasswordRoom receives.
        if (length.toInt() < kPasswordHashLength) {
            optional("widen USUARIO.USU_SENHA",
                     {QStringLiteral("ALTER TABLE USUARIO ALTER COLUMN USU_SENHA TYPE VARCHAR(%1)")
                          .arg(kPasswordHashLength)});
            length = storedPasswordLength();
        }
        if (length.isValid()) setStoredPasswordRoom(length.toInt(), data_.protectionPassPhrase());
    }

    // Whether the catalogue query counts any row for the name.
    bool catalogueHas(const char* countQuery, const char* name) {
        Transaction transaction(data_.mainConnection());
        const QVariant found =
            transaction.value(QString::fromLatin1(countQuery), {QString::fromLatin1(name)});
        transaction.commit();
        // An invalid or non-numeric result reads as 0, so a failed look-up counts as absent and
        // the create step is tried.
        return found.toInt() > 0;
    }

    bool hasIndex(const char* name) {
        return catalogueHas("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?", name);
    }

    bool hasSequence(const char* name) {
        return catalogueHas("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?", name);
    }

    // Older databases list a client's or an operator's history by scanning
    // every row; the indexes make it a look-up.
    void addHistoryIndexes() {
        // Each index is checked and created on its own, so one that fails does not keep the others
        // from being added.
        const std::pair<const char*, const char*> indexes[] = {
            {"HISTORICO_CLIENTE", kCreateHistoryIndexClient},
            {"HISTORICO_USUARIO", kCreateHistoryIndexOperator},
            {"HISTORICO_ITEM", kCreateHistoryIndexItem},
        };
        for (const auto& [name, sql] : indexes)
            if (!hasIndex(name)) optional(name, {QString::fromLatin1(sql)});
    }

    // A comments row tied to its configuration version by a foreign key goes
    // when the version is deleted as a backup; tied to its client instead it
    // stays until the client goes.
    void keepCommentsOfDeletedVersions() {
        Transaction transaction(data_.mainConnection());
        // Finds every foreign key from CONFIGCMT to CONFIGORX whatever its name. TRIM removes the
        // padding of the catalogue's fixed-width name column.
        QSqlQuery keys = transaction.run(QStringLiteral(
            "SELECT TRIM(fk.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS fk "
            "JOIN RDB$REF_CONSTRAINTS r ON r.RDB$CONSTRAINT_NAME = fk.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS pk ON pk.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
            "WHERE fk.RDB$RELATION_NAME = 'CONFIGCMT' AND fk.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
            "AND pk.RDB$RELATION_NAME = 'CONFIGORX'"));
        QStringList statements;
        while (keys.next())
            statements << QStringLiteral("ALTER TABLE CONFIGCMT DROP CONSTRAINT ") +
                              quotedName(keys.value(0).toString());
        // With no such key there is nothing to convert. Otherwise the drops, the client key and
        // the version index form one optional step: either all of them apply or the schema stays
        // as it was.
        if (!transaction.commit() || statements.isEmpty()) return;
        statements << QString::fromLatin1(kAddCommentClientKey)
                   << QString::fromLatin1(kCreateCommentVersionIndex);
        optional("keep comments of deleted configuration versions", statements);
    }

    // Without it the connections are not logged; everything else works.
    void addLinkHealthTable() {
        if (data_.existeTabela(QStringLiteral("SAUDELINK"))) return;
        QStringList statements;
        // The sequence is created only when missing, so a database that has it without the table
        // still gets the table.
        if (!hasSequence("GEN_SAUDELINK_ID")) statements << QString::fromLatin1(kCreateLinkHealthSequence);
        statements << QString::fromLatin1(kCreateLinkHealthTable);
        optional("link health table", statements);
        // The index and grants need the table. They run in their own transaction, its commit
        // result is ignored, and if the table is still missing the next connection tries the whole
        // step again.
        Transaction transaction(data_.mainConnection());
        transaction.tryRun(QString::fromLatin1(kCreateLinkHealthIndex));
        transaction.tryRun(grantToProgram("SAUDELINK", data_));
        // USAGE on the sequence lets the program's account draw new SLK_CODIGO values.
        transaction.tryRun(QStringLiteral("GRANT USAGE ON SEQUENCE GEN_SAUDELINK_ID TO USER %1")
                               .arg(quotedName(data_.settings().appUser.trimmed().toUpper())));
        transaction.commit();
    }

    DataModule& data_;
    QString error_;
};

} // namespace

bool upgradeSchema(DataModule& data, QString* error) {
    Upgrade upgrade(data);
    const bool ok = upgrade.run();
    // On success the copied error is empty, because only the required steps ever set it.
    if (error) *error = upgrade.error();
    return ok;
}

} // namespace vxp::db
