#pragma once
// What a save or a removal tells its caller: whether it happened and, when
// not, the message for the operator (already translated). Every store of the
// program answers with a SaveOutcome, so a caller can never mistake a failed
// store for a stored one.
#include <QString>

namespace vxp::db {

class Transaction;

struct SaveOutcome {
    bool saved = false;
    int code = 0; // the record's code, the new one after an insert; 0 when it has none
    QString message;
};

struct RemoveOutcome {
    bool removed = false;
    QString message;
};

// The operator's message for a store whose transaction failed: the store's
// own text and, when another workstation held the record, that reason after
// it, so the operator knows that trying again later can succeed.
QString storeFailureMessage(const Transaction& failed, const QString& storeText);

} // namespace vxp::db
