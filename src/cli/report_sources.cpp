#include "cli/report_sources.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"
#include "catalog/settings_file.h"
#include "db/database_settings.h"
#include "editor/core/configuration_image.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vxp::cli {
namespace {

const QString kConnection = QStringLiteral("vxp-report");

struct Row {
    bool found = false;
    QVariantList values;
};

// The first row of a statement with bound values; the reason when it fails.
std::variant<Row, QString> firstRow(QSqlDatabase& connection, const QString& sql, const QVariantList& bound) {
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

std::variant<ReportImages, QString> readImages(QSqlDatabase& connection, int client,
                                               const QList<int>& versions, int wanted) {
    const auto clientRow =
        firstRow(connection,
                 QStringLiteral("SELECT ORX_MODELO, ORX_VFIRMWARE, ORX_DESCRICAO, ORX_CONNCONTA "
                                "FROM ORXCLIENTE WHERE ORX_CODIGO = ?"),
                 {client});
    if (const auto* error = std::get_if<QString>(&clientRow)) return *error;
    const Row& found = std::get<Row>(clientRow);
    if (!found.found) return QStringLiteral("no client %1 in the database").arg(client);
    ReportImages result;
    result.model = static_cast<catalog::ModelCode>(found.values[0].toInt());
    result.firmware = static_cast<catalog::FirmwareByte>(found.values[1].toInt());
    result.header = {{catalog::lookup("Descrição"), found.values[2].toString()},
                     {catalog::lookup("Conta"),
                      QStringLiteral("%1").arg(found.values[3].toInt(), 4, 16, QLatin1Char('0')).toUpper()},
                     {catalog::lookup("Modelo"), catalog::modelName(result.model)},
                     {catalog::lookup("Firmware"), catalog::firmwareText(result.firmware)}};

    const QString select = QStringLiteral(
        "SELECT FIRST 1 c.CFG_CODIGO, c.CFG_BINDADOS, c.CFG_DATAOPE, u.USU_NOME FROM CONFIGORX c "
        "LEFT JOIN USUARIO u ON u.USU_CODIGO = c.USUARIO_USUCODIGO WHERE c.ORXCLIENTE_ORXCODIGO = ?");
    const QList<int> asked = versions.isEmpty() ? QList<int>{0} : versions;
    if (asked.size() != wanted) return QStringLiteral("%1 versions are needed").arg(wanted);
    for (int version : asked) {
        const auto row =
            version == 0
                ? firstRow(connection, select + QStringLiteral(" ORDER BY c.CFG_CODIGO DESC"), {client})
                : firstRow(connection, select + QStringLiteral(" AND c.CFG_CODIGO = ?"), {client, version});
        if (const auto* error = std::get_if<QString>(&row)) return *error;
        const Row& stored = std::get<Row>(row);
        if (!stored.found)
            return version == 0
                       ? QStringLiteral("client %1 has no stored configuration").arg(client)
                       : QStringLiteral("client %1 has no configuration version %2").arg(client).arg(version);
        result.images << editor::imageFromBlob(result.model, stored.values[1].toByteArray());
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

std::variant<ReportImages, QString> storedImages(const QString& database, int client,
                                                 const QList<int>& versions, int wanted) {
    std::variant<ReportImages, QString> result;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kConnection);
        connection.setDatabaseName(database);
        connection.setUserName(db::DatabaseSettings::read(catalog::SettingsFile()).appUser);
        if (connection.open())
            result = readImages(connection, client, versions, wanted);
        else
            result = QStringLiteral("cannot open the database %1: %2")
                         .arg(database, connection.lastError().text());
        connection.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    return result;
}

} // namespace vxp::cli
