/*
 * Reads and writes RECEPTORIP rows. Listing and single reads share one SELECT and turn each row
 * into a Receiver with trimmed texts. Saving checks the editor's texts, then inserts under a new
 * generator value or updates by code, in one Transaction on the main connection. receiverAt works
 * inside the caller's transaction, so a receiver it creates commits or rolls back with the
 * caller's work.
 */
#include "db/receivers.h"

#include "catalog/language.h"
#include "db/data_module.h"
#include "db/transaction.h"

namespace vxp::db {
namespace {

const QString kSelect =
    QStringLiteral("SELECT RIP_CODIGO, RIP_DESCRICAO, RIP_ENDERECO, RIP_PORTA FROM RECEPTORIP");

// RIP_DESCRICAO is VARCHAR(30); a longer "host:port" would make the insert,
// and with it the client's creation, fail.
constexpr int kReceiverDescriptionLength = 30;

Receiver receiverOf(const QSqlQuery& query) {
    // The column order of kSelect fixes these positions: code, description, address, port.
    return {query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed(),
            query.value(3).toInt()};
}

} // namespace

std::optional<QList<Receiver>> listReceivers(DataModule& data) {
    return readRows(data.mainConnection(), kSelect + QStringLiteral(" ORDER BY RIP_DESCRICAO"), {},
                    receiverOf);
}

std::optional<Receiver> readReceiver(DataModule& data, int code) {
    const auto rows = readRows(data.mainConnection(), kSelect + QStringLiteral(" WHERE RIP_CODIGO = ?"),
                               {code}, receiverOf);
    // A failed read and an unknown code both give nothing. RIP_CODIGO is the primary key, so there
    // is at most one row.
    if (!rows || rows->isEmpty()) return std::nullopt;
    return rows->first();
}

int receiverAt(Transaction& transaction, const QString& host, quint16 port) {
    // An invalid value means no row matched. When several receivers share a host and port, the
    // lowest code wins.
    const QVariant found = transaction.value(
        QStringLiteral("SELECT RIP_CODIGO FROM RECEPTORIP WHERE RIP_ENDERECO = ? AND RIP_PORTA = ? "
                       "ORDER BY RIP_CODIGO"),
        {host, int(port)});
    if (found.isValid()) return found.toInt();
    const int code =
        transaction.value(QStringLiteral("SELECT NEXT VALUE FOR GEN_RECEPTORIP_ID FROM RDB$DATABASE"))
            .toInt();
    // Example: a 40-character host with port 9010 gives "host:9010" of 46 characters, cut to the
    // host's first 30 characters.
    const QString description = (host + u':' + QString::number(port)).left(kReceiverDescriptionLength);
    transaction.run(
        QStringLiteral("INSERT INTO RECEPTORIP (RIP_CODIGO, RIP_DESCRICAO, RIP_ENDERECO, RIP_PORTA) "
                       "VALUES (?, ?, ?, ?)"),
        {code, description, host, int(port)});
    // A failed generator read or insert marks the transaction failed, and 0 then reports that no
    // receiver code is available.
    return transaction.failed() ? 0 : code;
}

SaveOutcome saveReceiver(DataModule& data, const Receiver& receiver) {
    const QString description = receiver.description.trimmed();
    const QString address = receiver.address.trimmed();
    if (description.isEmpty())
        return {false, receiver.code, catalog::lookup("Informe uma descrição para o receptor IP")};
    if (address.isEmpty())
        return {false, receiver.code,
                catalog::lookup(
                    "Informe o endereço IP ou nome do computador em que está instalado o receptor IP")};

    Transaction transaction(data.mainConnection());
    // A new receiver (code 0) draws the next generator value; an existing one keeps its code.
    const int code =
        receiver.code != 0
            ? receiver.code
            : transaction.value(QStringLiteral("SELECT NEXT VALUE FOR GEN_RECEPTORIP_ID FROM RDB$DATABASE"))
                  .toInt();
    const QSqlQuery written =
        receiver.code == 0
            ? transaction.run(
                  QStringLiteral("INSERT INTO RECEPTORIP (RIP_CODIGO, RIP_DESCRICAO, RIP_ENDERECO, "
                                 "RIP_PORTA) VALUES (?, ?, ?, ?)"),
                  {code, description, address, receiver.port})
            : transaction.run(QStringLiteral("UPDATE RECEPTORIP SET RIP_DESCRICAO = ?, RIP_ENDERECO = ?, "
                                             "RIP_PORTA = ? WHERE RIP_CODIGO = ?"),
                              {description, address, receiver.port, code});
    // Exactly one row must be written. Updating a code that no longer exists affects no row and is
    // reported as a failure. On failure the original code is returned, so a new receiver stays at
    // 0.
    if (written.numRowsAffected() != 1 || !transaction.commit())
        return {false, receiver.code, catalog::lookup("Não foi possível salvar informações do receptor IP")};
    return {true, code, {}};
}

RemoveOutcome removeReceiver(DataModule& data, int code) {
    Transaction transaction(data.mainConnection());
    // Deleting a code that no longer exists affects no row and still reports success.
    transaction.run(QStringLiteral("DELETE FROM RECEPTORIP WHERE RIP_CODIGO = ?"), {code});
    if (!transaction.commit())
        return {false, catalog::lookup("Não foi possível remover informações do receptor IP")};
    return {true, {}};
}

} // namespace vxp::db
