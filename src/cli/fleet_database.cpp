/*
 * Opens the database of a command-line run. When a file is given, a copy of the settings file in a
 * temporary folder is pointed at that file with no server and handed to the DataModule, which
 * leaves the real settings file unchanged. The temporary folder lives as long as the RunDatabase.
 */
#include "cli/fleet_database.h"

#include "catalog/settings_file.h"

#include <QDir>
#include <QFile>

namespace vxp::cli {
namespace {

// A copy of the settings file whose section BD names the file on this
// computer: no server, the path itself.
catalog::SettingsFile settingsFor(const QString& file, const QTemporaryDir& folder) {
    const catalog::SettingsFile original;
    const catalog::SettingsFile copy(folder.filePath(QString::fromLatin1(catalog::kSettingsFileName)));
    // The copy keeps every other section, so language, links and secret protection still come from
    // the real settings file.
    QFile::copy(original.path(), copy.path());
    // Owner read and write are set so that the copy can be written even when the original file is
    // read-only.
    QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::WriteOwner);
    const QString section = QStringLiteral("BD");
    copy.writeString(section, QStringLiteral("Local"), QStringLiteral("0"));
    copy.writeString(section, QStringLiteral("Adv"), QStringLiteral("1"));
    copy.writeString(section, QStringLiteral("AdvServer"), QString());
    copy.writeString(section, QStringLiteral("AdvPath"),
                     QDir::cleanPath(QDir::current().absoluteFilePath(file)));
    return copy;
}

} // namespace

RunDatabase::RunDatabase(const QString& file)
    : data_(file.isEmpty() ? std::make_unique<db::DataModule>()
                           : std::make_unique<db::DataModule>(settingsFor(file, settingsCopy_))) {}

db::ConnectResult RunDatabase::open() {
    // This is checked even when no file was given, so a temporary folder that could not be made
    // blocks the default database too.
    if (!settingsCopy_.isValid()) return {false, settingsCopy_.errorString()};
    return data_->conecta();
}

} // namespace vxp::cli
