/*
 * Lists history rows for a date range and optional filters, then turns them into display entries.
 * query builds a statement whose placeholders match the appended values in order. readRows fetches
 * the raw columns into StoredEntry. Each entry then gets its operator's name, the event text and a
 * subject name. Names are fetched through a cache that lives for one listing.
 */
#include "db/history_listing.h"

#include "catalog/text_tables.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/transaction.h"

#include <QHash>

namespace vxp::db {
namespace {

// These are the six selected columns, in SELECT order, before any name is looked up.
struct StoredEntry {
    int code = 0;
    QDateTime when;
    int operatorCode = 0;
    int client = 0;
    int event = 0;
    int item = 0;
};

// Both ends are included, so ClientInserted to ClientChanged covers 16, 17 and 18.
bool isBetween(int event, HistoryEvent first, HistoryEvent last) {
    return event >= static_cast<int>(first) && event <= static_cast<int>(last);
}

// The condition and its values; the statement text depends only on which
// filters are set, never on their values.
std::pair<QString, QVariantList> query(const HistoryFilter& filter) {
    QString sql = QStringLiteral("SELECT HST_CODIGO, HST_DATARG, USUARIO_USUCODIGO, ORXCLIENTE_ORXCODIGO, "
                                 "HST_EVENTO, HST_CODITEM FROM HISTORICO "
                                 "WHERE HST_DATARG >= ? AND HST_DATARG < ?");
    // The end is the start of the next day, so no instant of the last day is lost.
    QVariantList values{QDateTime(filter.firstDay, QTime(0, 0)),
                        QDateTime(filter.lastDay.addDays(1), QTime(0, 0))};
    // A row matches when it belongs to that client or operator, or when it is a record event about
    // it. Client record events are stored with client 0, so the second half is what finds them.
    // For example, client 5 adds the values 5, 5, 16 and 18.
    const auto record = [&](const char* column, int code, HistoryEvent first, HistoryEvent last) {
        sql += QStringLiteral(" AND (%1 = ? OR (HST_CODITEM = ? AND HST_EVENTO BETWEEN ? AND ?))")
                   .arg(QLatin1String(column));
        // Four values are added per record filter, in the order of the four placeholders just
        // added.
        values << code << code << static_cast<int>(first) << static_cast<int>(last);
    };
    if (filter.client)
        record("ORXCLIENTE_ORXCODIGO", *filter.client, HistoryEvent::ClientInserted,
               HistoryEvent::ClientChanged);
    if (filter.operatorCode)
        record("USUARIO_USUCODIGO", *filter.operatorCode, HistoryEvent::OperatorInserted,
               HistoryEvent::OperatorChanged);
    // The event filter is an exact match on HST_EVENTO.
    if (filter.event) {
        sql += QStringLiteral(" AND HST_EVENTO = ?");
        values << *filter.event;
    }
    // Oldest first; entries of one instant with the latest recorded first.
    sql += QStringLiteral(" ORDER BY HST_DATARG, HST_CODIGO DESC");
    return {sql, values};
}

// Name look-ups remembered for one listing: a long list names the same few
// operators and clients over and over.
class Names {
  public:
    explicit Names(DataModule& data) : data_(data) {}

    QString ofOperator(int code) { return cached(operators_, code, operatorName); }
    QString ofClient(int code) { return cached(clients_, code, clientName); }

  private:
    // A look-up result is stored even when empty, so a failed or deleted name is not queried again
    // within the listing.
    QString cached(QHash<int, QString>& names, int code, QString (*lookUp)(DataModule&, int)) {
        const auto found = names.constFind(code);
        if (found != names.constEnd()) return *found;
        return *names.insert(code, lookUp(data_, code));
    }

    DataModule& data_;
    QHash<int, QString> operators_;
    QHash<int, QString> clients_;
};

} // namespace

std::optional<QList<HistoryEntry>> listHistory(DataModule& data, const HistoryFilter& filter) {
    const auto [sql, values] = query(filter);
    const std::optional<QList<StoredEntry>> stored =
        readRows(data.mainConnection(), sql, values, [](const QSqlQuery& row) {
            return StoredEntry{row.value(0).toInt(), row.value(1).toDateTime(), row.value(2).toInt(),
                               row.value(3).toInt(), row.value(4).toInt(),      row.value(5).toInt()};
        });
    // When the rows cannot be read, no entries are returned at all, rather than an empty list.
    if (!stored) return std::nullopt;

    Names names(data);
    QList<HistoryEntry> entries;
    entries.reserve(stored->size());
    for (const StoredEntry& s : *stored) {
        QString subject;
        // The subject depends on the event. Client record events name the client given as item.
        // Operator record events name the operator given as item. Any other event names the row's
        // client, which is empty for client 0.
        if (isBetween(s.event, HistoryEvent::ClientInserted, HistoryEvent::ClientChanged))
            subject = names.ofClient(s.item);
        else if (isBetween(s.event, HistoryEvent::OperatorInserted, HistoryEvent::OperatorChanged))
            subject = names.ofOperator(s.item);
        else
            subject = names.ofClient(s.client);
        // The operator name always comes from the row's operator column, through the cache.
        entries.append({s.code, s.when, names.ofOperator(s.operatorCode), s.event,
                        catalog::historyEventText(s.event), subject});
    }
    return entries;
}

} // namespace vxp::db
