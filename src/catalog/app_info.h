#pragma once
// What the program reports about itself and the machine it runs on (connection
// log header, in-use registry, update check).
#include <QString>

namespace vxp::catalog {

// The version set at start-up; "1.0" until one is set.
QString applicationVersion();
void setApplicationVersion(const QString& version);

// The operating system's host name; empty when it has none.
QString computerName();

} // namespace vxp::catalog
