// The marker of a running program and the copy of the local database file,
// without a window: what the start-up and the clean close build on.
#include "db/database_file_copy.h"
#include "shell/run_marker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::shell {
namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // Empty when the file cannot be opened, so a missing file compares like an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& content) {
    QFile file(path);
    // Truncate stops shorter content from keeping the tail of longer content, and a short write
    // counts as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

TEST(RunMarker, foundOnlyAfterARunThatDidNotEndCleanly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(RunMarker(folder.path()).previousRunEndedUncleanly()) << "first start";

    // The marker file now exists; with no clean end after it, the next start reads this as an
    // unclean end.
    ASSERT_TRUE(RunMarker(folder.path()).markRunning()); // a run that is killed here
    EXPECT_TRUE(RunMarker(folder.path()).previousRunEndedUncleanly());
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("VXProgrammer.EXECUTANDO"))));

    // After the clean end, the next start finds no unclean end.
    RunMarker(folder.path()).markCleanEnd();
    EXPECT_FALSE(RunMarker(folder.path()).previousRunEndedUncleanly()) << "after a clean close";
}

TEST(DatabaseFileCopy, savedCopyReplacesTheFileOnRestoreAndTheReplacedFileIsKept) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("VXPDADOS.FDB"));
    // Without the database file there is no copy time, and saving has nothing to copy.
    EXPECT_FALSE(db::databaseCopyTime(database)) << "no copy yet";
    EXPECT_FALSE(db::saveDatabaseCopy(database)) << "no file to copy";

    ASSERT_TRUE(write(database, "good pages"));
    ASSERT_TRUE(db::saveDatabaseCopy(database));
    // The copy sits beside the database, with .COPIA added to its name.
    EXPECT_EQ(contentOf(folder.filePath(QStringLiteral("VXPDADOS.FDB.COPIA"))), "good pages");
    EXPECT_TRUE(db::databaseCopyTime(database));

    ASSERT_TRUE(write(database, "damaged"));
    // Restoring sets the damaged file aside under a name that starts with the database path and a
    // dot and ends in .ANTERIOR, then puts the saved copy's content back.
    const db::CopyRestore restore = db::restoreDatabaseCopy(database);
    ASSERT_TRUE(restore.restored);
    EXPECT_EQ(contentOf(database), "good pages");
    EXPECT_EQ(contentOf(restore.setAsidePath), "damaged");
    EXPECT_TRUE(restore.setAsidePath.startsWith(database + u'.'));
    EXPECT_TRUE(restore.setAsidePath.endsWith(QStringLiteral(".ANTERIOR")));
    EXPECT_EQ(contentOf(db::databaseCopyPath(database)), "good pages") << "the copy stays for another time";
    // The restored file stays writable.
    EXPECT_TRUE(QFileInfo(database).isWritable());
}

TEST(DatabaseFileCopy, newCopyReplacesTheOldOneWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("VXPDADOS.FDB"));
    ASSERT_TRUE(write(database, "first version, longer"));
    ASSERT_TRUE(db::saveDatabaseCopy(database));
    ASSERT_TRUE(write(database, "second"));
    ASSERT_TRUE(db::saveDatabaseCopy(database));
    // The shorter second content replaces the copy whole, with no tail left from the longer first
    // one.
    EXPECT_EQ(contentOf(db::databaseCopyPath(database)), "second");
    // Only the database and its one copy remain after the copy was replaced.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << "no partial file left";
}

TEST(DatabaseFileCopy, withoutACopyRestoreLeavesTheFileAlone) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("VXPDADOS.FDB"));
    ASSERT_TRUE(write(database, "only file"));
    const db::CopyRestore restore = db::restoreDatabaseCopy(database);
    EXPECT_FALSE(restore.restored);
    EXPECT_TRUE(restore.setAsidePath.isEmpty());
    EXPECT_EQ(contentOf(database), "only file");
    // Nothing was created or set aside.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace vxp::shell
