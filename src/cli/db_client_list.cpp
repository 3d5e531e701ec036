/*
 * Reads clients and receivers, joins them into flat rows, and renders those rows as a table, JSON
 * or CSV. readClientList looks up each client's receiver by its code and turns stored numbers into
 * display text; formatClientList then picks the renderer. All three renderers share kKeys and
 * valuesOf, which match a column's name to its value by position.
 */
#include "cli/db_client_list.h"

#include "cli/csv_records.h"
#include "cli/link_kind_names.h"
#include "db/client_session.h"
#include "db/clients.h"
#include "db/receivers.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vxp::cli {
namespace {

// The order must match valuesOf exactly; a new column has to be added to both lists at the same
// place.
const QStringList kKeys = {QStringLiteral("id"),
                           QStringLiteral("description"),
                           QStringLiteral("model"),
                           QStringLiteral("firmware"),
                           QStringLiteral("link"),
                           QStringLiteral("host"),
                           QStringLiteral("port"),
                           QStringLiteral("account"),
                           QStringLiteral("receiver_host"),
                           QStringLiteral("receiver_port"),
                           QStringLiteral("mac"),
                           QStringLiteral("phone")};

// The row's values in the order of kKeys.
QVariantList valuesOf(const ClientListRow& row) {
    // Each value keeps its type, so JSON writes id, model, firmware and both ports as numbers and
    // the rest as strings.
    return {row.id,   row.description, row.model,        row.firmware,     row.link, row.host,
            row.port, row.account,     row.receiverHost, row.receiverPort, row.mac,  row.phone};
}

// For CSV and the table every value becomes text, so a missing receiver's port prints as "0".
QStringList textsOf(const ClientListRow& row) {
    QStringList texts;
    for (const QVariant& value : valuesOf(row))
        texts.append(value.toString());
    return texts;
}

QString json(const QList<ClientListRow>& rows) {
    QJsonArray clients;
    for (const ClientListRow& row : rows) {
        QJsonObject client;
        const QVariantList values = valuesOf(row);
        for (qsizetype i = 0; i < kKeys.size(); ++i)
            client.insert(kKeys[i], QJsonValue::fromVariant(values[i]));
        clients.append(client);
    }
    return QString::fromUtf8(QJsonDocument(clients).toJson(QJsonDocument::Indented));
}

QString csv(const QList<ClientListRow>& rows) {
    // The header line is written even when there are no clients.
    QString text = csvLine(kKeys);
    for (const ClientListRow& row : rows)
        text += csvLine(textsOf(row));
    return text;
}

QString table(const QList<ClientListRow>& rows) {
    QList<QStringList> lines = {kKeys};
    for (const ClientListRow& row : rows)
        lines.append(textsOf(row));
    // Each column's width is that of its longest cell, the header name included.
    QList<qsizetype> widths(kKeys.size(), 0);
    for (const QStringList& line : lines)
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line[i].size());
    QString text;
    for (const QStringList& line : lines) {
        QStringList cells;
        for (qsizetype i = 0; i < line.size(); ++i)
            cells.append(line[i].leftJustified(widths[i]));
        // Trimming removes the padding of the last column, so no line ends in spaces.
        text += cells.join(QStringLiteral("  ")).trimmed() + u'\n';
    }
    return text;
}

} // namespace

std::optional<QList<ClientListRow>> readClientList(db::DataModule& data) {
    const auto clients = db::readClients(data);
    const auto receivers = db::listReceivers(data);
    // A failure of either read gives no list at all, never a partial one.
    if (!clients || !receivers) return std::nullopt;
    QHash<int, db::Receiver> receiverByCode;
    for (const db::Receiver& receiver : *receivers)
        receiverByCode.insert(receiver.code, receiver);
    QList<ClientListRow> rows;
    for (const db::ClientRecord& client : *clients) {
        // A client whose receiver code matches no receiver, for example code 0 when no receiver 0
        // is stored, gets this empty receiver.
        const db::Receiver receiver = receiverByCode.value(client.receiverCode, db::Receiver{0, {}, {}, 0});
        rows.append({client.code, client.identification.description, client.model, client.firmware,
                     linkKindName(client.lastConnection), client.ipAddress, client.port,
                     db::accountText(static_cast<quint16>(client.account & 0xFFFF)), receiver.address,
                     receiver.port, db::macText(client.mac), client.phone});
    }
    return rows;
}

QString formatClientList(const QList<ClientListRow>& rows, ListFormat format) {
    switch (format) {
    case ListFormat::Json:
        return json(rows);
    case ListFormat::Csv:
        return csv(rows);
    case ListFormat::Text:
        return table(rows);
    }
    // Reached only when format holds a value outside the enum, and then the result is empty text.
    return {};
}

} // namespace vxp::cli
