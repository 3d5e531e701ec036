#include "db/operator_removal.h"

#include "db/data_module.h"
#include "db/operators.h"
#include "db/transaction.h"

namespace vxp::db {

std::optional<QString> operatorRemovalRefusal(DataModule& data, int code) {
    constexpr int kAdministratorProfile = 1;
    Transaction transaction(data.mainConnection());
    const int profile =
        transaction.value(QStringLiteral("SELECT USU_PERFIL FROM USUARIO WHERE USU_CODIGO = ?"), {code})
            .toInt();
    const int administrators = transaction
                                   .value(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE USU_PERFIL = ?"),
                                          {kAdministratorProfile})
                                   .toInt();
    transaction.commit();
    if (profile != kAdministratorProfile || administrators > 1) return std::nullopt;
    return lastAdministratorMessage();
}

} // namespace vxp::db
