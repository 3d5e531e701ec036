/*
 * Sets up each database test in a fresh temporary folder: the folder becomes the program folder,
 * the settings switch to local mode, a delivered database is created with the administrator
 * password, and a data module connects to it. TearDown drops the data module before the scoped
 * program folder is released. exec, scalar and lastHistoryRow each run in a transaction of their
 * own on the main connection, so rows a test sets up are committed before the code under test
 * reads them.
 */
#include "database_fixture.h"

#include "catalog/settings_file.h"
#include "db/database_creation.h"
#include "db/server_location.h"
#include "db/transaction.h"

#include <QDir>
#include <QRegularExpression>

namespace vxp::db {

// Strips the LA( ) wrapper only when it encloses the whole text: "LA(Saída)" gives "Saída", while
// "LA(a) b" does not end with ')' and is returned unchanged.
QString sourceText(const QString& shown) {
    if (shown.startsWith(QStringLiteral("LA(")) && shown.endsWith(u')'))
        return shown.mid(3, shown.size() - 4);
    return shown;
}

// Replaces each LA(...) piece by what it encloses, wherever it appears: "LA(Apagar) 12 LA(itens)"
// gives "Apagar 12 itens".
QString sourceTexts(QString shown) {
    static const QRegularExpression missing(QStringLiteral("LA\\(([^)]*)\\)"));
    return shown.replace(missing, QStringLiteral("\\1"));
}

// QTemporaryDir replaces the XXXXXX with random characters, so each fixture gets a folder of its
// own.
QString temporaryFolderTemplate() {
    const QDir memory(QStringLiteral("/dev/shm"));
    const QDir base = memory.exists() ? memory : QDir::temp();
    return base.filePath(QStringLiteral("vxp-db-test-XXXXXX"));
}

void DatabaseFixture::SetUp() {
    // A fatal failure here returns from SetUp, and gtest then skips the test body.
    ASSERT_TRUE(folder_.isValid());
    // Set first, so that everything after it runs with the test folder as the program folder.
    home_.emplace(folder_.path());
    setSetting(QStringLiteral("Local"), QStringLiteral("1"));
    // The data module is made only after the database exists, and it reads the settings file
    // written just above.
    const CreationResult created = createDeliveredDatabase(databasePath(), QStringLiteral("VXPORXUS"),
                                                           QString::fromLatin1(kAdministratorPassword));
    ASSERT_TRUE(created.created) << created.error.toStdString();
    data_ = std::make_unique<DataModule>(catalog::SettingsFile(folder_.path()));
    const ConnectResult connected = data_->conecta();
    ASSERT_TRUE(connected.connected) << connected.error.toStdString();
}

void DatabaseFixture::TearDown() {
    // The data module goes first, while the program folder is still the test folder; the temporary
    // folder itself is removed last, together with folder_.
    data_.reset();
    home_.reset();
}

QString DatabaseFixture::databasePath() const {
    return QDir(folder_.path()).filePath(QString::fromLatin1(kDatabaseFileName));
}

void DatabaseFixture::setSetting(const QString& key, const QString& value) {
    ASSERT_TRUE(catalog::SettingsFile(folder_.path()).writeString(QStringLiteral("BD"), key, value));
}

// Success is judged by the commit alone; a false result is also recorded as a non-fatal test
// failure naming the statement and the transaction's error.
bool DatabaseFixture::exec(const QString& sql, const QVariantList& values) {
    Transaction transaction(data_->mainConnection());
    transaction.run(sql, values);
    const bool committed = transaction.commit();
    EXPECT_TRUE(committed) << sql.toStdString() << ": " << transaction.error().toStdString();
    return committed;
}

// When the query has no row, an invalid QVariant comes back; a failed commit is reported, but the
// value is still returned.
QVariant DatabaseFixture::scalar(const QString& sql, const QVariantList& values) {
    Transaction transaction(data_->mainConnection());
    const QVariant value = transaction.value(sql, values);
    EXPECT_TRUE(transaction.commit()) << sql.toStdString() << ": " << transaction.error().toStdString();
    return value;
}

void DatabaseFixture::openClientAsAdministrator(int client) {
    // Fatal on a failed insert, so that no operator or open client is set for a client that does
    // not exist; the administrator is operator code 1 with the Administrador profile.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE) "
                                    "VALUES (?, 'Loja', 'Ana')"),
                     {client}));
    data_->setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
    data_->setOpenClient(client);
}

// The newest row is the one with the highest HST_CODIGO; each column goes through toInt, so a NULL
// shows as 0, and an empty list means the table has no row.
QVariantList DatabaseFixture::lastHistoryRow() {
    Transaction transaction(data_->mainConnection());
    QSqlQuery query = transaction.run(QStringLiteral(
        "SELECT FIRST 1 HST_EVENTO, HST_CODITEM, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO FROM HISTORICO "
        "ORDER BY HST_CODIGO DESC"));
    QVariantList row;
    if (query.next())
        for (int i = 0; i < 4; ++i)
            row.append(query.value(i).toInt());
    transaction.commit();
    return row;
}

} // namespace vxp::db
