#include "db/schema_upgrade.h"

#include "db/data_module.h"
#include "db/schema_script.h"
#include "db/transaction.h"

#include <initializer_list>

namespace vxp::db {
namespace {

// A user name as a quoted identifier: whatever the settings hold, it can
// only ever name a user.
QString quotedUser(const QString& user) {
    QString name = user.trimmed().toUpper();
    name.replace(u'"', QStringLiteral("\"\""));
    return u'"' + name + u'"';
}

QString grantToProgram(const char* table, const DataModule& data) {
    return QStringLiteral("GRANT ALL ON %1 TO USER %2 WITH GRANT OPTION")
        .arg(QString::fromLatin1(table), quotedUser(data.settings().appUser));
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
        widenStoredPasswords();
        addHistoryIndexes();
        return error_.isEmpty();
    }

    const QString& error() const { return error_; }

  private:
    // One statement in a transaction of its own; after a failure nothing
    // more runs.
    bool alone(const QString& sql) {
        if (!error_.isEmpty()) return false;
        Transaction transaction(data_.mainConnection());
        transaction.run(sql);
        if (transaction.commit()) return true;
        error_ = transaction.error();
        return false;
    }

    void inOrder(std::initializer_list<const char*> statements) {
        for (const char* sql : statements)
            if (!alone(QString::fromLatin1(sql))) return;
    }

    bool has(const char* table, const char* column) {
        return data_.existeCampo(QString::fromLatin1(column), QString::fromLatin1(table));
    }

    void addColumnIfMissing(const char* table, const char* column, const char* type) {
        if (has(table, column)) return;
        alone(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                  .arg(QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(type)));
    }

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
        if (!alone(QString::fromLatin1(kCreateInUseTable))) return;
        Transaction transaction(data_.mainConnection());
        transaction.run(QString::fromLatin1(kCreateInUseIndexOperator));
        transaction.run(QString::fromLatin1(kCreateInUseIndexClient));
        transaction.tryRun(grantToProgram("ACESSOCLI", data_));
        if (!transaction.commit() && error_.isEmpty()) error_ = transaction.error();
    }

    // The older ORX_CODEMPMON gives way to ORX_CODEMPRMON. ORX_ENVCODEMPMON is
    // checked on its own: a database that had the older column without it
    // would otherwise never get it.
    void addMonitoringCompanyColumns() {
        if (!has("ORXCLIENTE", "ORX_CODEMPRMON") &&
            alone(QStringLiteral("ALTER TABLE ORXCLIENTE ADD ORX_CODEMPRMON VARCHAR(5)")) &&
            has("ORXCLIENTE", "ORX_CODEMPMON"))
            alone(QStringLiteral("ALTER TABLE ORXCLIENTE DROP ORX_CODEMPMON"));
        addColumnIfMissing("ORXCLIENTE", "ORX_ENVCODEMPMON", "SMALLINT");
    }

    void widenStoredPasswords() {
        Transaction transaction(data_.mainConnection());
        const QVariant length = transaction.value(QStringLiteral(
            "SELECT COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "WHERE rf.RDB$RELATION_NAME = 'USUARIO' AND rf.RDB$FIELD_NAME = 'USU_SENHA'"));
        transaction.commit();
        if (length.isValid() && length.toInt() < kStoredPasswordLength) {
            alone(QStringLiteral("ALTER TABLE USUARIO ALTER COLUMN USU_SENHA TYPE VARCHAR(%1)")
                      .arg(kStoredPasswordLength));
        }
    }

    bool hasIndex(const char* name) {
        Transaction transaction(data_.mainConnection());
        const QVariant found = transaction.value(
            QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), {QString::fromLatin1(name)});
        transaction.commit();
        return found.toInt() > 0;
    }

    // Older databases list a client's or an operator's history by scanning
    // every row; the indexes make it a look-up.
    void addHistoryIndexes() {
        const std::pair<const char*, const char*> indexes[] = {
            {"HISTORICO_CLIENTE", kCreateHistoryIndexClient},
            {"HISTORICO_USUARIO", kCreateHistoryIndexOperator},
            {"HISTORICO_ITEM", kCreateHistoryIndexItem},
        };
        for (const auto& [name, sql] : indexes)
            if (!hasIndex(name)) alone(QString::fromLatin1(sql));
    }

    DataModule& data_;
    QString error_;
};

} // namespace

bool upgradeSchema(DataModule& data, QString* error) {
    Upgrade upgrade(data);
    const bool ok = upgrade.run();
    if (error) *error = upgrade.error();
    return ok;
}

} // namespace vxp::db
