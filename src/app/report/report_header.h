#pragma once
// The lines above a client's configuration report: the client's
// description and account, the model and firmware, and the stored version's
// date and operator.
#include "catalog/model_catalog.h"

#include <QString>

#include <utility>
#include <vector>

namespace vxp::db {
class DataModule;
}

namespace vxp::app {

using ReportHeader = std::vector<std::pair<QString, QString>>;

// version: the CFG_CODIGO of the configuration shown; 0 (never stored) leaves
// its date and operator empty.
ReportHeader clientReportHeader(db::DataModule& data, int client, catalog::FirmwareByte firmware,
                                int version);

} // namespace vxp::app
