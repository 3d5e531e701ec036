/*
 * Reads the stored images for show and diff from a database through Qt's QIBASE driver.
 * storedImages opens a named connection, and readImages looks up the client's model, firmware and
 * header lines. It then fetches each asked version, or the newest, with firstRow, and imageOf fits
 * each blob to the model's image size. The connection is closed and removed before storedImages
 * returns, so the next call can add it again. Every failure, from opening the database to a
 * missing row, comes back as the reason text instead of images.
 */
#include "cli/report_sources.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"
#include "catalog/settings_file.h"
#include "db/database_settings.h"
#include "editor/core/configuration_image.h"
#include "names/names_places.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace vxp::cli {
namespace {

// One fixed connection name, added and removed within each storedImages call.
const QString kConnection = QStringLiteral("vxp-report");

// found is false when the statement returned no row; values then stay empty.
struct Row {
    bool found = false;
    QVariantList values;
};

// The first row of a statement with bound values; the reason when it fails.
std::variant<Row, QString> firstRow(QSqlDatabase& connection, const QString& sql, const QVariantList& bound) {
    // Forward-only is enough, since only the first row is read. A prepare or exec failure returns
    // the driver's error text, and values hold every column of that row in select order.
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) return query.lastError().text();
    for (const QVariant& value : bound)
        query.addBindValue(value);
    if (!query.exec()) return query.lastError().text();
    Row row;
    row.found = query.next();
    for (int i = 0; row.found && i < query.record().count(); ++i)
        row.values << query.value(i);
    return row;
}

// Where a stored kind lives. Constant texts only: no outside value reaches the SQL.
struct StoredTable {
    const char* select; // code, blob, date and operator of a client's rows
    const char* code;   // the column of the version number
};

// Both statements bind the client as their first parameter and end at the WHERE clause, so
// readImages can append either an ORDER BY or a version condition. FIRST 1 keeps a single row.
StoredTable storedTable(StoredKind kind) {
    if (kind == StoredKind::Names)
        return {"SELECT FIRST 1 m.MSG_CODIGO, m.MSG_BINDADOS, m.MSG_DATARG, u.USU_NOME FROM MESSAGEORX m "
                "LEFT JOIN USUARIO u ON u.USU_CODIGO = m.USUARIO_USUCODIGO WHERE m.ORXCLIENTE_ORXCODIGO = ?",
                "m.MSG_CODIGO"};
    return {"SELECT FIRST 1 c.CFG_CODIGO, c.CFG_BINDADOS, c.CFG_DATAOPE, u.USU_NOME FROM CONFIGORX c "
            "LEFT JOIN USUARIO u ON u.USU_CODIGO = c.USUARIO_USUCODIGO WHERE c.ORXCLIENTE_ORXCODIGO = ?",
            "c.CFG_CODIGO"};
}

// A stored blob of any length as an image of the model: its first bytes, zeros after them.
QByteArray imageOf(StoredKind kind, catalog::ModelCode model, const QByteArray& blob) {
    // For names, a blob 10 bytes shorter than the image ends in 10 zeros, and a longer one loses
    // its tail.
    if (kind == StoredKind::Configuration) return editor::imageFromBlob(model, blob);
    QByteArray image(names::namesPlaces(model).imageSize, '\0');
    std::copy_n(blob.begin(), std::min(blob.size(), image.size()), image.begin());
    return image;
}

std::variant<ReportImages, QString> readImages(QSqlDatabase& connection, int client, StoredKind kind,
                                               const QList<int>& versions, int wanted) {
    const auto clientRow =
        firstRow(connection,
                 QStringLiteral("SELECT ORX_MODELO, ORX_VFIRMWARE, ORX_DESCRICAO, ORX_CONNCONTA "
                                "FROM ORXCLIENTE WHERE ORX_CODIGO = ?"),
                 {client});
    if (const auto* error = std::get_if<QString>(&clientRow)) return *error;
    const Row& found = std::get<Row>(clientRow);
    // A client that is not found is reported as such rather than treated as empty.
    if (!found.found) return QStringLiteral("no client %1 in the database").arg(client);
    ReportImages result;
    // values follow the select: model, firmware, description, then account.
    result.model = static_cast<catalog::ModelCode>(found.values[0].toInt());
    result.firmware = static_cast<catalog::FirmwareByte>(found.values[1].toInt());
    // The account is shown as at least four upper-case hexadecimal digits, zero-padded, so 255
    // gives "00FF".
    result.header = {{catalog::lookup("Descrição"), found.values[2].toString()},
                     {catalog::lookup("Conta"),
                      QStringLiteral("%1").arg(found.values[3].toInt(), 4, 16, QLatin1Char('0')).toUpper()},
                     {catalog::lookup("Modelo"), catalog::modelName(result.model)},
                     {catalog::lookup("Firmware"), catalog::firmwareText(result.firmware)}};

    const StoredTable table = storedTable(kind);
    const QString select = QString::fromLatin1(table.select);
    const QString what =
        kind == StoredKind::Names ? QStringLiteral("names") : QStringLiteral("configuration");
    // Version 0 stands for the newest row, so an empty list asks for one newest image. When the
    // count differs from wanted (1 for show, 2 for diff), the request is refused before any image
    // is read.
    const QList<int> asked = versions.isEmpty() ? QList<int>{0} : versions;
    if (asked.size() != wanted) return QStringLiteral("%1 versions are needed").arg(wanted);
    for (int version : asked) {
        // For 0, ORDER BY the version column descending makes FIRST 1 return the highest version
        // number. Otherwise the version is bound after the client, and table.code is always a
        // constant column name.
        const auto row =
            version == 0
                ? firstRow(connection, select + QStringLiteral(" ORDER BY %1 DESC").arg(table.code), {client})
                : firstRow(connection, select + QStringLiteral(" AND %1 = ?").arg(table.code),
                           {client, version});
        if (const auto* error = std::get_if<QString>(&row)) return *error;
        const Row& stored = std::get<Row>(row);
        if (!stored.found)
            return version == 0
                       ? QStringLiteral("client %1 has no stored %2").arg(client).arg(what)
                       : QStringLiteral("client %1 has no %2 version %3").arg(client).arg(what).arg(version);
        // Column 1 holds the blob, whatever its length.
        result.images << imageOf(kind, result.model, stored.values[1].toByteArray());
        // Version, date and operator are added only when a single image is read; a diff's header
        // keeps the client lines alone.
        if (asked.size() == 1) {
            result.header.emplace_back(catalog::lookup("Versão"), stored.values[0].toString());
            result.header.emplace_back(catalog::lookup("Data"), stored.values[2].toDateTime().toString(
                                                                    QStringLiteral("dd/MM/yyyy hh:mm:ss")));
            result.header.emplace_back(catalog::lookup("Operador"), stored.values[3].toString());
        }
    }
    return result;
}

} // namespace

std::variant<ReportImages, QString> storedImages(const QString& database, int client, StoredKind kind,
                                                 const QList<int>& versions, int wanted) {
    std::variant<ReportImages, QString> result;
    {
        // The connection lives in this inner block because every QSqlDatabase handle has to be
        // gone before removeDatabase is called.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kConnection);
        connection.setDatabaseName(database);
        // The user name comes from the settings file's appUser; no password is set here.
        connection.setUserName(db::DatabaseSettings::read(catalog::SettingsFile()).appUser);
        if (connection.open())
            result = readImages(connection, client, kind, versions, wanted);
        else
            result = QStringLiteral("cannot open the database %1: %2")
                         .arg(database, connection.lastError().text());
        // Closed whether or not the open succeeded.
        connection.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    return result;
}

} // namespace vxp::cli
