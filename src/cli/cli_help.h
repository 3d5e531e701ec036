#pragma once
// What `vxp --help` says above the option list: the commands, which options
// each link kind needs, the file formats and the exit status.
#include <QString>

namespace vxp::cli {

QString commandsDescription();

} // namespace vxp::cli
