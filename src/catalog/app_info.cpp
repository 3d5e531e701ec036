#include "catalog/app_info.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace vxp::catalog {

// Kept by QCoreApplication, which holds it even before the application object
// exists, so the command-line parser and this module read the same value.
QString applicationVersion() {
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("1.0") : version;
}

void setApplicationVersion(const QString& version) {
    QCoreApplication::setApplicationVersion(version);
}

QString computerName() {
    return QSysInfo::machineHostName();
}

} // namespace vxp::catalog
