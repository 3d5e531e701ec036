#pragma once
// The stored copies of an installation's keypad texts (MESSAGEORX). Copies
// are never updated: every store adds a row, and the newest row of a client
// is its current one; older rows are backups.
#include "db/operation_result.h"

#include <QByteArray>

namespace vxp::db {
class DataModule;
}

namespace vxp::names {

struct StoredNames {
    int code = 0;     // MSG_CODIGO; 0 when there is none or the read failed
    QByteArray image; // MSG_BINDADOS as stored, of any length
};

// Code 0 means the client's newest copy.
StoredNames readStoredNames(db::DataModule& data, int client, int code);

// Adds a copy stored now by the operator logged in and records history
// "Alteração mensagens" with its code (the outcome's code).
db::SaveOutcome storeNames(db::DataModule& data, int client, const QByteArray& image);

} // namespace vxp::names
