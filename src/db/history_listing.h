#pragma once
// The activity history as the operator reads it: the entries of a period,
// optionally narrowed to one client, one operator or one kind of event, with
// the names and texts the history dialog shows.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vxp::db {

class DataModule;

struct HistoryFilter {
    // Whole days, both included; a last day before the first lists nothing.
    QDate firstDay;
    QDate lastDay;
    // The client's own events and the changes made to its record.
    std::optional<int> client;
    // What the operator did and the changes made to the operator's record.
    std::optional<int> operatorCode;
    // One event code (HST_EVENTO).
    std::optional<int> event;
};

struct HistoryEntry {
    int code = 0; // HST_CODIGO
    QDateTime when;
    QString operatorName; // who did it
    int event = 0;
    QString eventText; // empty for codes without a text
    // The client or operator whose record changed (events 16-18 and 32-34),
    // otherwise the client open at the time; empty when none.
    QString subjectName;
};

// The matching entries, oldest first (entries of one instant: the one recorded
// last first); nothing when the database failed.
// Deleted clients and operators are named by the description kept for them.
std::optional<QList<HistoryEntry>> listHistory(DataModule& data, const HistoryFilter& filter);

} // namespace vxp::db
