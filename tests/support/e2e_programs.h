#pragma once
// Where the programs under test live: the build's bin folder.
#include <QString>

namespace vxp::e2e {

inline QString programPath(const char* name) {
    return QStringLiteral(VXP_BINARY_DIR "/bin/") + QLatin1String(name);
}

} // namespace vxp::e2e
