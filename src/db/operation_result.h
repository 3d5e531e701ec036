#pragma once
// What a save or a removal tells its caller: whether it happened and, when
// not, the message for the operator (already translated). Every store of the
// program answers with a SaveOutcome, so a caller can never mistake a failed
// store for a stored one.
#include <QString>

namespace vxp::db {

struct SaveOutcome {
    bool saved = false;
    int code = 0; // the record's code, the new one after an insert; 0 when it has none
    QString message;
};

struct RemoveOutcome {
    bool removed = false;
    QString message;
};

} // namespace vxp::db
