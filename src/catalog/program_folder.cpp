#include "catalog/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vxp::catalog {

QString programFolder() {
    const QString home = qEnvironmentVariable("VXP_HOME");
    if (!home.isEmpty()) return home;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Code that runs before (or without) an application object still needs the
    // folder of its own executable, not the working folder it was started in.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return executable.isEmpty() ? QDir::currentPath() : QFileInfo(executable).absolutePath();
}

QString programFilePath(const QString& name) {
    return QDir(programFolder()).filePath(name);
}

} // namespace vxp::catalog
