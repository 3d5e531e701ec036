#pragma once
// The panel's event ring decoded into the rows of the event page.
//
// The event image is 2049 bytes: byte 0 holds nothing, record i (0-255)
// lies in bytes 8*i+1 ... 8*i+8. The write pointer is the index of the record
// the panel wrote last; rows run from the oldest event (row 1) to the newest
// (row 256). A shorter image reads as if its missing bytes were zero.
#include "catalog/model_catalog.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace vxp::events {

inline constexpr int kEventRecordCount = 256;
inline constexpr int kEventRecordSize = 8;
inline constexpr int kEventImageSize = 1 + kEventRecordCount * kEventRecordSize;

enum EventColumn { Blocked, Number, Moment, Description, ZoneOrUser, Partition, Account, EventColumnCount };

// The column headers, through the language file.
QStringList eventColumnHeaders();

// The descriptions of the main family's event codes (85 entries), through
// the language file.
QStringList iniciaListaEventos();

// The description of an event code for the model; empty when the code has
// none. descriptions is the list of iniciaListaEventos().
QString descricaoEvento(const QStringList& descriptions, std::uint8_t code, catalog::ModelCode model);

// Names partitions 1-4 in an arm or disarm text, before "pelo usuário" (or at
// the start when the text lacks it); other partitions leave it unchanged.
QString insertPartition(const QString& description, int partition);

enum class TimestampLayout { PackedDate, CompactDate };

using EventRecord = std::array<std::uint8_t, kEventRecordSize>;

// Record index (0-255) of an event image; bytes beyond the image read as zero.
EventRecord eventRecord(const QByteArray& eventImage, int index);

bool isInUse(const EventRecord& record);
bool isBlocked(const EventRecord& record, catalog::ModelCode model);
int partitionOf(const EventRecord& record, catalog::ModelCode model);
int zoneOrUserOf(const EventRecord& record, catalog::ModelCode model);

TimestampLayout timestampLayout(const EventRecord& record, catalog::ModelCode model,
                                catalog::FirmwareByte firmware);
// "dd/mm/yyyy hh:nn:ss" as the record holds it, without checking the date.
QString eventMomentText(const EventRecord& record, TimestampLayout layout);

// Grid row (1-256) of record index (0-255).
int eventRow(int recordIndex, std::uint8_t writePointer);

struct EventRow {
    bool blocked = false;
    std::array<QString, EventColumnCount> cells;
};

// The 256 grid rows in row order: every row carries its number, rows whose
// record is not in use nothing else.
QList<EventRow> eventRows(const QByteArray& eventImage, std::uint8_t writePointer,
                          catalog::FirmwareByte firmware, catalog::ModelCode model,
                          const QStringList& descriptions);

// The event dump ("Eventos.txt"): one CRLF-ended line per record in record
// order, in use or not: the eight bytes in hexadecimal, then whether the
// record is blocked.
QByteArray eventDump(const QByteArray& eventImage, catalog::ModelCode model);

} // namespace vxp::events
