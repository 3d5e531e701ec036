/*
 * Opens a short transaction only to ask isLastAdministrator, and builds the refusal text after
 * that transaction ends.
 */
#include "db/operator_removal.h"

#include "db/data_module.h"
#include "db/operators.h"
#include "db/transaction.h"

namespace vxp::db {

std::optional<QString> operatorRemovalRefusal(DataModule& data, int code) {
    Transaction transaction(data.mainConnection());
    const bool last = isLastAdministrator(transaction, code);
    transaction.commit();
    if (!last) return std::nullopt;
    return lastAdministratorMessage();
}

} // namespace vxp::db
