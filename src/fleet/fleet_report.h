#pragma once
// The report of a fleet backup: one line per client with its result, and the
// totals; as JSON, as CSV, and as the table printed on standard output.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace vxp::fleet {

enum class FleetResult { Stored, Unchanged, Failed };

struct FleetClientResult {
    int id = 0;
    QString description;
    FleetResult result = FleetResult::Failed;
    QString reason; // empty unless failed
    int roundTrips = 0;
    int retransmissions = 0;
    std::int64_t durationMs = 0;
};

struct FleetReport {
    QList<FleetClientResult> clients;
    int count(FleetResult result) const;
};

// "stored", "unchanged" or "failed".
QString resultName(FleetResult result);

// {"stored": n, "unchanged": n, "failed": n, "clients": [{"id", "description",
// "result", "reason", "round_trips", "retransmissions", "duration_ms"}]}
QByteArray reportJson(const FleetReport& report);
// A header row of the client keys, then one row per client (RFC 4180 quoting).
QByteArray reportCsv(const FleetReport& report);
// The clients in aligned columns, then the totals.
QString reportTable(const FleetReport& report);

} // namespace vxp::fleet
