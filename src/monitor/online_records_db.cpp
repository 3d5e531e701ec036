/*
 * Passes the online loop's records on to the database helpers: the firmware byte goes to the
 * client last given to setClient, and history rows go straight through.
 */
#include "monitor/online_records_db.h"

#include "db/firmware_version.h"
#include "db/history.h"

namespace vxp::monitor {

void DatabaseOnlineRecords::storeFirmware(catalog::FirmwareByte firmware) {
    db::atualizaVersaoFirmwareBD(data_, clientCode_, firmware);
}

void DatabaseOnlineRecords::recordHistory(const online::HistoryEntry& entry) {
    db::registraHistorico(data_, entry.event, entry.item);
}

} // namespace vxp::monitor
