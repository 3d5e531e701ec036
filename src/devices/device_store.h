#pragma once
// The stored copy of a panel's wireless-device block (DISPRFORX): one row per
// client, replaced by every download. The block is opaque to the program; it
// is kept only to be written back to a panel, for instance after a panel was
// replaced.
#include "catalog/model_catalog.h"
#include "db/operation_result.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace vxp::db {
class DataModule;
}

namespace vxp::devices {

// Bytes of a model's wireless-device block: 97238 for the large panel, 513
// for every other model.
int deviceBlockSize(catalog::ModelCode model);

struct StoredDevices {
    QByteArray block; // as stored, of any length
    QDateTime takenAt;
    int operatorCode = 0;
};

// Replaces the client's stored copy with block, taken now by the operator
// logged in. Removing the old row and adding the new one is one transaction:
// on any failure both are undone and the old copy stays.
db::SaveOutcome storeDevices(db::DataModule& data, int client, const QByteArray& block);

// The client's stored copy; nothing when there is none or the read failed.
std::optional<StoredDevices> readDevices(db::DataModule& data, int client);

} // namespace vxp::devices
