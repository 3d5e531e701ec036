/*
 * Reads and deletes client records of ORXCLIENTE. Rows are turned into values by column name
 * (recordOf) for full records, or by position (summaryOf) for the code, description and customer
 * of a list. readRows runs a query and maps each row; its empty result stands for a database
 * failure, and callers pass that on as nothing. readClient adds the client's TELEPHONE rows in the
 * same transaction. removeClient checks the open client, deletes dependent rows before the client
 * row, and records the removal and the history only after the commit.
 */
#include "db/clients.h"

#include "catalog/language.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/transaction.h"

#include <algorithm>
#include <iterator>

namespace vxp::db {
namespace {

// Looks up the column by name, so the order of SELECT * does not matter; text is trimmed.
QString textOf(const QSqlQuery& query, const char* column) {
    return query.value(QString::fromLatin1(column)).toString().trimmed();
}

int intOf(const QSqlQuery& query, const char* column) {
    return query.value(QString::fromLatin1(column)).toInt();
}

// Reads the old octets without rewriting them. When none is 1 or more, the text in ORX_CONNENDERIP
// is used instead.
QString ipAddressOf(const QSqlQuery& query) {
    const int octets[] = {intOf(query, "ORX_CONNIP1"), intOf(query, "ORX_CONNIP2"),
                          intOf(query, "ORX_CONNIP3"), intOf(query, "ORX_CONNIP4")};
    if (std::none_of(std::begin(octets), std::end(octets), [](int octet) { return octet >= 1; }))
        return textOf(query, "ORX_CONNENDERIP");
    return QStringLiteral("%1.%2.%3.%4").arg(octets[0]).arg(octets[1]).arg(octets[2]).arg(octets[3]);
}

ClientRecord recordOf(const QSqlQuery& query) {
    ClientRecord r;
    r.code = intOf(query, "ORX_CODIGO");
    r.identification.description = textOf(query, "ORX_DESCRICAO");
    r.identification.customer = textOf(query, "ORX_CLIENTE");
    r.identification.address = textOf(query, "ORX_ENDERECO");
    r.identification.number = textOf(query, "ORX_ENDERNUM");
    r.identification.district = textOf(query, "ORX_BAIRRO");
    r.identification.postalCode = textOf(query, "ORX_CEP");
    r.identification.town = textOf(query, "ORX_CIDADE");
    r.identification.contact = textOf(query, "ORX_CONTATO");
    r.identification.email = textOf(query, "ORX_EMAIL");
    r.receiverCode = intOf(query, "ORX_CONNRECIP");
    r.phone = textOf(query, "ORX_CONNFONE");
    r.account = intOf(query, "ORX_CONNCONTA");
    r.storedPassword = textOf(query, "ORX_CONNSENHA");
    r.lastConnection = intOf(query, "ORX_LASTCONN");
    r.ipAddress = ipAddressOf(query);
    r.port = intOf(query, "ORX_CONNPORT");
    r.model = intOf(query, "ORX_MODELO");
    r.firmware = intOf(query, "ORX_VFIRMWARE");
    r.monitoringCompanyCode = textOf(query, "ORX_CODEMPRMON");
    r.sendMonitoringCompanyCode = intOf(query, "ORX_ENVCODEMPMON") == 1;
    r.autoDownload = intOf(query, "ORX_AUTOBAIXAR") == 1;
    r.mac = query.value(QStringLiteral("ORX_MAC")).toString();
    return r;
}

// A row of code, description and customer name.
ClientSummary summaryOf(const QSqlQuery& query) {
    // Depends on the SELECT listing code, description and customer in that order.
    return ClientSummary{query.value(0).toInt(), query.value(1).toString().trimmed(),
                         query.value(2).toString().trimmed()};
}

} // namespace

std::optional<QList<ClientSummary>> listClients(DataModule& data) {
    return readRows(
        data.mainConnection(),
        QStringLiteral(
            "SELECT ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE FROM ORXCLIENTE ORDER BY ORX_DESCRICAO"),
        {}, summaryOf);
}

std::optional<ClientSummary> firstClientWith(DataModule& data, ClientKey key, const QVariant& value) {
    // The condition is chosen by key. Any key other than Description or Account gets the receiver
    // condition, which also requires ORX_CONNRECIP > 0.
    const QString condition = key == ClientKey::Description ? QStringLiteral("ORX_DESCRICAO = ?")
                              : key == ClientKey::Account
                                  ? QStringLiteral("ORX_CONNCONTA = ?")
                                  : QStringLiteral("ORX_CONNCONTA = ? AND ORX_CONNRECIP > 0");
    // Only the fixed condition text is spliced into the SQL; the value itself is bound as a
    // parameter. FIRST 1 with ORDER BY ORX_CODIGO returns the lowest code.
    const auto rows =
        readRows(data.mainConnection(),
                 QStringLiteral("SELECT FIRST 1 ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE FROM ORXCLIENTE "
                                "WHERE %1 ORDER BY ORX_CODIGO")
                     .arg(condition),
                 {value}, summaryOf);
    // A failed read and an empty result are both reported as nothing.
    if (!rows || rows->isEmpty()) return std::nullopt;
    return rows->first();
}

bool hasClients(DataModule& data) {
    Transaction transaction(data.mainConnection());
    // The value is valid only when a row came back; the commit's result does not change the
    // answer.
    const bool any = transaction.value(QStringLiteral("SELECT FIRST 1 ORX_CODIGO FROM ORXCLIENTE")).isValid();
    transaction.commit();
    return any;
}

std::optional<QList<ClientRecord>> readClients(DataModule& data) {
    // Rows are mapped by recordOf, so the telephones list stays empty.
    return readRows(data.mainConnection(), QStringLiteral("SELECT * FROM ORXCLIENTE ORDER BY ORX_CODIGO"), {},
                    recordOf);
}

std::optional<ClientRecord> readClient(DataModule& data, int code) {
    Transaction transaction(data.mainConnection());
    QSqlQuery query =
        transaction.run(QStringLiteral("SELECT * FROM ORXCLIENTE WHERE ORX_CODIGO = ?"), {code});
    if (!query.next()) return std::nullopt;
    ClientRecord record = recordOf(query);
    // The telephones are read in the same transaction as the client row and ordered by number.
    QSqlQuery phones = transaction.run(QStringLiteral("SELECT TEL_NUMERO, TEL_TIPO FROM TELEFONE "
                                                      "WHERE ORXCLIENTE_ORX_CODIGO = ? ORDER BY TEL_NUMERO"),
                                       {code});
    while (phones.next())
        record.telephones.append({phones.value(0).toString().trimmed(), phones.value(1).toInt()});
    // Even after both reads succeed, a failed commit gives nothing.
    if (!transaction.commit()) return std::nullopt;
    return record;
}

RemoveOutcome removeClient(DataModule& data, int code) {
    // Removing the client open in the main window is refused before any database access.
    if (code == data.openClient())
        return {false, catalog::lookup("Informações de cliente em edição não podem ser removidas")};
    const RemoveOutcome failed{false, catalog::lookup("Não foi possível remover informações da central")};
    Transaction transaction(data.mainConnection());
    // Reading the description first confirms the row exists and keeps its text for the removal
    // record, which is written after the row is gone.
    const QVariant description = transaction.value(
        QStringLiteral("SELECT ORX_DESCRICAO FROM ORXCLIENTE WHERE ORX_CODIGO = ?"), {code});
    if (!description.isValid()) return failed;
    // Tables of older databases may lack the cascading keys of the delivered one.
    transaction.run(QStringLiteral("DELETE FROM TELEFONE WHERE ORXCLIENTE_ORX_CODIGO = ?"), {code});
    // Rows of the client's stored versions go next; the client row is deleted last, after its
    // dependent rows.
    transaction.run(QStringLiteral("DELETE FROM DISPRFORX WHERE ORXCLIENTE_ORXCODIGO = ?"), {code});
    transaction.run(QStringLiteral("DELETE FROM ORXCLIENTE WHERE ORX_CODIGO = ?"), {code});
    if (!transaction.commit()) return failed;

    // Both records are written only after a successful commit, and the removal record comes first.
    registraItemRemovido(data, DeletedItem::Client, code, description.toString().trimmed());
    registraHistorico(data, HistoryEvent::ClientRemoved, code);
    return {true, {}};
}

} // namespace vxp::db
