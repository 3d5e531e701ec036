#pragma once
// Opening a diagnostic log of the program folder for appending. The name is
// made from outside input (the client's name), so the file is never opened
// through a symbolic link at its name, which could aim the program's writes
// at any file, and never when it is a directory or a pipe, which would fail
// or block the caller.
#include <QFile>
#include <QString>

namespace vxp::link {

// Opens path into file for appending, creating it when missing; false when it
// cannot be opened safely.
bool openLogForAppend(const QString& path, QFile& file);

} // namespace vxp::link
