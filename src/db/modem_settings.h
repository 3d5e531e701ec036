#pragma once
// The modem and serial-cable settings of the single MDMCONFIG row.
#include "link/modem_config.h"

#include <optional>

namespace vxp::db {

class DataModule;

// Nothing when the row cannot be read.
std::optional<link::ModemConfig> readModemConfig(DataModule& data);

} // namespace vxp::db
