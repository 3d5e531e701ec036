/*
 * Appends timestamped lines to the update log beside the settings file. It does nothing when
 * disabled and gives up silently when the path is not a plain file or cannot be opened.
 */
#include "app/update/update_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vxp::app {

UpdateLog::UpdateLog(const QString& folder, bool enabled)
    : path_(QDir(folder).filePath(QString::fromLatin1(kUpdateLogFileName))), enabled_(enabled) {}

void UpdateLog::write(const QString& text) const {
    if (!enabled_) return;
    // A directory or a pipe of that name would fail or block the open.
    const QFileInfo info(path_);
    if (info.exists() && !info.isFile()) return;
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;

    QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                   QStringLiteral("  ") + text;
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control) c = u' ';
    // Each line ends in CRLF and is written as UTF-8.
    line += QStringLiteral("\r\n");
    file.write(line.toUtf8());
}

} // namespace vxp::app
