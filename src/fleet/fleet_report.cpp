/*
 * Renders a fleet report three ways from the same per-client fields: as JSON with the totals
 * beside the client list, as CSV with a header row, and as a space-aligned text table followed by
 * the totals. CSV and the table pair kClientKeys with fieldsOf by position, so both must keep the
 * same order and length. The JSON object spells its keys out separately.
 */
#include "fleet/fleet_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace vxp::fleet {
namespace {

// The column order shared by the CSV header and the table header. Its size also fixes the length
// of the widths array in reportTable.
const std::array<const char*, 7> kClientKeys = {"id",          "description",     "result",     "reason",
                                                "round_trips", "retransmissions", "duration_ms"};

QStringList clientKeys() {
    QStringList keys;
    for (const char* key : kClientKeys)
        keys << QString::fromLatin1(key);
    return keys;
}

QStringList fieldsOf(const FleetClientResult& c) {
    return {QString::number(c.id),         c.description,
            resultName(c.result),          c.reason,
            QString::number(c.roundTrips), QString::number(c.retransmissions),
            QString::number(c.durationMs)};
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles any inner
// quotes: a,"b becomes "a,""b". Any other text passes through unchanged.
QString csvField(const QString& text) {
    if (!text.contains(QChar(',')) && !text.contains(QChar('"')) && !text.contains(QChar('\n')) &&
        !text.contains(QChar('\r')))
        return text;
    return QChar('"') + QString(text).replace(QChar('"'), QStringLiteral("\"\"")) + QChar('"');
}

} // namespace

int FleetReport::count(FleetResult result) const {
    // Scans every client on each call, so each rendering makes three passes for the totals.
    return static_cast<int>(std::count_if(clients.begin(), clients.end(),
                                          [result](const auto& c) { return c.result == result; }));
}

QString resultName(FleetResult result) {
    switch (result) {
    case FleetResult::Stored:
        return QStringLiteral("stored");
    case FleetResult::Unchanged:
        return QStringLiteral("unchanged");
    case FleetResult::Failed:
        // Failed breaks out to the final return. That return also catches any value outside the
        // enum, so a name is always returned.
        break;
    }
    return QStringLiteral("failed");
}

QByteArray reportJson(const FleetReport& report) {
    QJsonArray clients;
    for (const FleetClientResult& c : report.clients)
        clients.append(QJsonObject{{"id", c.id},
                                   {"description", c.description},
                                   {"result", resultName(c.result)},
                                   {"reason", c.reason},
                                   {"round_trips", c.roundTrips},
                                   {"retransmissions", c.retransmissions},
                                   {"duration_ms", static_cast<qint64>(c.durationMs)}});
    const QJsonObject root{{"stored", report.count(FleetResult::Stored)},
                           {"unchanged", report.count(FleetResult::Unchanged)},
                           {"failed", report.count(FleetResult::Failed)},
                           {"clients", clients}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray reportCsv(const FleetReport& report) {
    QStringList lines = {clientKeys().join(QChar(','))};
    for (const FleetClientResult& c : report.clients) {
        QStringList fields = fieldsOf(c);
        std::transform(fields.begin(), fields.end(), fields.begin(), csvField);
        lines << fields.join(QChar(','));
    }
    // Every line ends with CRLF, the last one included.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString reportTable(const FleetReport& report) {
    QList<QStringList> rows = {clientKeys()};
    for (const FleetClientResult& c : report.clients)
        rows << fieldsOf(c);
    // Each width starts at zero and grows to the longest cell in its column, header included: the
    // header id (2) with ids 7 and 123 gives a width of 3.
    std::array<qsizetype, kClientKeys.size()> widths{};
    for (const QStringList& row : rows)
        for (std::size_t i = 0; i < widths.size(); ++i)
            widths[i] = std::max(widths[i], row[static_cast<qsizetype>(i)].size());
    QString table;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (std::size_t i = 0; i < widths.size(); ++i)
            cells << row[static_cast<qsizetype>(i)].leftJustified(widths[i]);
        // trimmed drops the padding after the last column, so no line ends in spaces.
        table += cells.join(QStringLiteral("  ")).trimmed() + QChar('\n');
    }
    table += QStringLiteral("stored: %1  unchanged: %2  failed: %3\n")
                 .arg(report.count(FleetResult::Stored))
                 .arg(report.count(FleetResult::Unchanged))
                 .arg(report.count(FleetResult::Failed));
    return table;
}

} // namespace vxp::fleet
