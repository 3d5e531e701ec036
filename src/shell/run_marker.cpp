/*
 * Holds the marker file's path and creates, checks for or removes that file; a file found at start
 * means the last run never reached markCleanEnd.
 */
#include "shell/run_marker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vxp::shell {

RunMarker::RunMarker(QString folder)
    : path_(QDir(folder).filePath(QStringLiteral("VXProgrammer.EXECUTANDO"))) {}

bool RunMarker::previousRunEndedUncleanly() const {
    return QFile::exists(path_);
}

bool RunMarker::markRunning() const {
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Writes the process id and a newline; a failed or empty write counts as failure.
    return file.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n') > 0;
}

void RunMarker::markCleanEnd() const {
    QFile::remove(path_);
}

} // namespace vxp::shell
