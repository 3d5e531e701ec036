/*
 * Adds the transaction's error text to the store's message only on a lock conflict.
 */
#include "db/operation_result.h"

#include "db/transaction.h"

namespace vxp::db {

QString storeFailureMessage(const Transaction& failed, const QString& storeText) {
    if (!failed.lockConflict()) return storeText;
    return storeText + u'\n' + failed.error();
}

} // namespace vxp::db
