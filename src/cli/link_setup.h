#pragma once
// The panel link's settings from the command line's connection options and
// the settings file, for every link kind.
#include "cli/cli_options.h"
#include "link/panel_link.h"

namespace vxp::cli {

link::PanelConnection panelConnectionOf(const TransferOptions& options);
link::LinkOptions linkOptionsOf(const TransferOptions& options);

} // namespace vxp::cli
