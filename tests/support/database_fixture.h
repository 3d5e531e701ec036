#pragma once
// A delivered installation database in a temporary program folder, opened by
// a data module in local mode (embedded engine, no server), for tests that
// need real tables.
#include "db/data_module.h"

#include "../catalog/scoped_program_folder.h"

#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace vxp::db {

inline constexpr char kAdministratorPassword[] = "Segredo1";

// The source text of a message the program showed. A text the language file
// does not know yet is shown as "LA(" + text + ")" the first time only.
QString sourceText(const QString& shown);
// The same for a text made of translated pieces and data: each piece the
// language file did not know yet is given as its source text.
QString sourceTexts(QString shown);

// In memory (/dev/shm) where the system has it: the engine flushes every
// commit to disk, which would make these tests slow for no gain.
QString temporaryFolderTemplate();

class DatabaseFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    DataModule& data() { return *data_; }
    QString folderPath() const { return folder_.path(); }
    QString databasePath() const;
    // Writes a key of section BD of the test's settings file.
    void setSetting(const QString& key, const QString& value);

    // For set-up and inspection: one statement with bound values in a
    // transaction of its own on the main connection.
    bool exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row; invalid when there is none.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // A client "Loja" of "Ana" with this code, open in the program of the
    // built-in administrator: what editing and monitoring tests start from.
    void openClientAsAdministrator(int client);
    // HST_EVENTO, HST_CODITEM, client and operator of the newest history row.
    QVariantList lastHistoryRow();

  private:
    QTemporaryDir folder_{temporaryFolderTemplate()};
    std::optional<catalog::ScopedProgramFolder> home_;
    std::unique_ptr<DataModule> data_;
};

} // namespace vxp::db
