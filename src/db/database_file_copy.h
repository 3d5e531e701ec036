#pragma once
// The copy of the local database file made at every clean close, and putting
// it back. The copy is a plain file copy taken after the program has closed
// the database, so the engine has no page in flight; it is written beside the
// database under a temporary name and renamed into place, so a crash while
// copying never spoils the previous copy. Putting it back keeps the replaced
// file beside it, renamed, never deleted.
#include <QDateTime>
#include <QString>

#include <optional>

namespace vxp::db {

// The copy of this database file: the same path with ".COPIA" appended.
QString databaseCopyPath(const QString& databasePath);

// Copies the (closed) database file to its copy; false when it could not.
bool saveDatabaseCopy(const QString& databasePath);

// When the copy was made; nothing when there is none.
std::optional<QDateTime> databaseCopyTime(const QString& databasePath);

struct CopyRestore {
    bool restored = false;
    QString setAsidePath; // where the replaced file now is; empty when there was none
};

// Replaces the database file with its copy (the database must not be open).
// The replaced file is renamed to the database path, ".", the time and
// ".ANTERIOR".
CopyRestore restoreDatabaseCopy(const QString& databasePath);

} // namespace vxp::db
