#pragma once
// The program folder holds the settings, the language file, the database and
// the logs. It is the executable's folder unless VXP_HOME names another, so a
// test or a second installation can run against its own files.
#include <QString>

namespace vxp::catalog {

QString programFolder();
// The file of that name in the program folder.
QString programFilePath(const QString& name);

} // namespace vxp::catalog
