#pragma once
// What a save or a removal tells its dialog: whether it happened and, when
// not, the message for the operator (already translated).
#include <QString>

namespace vxp::db {

struct SaveOutcome {
    bool saved = false;
    int code = 0; // the record's code, the new one after an insert
    QString message;
};

struct RemoveOutcome {
    bool removed = false;
    QString message;
};

} // namespace vxp::db
