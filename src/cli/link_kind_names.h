#pragma once
// The link kinds as the command line names them.
#include "link/link_kind.h"

#include <QString>

#include <optional>

namespace vxp::cli {

// "tcp", "account", "cloud", "serial" or "modem"; nothing for another word.
std::optional<link::LinkKind> linkKindNamed(const QString& name);
// The name of a stored link kind (ORX_LASTCONN); empty for 0, "none yet",
// and for any value that is no link kind.
QString linkKindName(int stored);

} // namespace vxp::cli
