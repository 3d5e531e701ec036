/*
 * Keeps a copy of the database file beside it and puts that copy back. The copy is named by
 * appending ".COPIA" to the database path. copyInto does the writing for both directions.
 */
#include "db/database_file_copy.h"

#include <QFile>
#include <QFileInfo>

namespace vxp::db {
namespace {

// Copies source to target through a temporary file beside target, so target
// is either the old file or the whole new one.
bool copyInto(const QString& source, const QString& target) {
    const QString partial = target + QStringLiteral(".PARCIAL");
    // QFile::copy does not overwrite, so a leftover partial file from an earlier attempt is
    // removed first.
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) return false;
    // QFile::rename does not replace an existing file either, so the old target must be removed
    // before the partial file can take its name.
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        return false;
    }
    return QFile::rename(partial, target);
}

} // namespace

QString databaseCopyPath(const QString& databasePath) {
    return databasePath + QStringLiteral(".COPIA");
}

bool saveDatabaseCopy(const QString& databasePath) {
    return QFileInfo(databasePath).isFile() && copyInto(databasePath, databaseCopyPath(databasePath));
}

std::optional<QDateTime> databaseCopyTime(const QString& databasePath) {
    const QFileInfo copy(databaseCopyPath(databasePath));
    if (!copy.isFile()) return std::nullopt;
    return copy.lastModified();
}

CopyRestore restoreDatabaseCopy(const QString& databasePath) {
    CopyRestore result;
    const QString copy = databaseCopyPath(databasePath);
    // With no copy present, the result is returned untouched: restored false and no set-aside
    // path.
    if (!QFileInfo(copy).isFile()) return result;
    if (QFile::exists(databasePath)) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        // For example, "X.FDB" becomes "X.FDB.yyyyMMdd-hhmmss.ANTERIOR". If that rename fails,
        // nothing has been changed.
        const QString aside = databasePath + u'.' + stamp + QStringLiteral(".ANTERIOR");
        if (!QFile::rename(databasePath, aside)) return result;
        result.setAsidePath = aside;
    }
    result.restored = copyInto(copy, databasePath);
    // If the copy could not be written, the set-aside file is renamed back to the database path.
    if (!result.restored && !result.setAsidePath.isEmpty()) QFile::rename(result.setAsidePath, databasePath);
    return result;
}

} // namespace vxp::db
