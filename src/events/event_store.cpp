#include "events/event_store.h"

#include "catalog/language.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/transaction.h"
#include "events/event_records.h"

#include <QHash>

#include <algorithm>

namespace vxp::events {
namespace {

constexpr int kStoredSize = kEventImageSize; // the ring and the byte after it

// The bytes of the image from address on, count of them; zero where the
// image ends early.
QByteArray memoryRange(const QByteArray& memory, int address, int count) {
    QByteArray range(count, '\0');
    const qsizetype available = std::min<qsizetype>(count, std::max<qsizetype>(0, memory.size() - address));
    if (available > 0) std::copy_n(memory.constData() + address, available, range.data());
    return range;
}

std::uint8_t storedWritePointer(const QByteArray& memory) {
    const auto next = static_cast<std::uint8_t>(memoryRange(memory, kWritePointerAddress, 1).at(0));
    return static_cast<std::uint8_t>(next - 1);
}

} // namespace

QString downloadCaption(const StoredEventDownload& download) {
    return download.moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - ") +
           download.operatorName;
}

std::optional<QList<StoredEventDownload>> listaRegistroEventos(db::DataModule& data, int client) {
    struct Row {
        int code;
        QDateTime moment;
        int operatorCode;
    };
    const auto rows = db::readRows(
        data.mainConnection(),
        QStringLiteral("SELECT EVT_CODIGO, EVT_DATARG, USUARIO_USUCODIGO FROM EVENTOORX "
                       "WHERE ORXCLIENTE_ORXCODIGO = ? "
                       "ORDER BY EVT_DATARG DESC, EVT_CODIGO DESC"),
        {client}, [](const QSqlQuery& query) {
            return Row{query.value(0).toInt(), query.value(1).toDateTime(), query.value(2).toInt()};
        });
    if (!rows) return std::nullopt;
    // A client's downloads are made by a few operators: each is looked up once.
    QHash<int, QString> names;
    QList<StoredEventDownload> downloads;
    downloads.reserve(rows->size());
    for (const Row& row : *rows) {
        auto name = names.constFind(row.operatorCode);
        if (name == names.constEnd())
            name = names.insert(row.operatorCode, db::operatorName(data, row.operatorCode));
        downloads.append({row.code, row.moment, *name});
    }
    return downloads;
}

db::SaveOutcome gravaNovosEventos(db::DataModule& data, int client, const QByteArray& panelMemory,
                                  catalog::FirmwareByte firmware) {
    const QByteArray stored = memoryRange(panelMemory, kEventRingAddress, kStoredSize);
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    db::Transaction transaction(data.mainConnection());
    // The code is taken first, so the new row is known without asking which
    // row of the client is the newest (another station may store one too).
    const int code =
        transaction.value(QStringLiteral("SELECT NEXT VALUE FOR GEN_EVENTOORX_ID FROM RDB$DATABASE")).toInt();
    transaction.run(
        QStringLiteral("INSERT INTO EVENTOORX (EVT_CODIGO, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, "
                       "EVT_DATARG, EVT_VFIRMWARE, EVT_PTRWRITE, EVT_BINDADOS) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {code, client, data.currentOperator().code, now, int{firmware}, int{storedWritePointer(panelMemory)},
         stored});
    if (!transaction.commit() || code <= 0)
        return {false, 0,
                db::storeFailureMessage(transaction, catalog::lookup("Não foi possível gravar os eventos."))};
    db::registraHistorico(data, db::HistoryEvent::EventsReceived, code);
    return {true, code, {}};
}

std::optional<EventDownload> leEventos(db::DataModule& data, int code) {
    db::Transaction transaction(data.mainConnection());
    QSqlQuery query = transaction.run(
        QStringLiteral(
            "SELECT EVT_VFIRMWARE, EVT_PTRWRITE, EVT_BINDADOS FROM EVENTOORX WHERE EVT_CODIGO = ?"),
        {code});
    if (!query.next()) return std::nullopt;
    EventDownload download;
    download.firmware = static_cast<catalog::FirmwareByte>(query.value(0).toInt());
    download.writePointer = static_cast<std::uint8_t>(query.value(1).toInt());
    // The row keeps the ring from its first record on; the image keeps byte 0 free.
    download.eventImage =
        QByteArray(1, '\0') + memoryRange(query.value(2).toByteArray(), 0, kEventImageSize - 1);
    if (!transaction.commit()) return std::nullopt;
    return download;
}

} // namespace vxp::events
