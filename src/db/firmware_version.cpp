/*
 * Stores the firmware byte a panel reports in that client's ORXCLIENTE row, in a transaction of
 * its own.
 */
#include "db/firmware_version.h"

#include "db/data_module.h"
#include "db/transaction.h"

namespace vxp::db {

bool atualizaVersaoFirmwareBD(DataModule& data, int clientCode, std::uint8_t firmware) {
    Transaction transaction(data.mainConnection());
    // The byte is widened to int, so it binds as a number.
    transaction.run(QStringLiteral("UPDATE ORXCLIENTE SET ORX_VFIRMWARE = ? WHERE ORX_CODIGO = ?"),
                    {static_cast<int>(firmware), clientCode});
    return transaction.commit();
}

} // namespace vxp::db
