#pragma once
// The modem and serial-cable settings of the single MDMCONFIG row.
#include "link/modem_config.h"

#include <optional>

namespace vxp::db {

class DataModule;

// Nothing when the row cannot be read.
std::optional<link::ModemConfig> readModemConfig(DataModule& data);

// The longest connection the settings allow, in minutes.
inline constexpr int kMinConnectionMinutes = 10;
inline constexpr int kMaxConnectionMinutes = 60;

// MDM_FABRICA: the index of the modem kind chosen in the settings dialog;
// nothing when the row cannot be read.
std::optional<int> readModemKind(DataModule& data);

// Writes the row with the duration brought into its range and the trimmed
// initialisation text; false, with nothing changed, when the database refused.
// A database that lost its row gets it back rather than silently keeping no
// settings.
bool saveModemConfig(DataModule& data, const link::ModemConfig& config, int modemKind);

} // namespace vxp::db
