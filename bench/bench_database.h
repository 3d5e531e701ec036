/*
 * Builds a throwaway installation for a benchmark: a temporary folder (under /dev/shm when it
 * exists), VXP_HOME pointed at it, a settings file with BD/Local set to 1, the delivered database
 * file and a connected DataModule. Everything happens in the constructor, in that order. The
 * object then only lends out the DataModule.
 */
#pragma once
// What the database benchmarks share: a delivered installation database in a
// temporary program folder (in memory where the system has it), opened with
// the embedded engine.
#include "catalog/settings_file.h"
#include "db/data_module.h"
#include "db/database_creation.h"
#include "db/database_settings.h"
#include "db/server_location.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <string>

namespace vxp::bench {

class BenchDatabase {
  public:
    // Throws std::runtime_error saying which step failed.
    explicit BenchDatabase(const char* name)
        : folder_(
              (QDir(QStringLiteral("/dev/shm")).exists() ? QDir(QStringLiteral("/dev/shm")) : QDir::temp())
                  .filePath(QStringLiteral("vxp-bench-%1-XXXXXX").arg(QLatin1String(name)))) {
        if (!folder_.isValid()) fail("temporary folder", folder_.errorString());
        // Set for the whole process, so child processes started afterwards inherit it as well.
        qputenv("VXP_HOME", folder_.path().toLocal8Bit());
        const catalog::SettingsFile settings(folder_.path());
        if (!settings.writeString(QStringLiteral("BD"), QStringLiteral("Local"), QStringLiteral("1")))
            fail("settings", settings.path());
        // The application user is read back from the settings just written.
        const db::CreationResult created = db::createDeliveredDatabase(
            QDir(folder_.path()).filePath(QString::fromLatin1(db::kDatabaseFileName)),
            db::DatabaseSettings::read(settings).appUser, QStringLiteral("Segredo1"));
        if (!created.created) fail("create", created.error);
        data_ = std::make_unique<db::DataModule>(settings);
        if (const db::ConnectResult connected = data_->conecta(); !connected.connected)
            fail("connect", connected.error);
    }

    db::DataModule& data() { return *data_; }

  private:
    // When thrown from the constructor, folder_ is still destroyed, so a failed setup removes its
    // folder.
    [[noreturn]] static void fail(const char* what, const QString& error) {
        throw std::runtime_error(std::string(what) + ": " + error.toStdString());
    }

    // Declared before data_, so it is destroyed after it: the DataModule goes before the folder is
    // removed.
    QTemporaryDir folder_;
    std::unique_ptr<db::DataModule> data_;
};

} // namespace vxp::bench
