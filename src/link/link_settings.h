#pragma once
// The link options the settings file holds: the reply time-out of the
// functions menu, the all-zero block rule of device transfers, the read-back
// of uploads, the connection log. The connection log is written into the
// program folder.
#include "catalog/settings_file.h"
#include "link/panel_link.h"

namespace vxp::link {

LinkOptions linkOptionsFromSettings(const catalog::SettingsFile& settings);

} // namespace vxp::link
