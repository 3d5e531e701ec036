#pragma once
// The stored event downloads of a client (EVENTOORX). Every download is a new
// row; none is ever changed. Database errors are swallowed, as the event page
// wants: the action simply ends.
#include "catalog/model_catalog.h"
#include "db/operation_result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace vxp::db {
class DataModule;
}

namespace vxp::events {

// Where a download lands in the panel memory image: the write pointer plus
// one, and the event ring with the byte after it (what a row keeps).
inline constexpr int kWritePointerAddress = 1021;
inline constexpr int kEventRingAddress = 6144;

struct StoredEventDownload {
    int code = 0; // EVT_CODIGO
    QDateTime moment;
    QString operatorName;
};

// "dd/mm/yyyy hh:nn:ss - operator": how the page lists a stored download.
QString downloadCaption(const StoredEventDownload& download);

// ListaRegistroEventos: the client's downloads, newest first, each named by
// the operator who stored it (also when that operator was removed since);
// nothing when the database failed.
std::optional<QList<StoredEventDownload>> listaRegistroEventos(db::DataModule& data, int client);

// GravaNovosEventos: stores the download that the panel memory image holds,
// made by the operator logged in, now (to the second), and records history
// "Recepção eventos" with its code (the outcome's code). Bytes the image lacks
// are stored as zero.
db::SaveOutcome gravaNovosEventos(db::DataModule& data, int client, const QByteArray& panelMemory,
                                  catalog::FirmwareByte firmware);

struct EventDownload {
    QByteArray eventImage; // the event image (see event_records.h), kEventImageSize bytes
    std::uint8_t writePointer = 0;
    catalog::FirmwareByte firmware = 0;
};

// LeEventos: one stored download; nothing when it is not found or the
// database failed. Stored bytes beyond the ring are ignored, missing ones read
// as zero.
std::optional<EventDownload> leEventos(db::DataModule& data, int code);

} // namespace vxp::events
