#pragma once
// The installation database of a command-line run: the one the settings file
// names, or a database file given on the command line, opened with the
// embedded engine as the program's account. Everything else (language,
// links, the protection of stored secrets) stays the settings file's.
#include "db/data_module.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace vxp::cli {

class RunDatabase {
  public:
    // An empty file: the database of the settings file.
    explicit RunDatabase(const QString& file);

    // Connects (and brings the structure up to date); the reason when it cannot.
    db::ConnectResult open();
    db::DataModule& data() { return *data_; }

  private:
    QTemporaryDir settingsCopy_;
    std::unique_ptr<db::DataModule> data_;
};

} // namespace vxp::cli
