/*
 * Creates a new installation database and fills it, or leaves no file behind. The file itself is
 * made with the Firebird client library. The schema is then run through a Qt connection opened
 * without a password, which the embedded engine accepts. Every check that can refuse the request
 * runs before the file exists. Once the file has been created, any failure removes it, so a later
 * attempt is not refused as an existing file.
 */
#include "db/database_creation.h"

#include "db/firebird_client.h"
#include "db/operator_password.h"
#include "db/schema_script.h"
#include "db/transaction.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>

namespace vxp::db {
namespace {

QString runSchema(QSqlDatabase connection, const QString& administratorHash) {
    // Each statement runs and commits in its own transaction. The first failure returns that
    // error, and the statements after it are not run.
    QStringList statements = deliveredSchemaStatements();
    statements << QString::fromLatin1(kInsertBuiltInAdministrator)
               << QString::fromLatin1(kInsertModemSettings)
               << QStringLiteral("ALTER SEQUENCE GEN_USUARIO_ID RESTART WITH 1");
    for (const QString& sql : statements) {
        Transaction transaction(connection);
        // Only the statement whose text equals the built-in administrator insert gets the hash as
        // its parameter; every other statement is run without values.
        transaction.run(sql, sql == QLatin1String(kInsertBuiltInAdministrator)
                                 ? QVariantList{administratorHash}
                                 : QVariantList{});
        if (!transaction.commit()) return transaction.error();
    }
    return {};
}

QString connectionName() {
    // The counter gives each call a distinct Qt connection name, so repeated or concurrent
    // creations never replace one another's registered connection.
    static std::atomic<int> counter{0};
    return QStringLiteral("vxp-db-creation-%1").arg(++counter);
}

} // namespace

CreationResult createDeliveredDatabase(const QString& path, const QString& owner,
                                       const QString& administratorPassword) {
    if (administratorPassword.trimmed().isEmpty())
        return {false, QStringLiteral("The administrator password must not be empty")};
    if (QFile::exists(path)) return {false, QStringLiteral("The file %1 already exists").arg(path)};
    // The trimmed password is hashed, so leading and trailing spaces are not part of it.
    const QString hash = storedOperatorPassword(kBuiltInAdministratorCode, administratorPassword.trimmed());
    if (hash.isEmpty()) return {false, QStringLiteral("The administrator password could not be hashed")};

    const FirebirdStatus status = createDatabaseFile(path, owner);
    if (!status.ok()) return {false, status.message};

    const QString name = connectionName();
    QString error;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        connection.setDatabaseName(path);
        connection.setUserName(owner);
        error = connection.open() ? runSchema(connection, hash) : connection.lastError().text();
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty()) {
        QFile::remove(path);
        return {false, error};
    }
    return {true, {}};
}

} // namespace vxp::db
