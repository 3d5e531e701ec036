#include "db/modem_settings.h"

#include "db/data_module.h"
#include "db/transaction.h"

#include <QSqlQuery>

namespace vxp::db {

std::optional<link::ModemConfig> readModemConfig(DataModule& data) {
    Transaction transaction(data.mainConnection());
    QSqlQuery row = transaction.run(QStringLiteral(
        "SELECT FIRST 1 MDM_HABILITADO, MDM_PORTA, MDM_INITSTR, MDM_HABSERIAL, MDM_PRTSERIAL, MDM_DURACAO "
        "FROM MDMCONFIG"));
    if (!row.next()) {
        transaction.rollback();
        return std::nullopt;
    }
    link::ModemConfig config;
    config.modemEnabled = row.value(0).toInt() == 1;
    config.modemPort = row.value(1).toInt();
    config.initString = row.value(2).toString().trimmed();
    config.serialEnabled = row.value(3).toInt() == 1;
    config.serialPort = row.value(4).toInt();
    config.maxConnectionMinutes = row.value(5).toInt();
    if (!transaction.commit()) return std::nullopt;
    return config;
}

} // namespace vxp::db
