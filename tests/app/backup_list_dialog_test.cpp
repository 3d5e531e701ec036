/*
 * Tests the backup list dialog against stored versions of client 7. Only versions older than the
 * newest of each kind are listed. The kind filter narrows them, the date column sorts by time, and
 * Ok returns the chosen row. Deletion asks first and records history; when it fails, it reports
 * and reloads the list. Each test stores versions and loads the list before acting.
 */
#include "dialog_fixture.h"

#include "app/database/backup_list_dialog.h"
#include "db/history.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>

namespace vxp::app {
namespace {

constexpr int kClient = 7;

// Client 7 with configurations 10-12 and names 10-12, one a day from the
// first of March on; 12 is the current version of each kind.
class BackupListDialog : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
        dialog_ = std::make_unique<TFormBuscaBackup>(data(), recordingBoxes());
    }
    void storeVersions(int last) {
        // Each code gets one configuration row and one names row with the same time: 10 on 1
        // March, 11 on 2 March, 12 on 3 March, all at 09:05:07 by user 1.
        for (int code = 10; code <= last; ++code) {
            const QDateTime when(QDate(2024, 3, code - 9), QTime(9, 5, 7));
            // Each string stops inside its column list, and the format closes it; the fourth
            // column is that table's date.
            for (const char* table :
                 {"CONFIGORX (CFG_CODIGO, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, CFG_DATAOPE",
                  "MESSAGEORX (MSG_CODIGO, ORXCLIENTE_ORXCODIGO, USUARIO_USUCODIGO, MSG_DATARG"})
                ASSERT_TRUE(
                    exec(QStringLiteral("INSERT INTO %1) VALUES (?, ?, 1, ?)").arg(QLatin1String(table)),
                         {code, kClient, when}));
        }
    }
    // The shown rows as "code|date|operator|content".
    QStringList shownRows() {
        QStringList rows;
        for (int row = 0; row < grid()->rowCount(); ++row)
            if (!grid()->isRowHidden(row)) {
                QStringList cells;
                for (int column = 0; column < grid()->columnCount(); ++column)
                    cells << db::sourceText(grid()->item(row, column)->text());
                rows << cells.join(u'|');
            }
        return rows;
    }
    QTableWidget* grid() { return child<QTableWidget>(*dialog_, "grid"); }
    bool okEnabled() { return child<QPushButton>(*dialog_, "ok")->isEnabled(); }
    void removeSelected() { child<QAction>(*dialog_, "remove")->trigger(); }

    std::unique_ptr<TFormBuscaBackup> dialog_;
};

// Configuration dates show seconds and names dates do not. Code 12 has no constant because it is
// never listed.
const QString kConfiguration11 = QStringLiteral("11|02/03/2024 09:05:07|Administrador|Configurações");
const QString kConfiguration10 = QStringLiteral("10|01/03/2024 09:05:07|Administrador|Configurações");
const QString kNames11 = QStringLiteral("11|02/03/2024 09:05|Administrador|Mensagens");
const QString kNames10 = QStringLiteral("10|01/03/2024 09:05|Administrador|Mensagens");

TEST_F(BackupListDialog, onlyCurrentVersions_showAnEmptyListWithOkDisabled) {
    // With a single version of each kind, both are current, so nothing can be listed.
    storeVersions(10);
    dialog_->carregaConfiguracoesBackup(kClient);
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_FALSE(okEnabled());
}

TEST_F(BackupListDialog, contentFilter_showsTheOlderVersionsOfTheChosenKind) {
    storeVersions(12);
    dialog_->carregaConfiguracoesBackup(kClient);
    QComboBox* filter = child<QComboBox>(*dialog_, "kindFilter");
    const struct {
        int entry;
        QStringList expected;
    } cases[] = {
        {0, {kConfiguration11, kConfiguration10, kNames11, kNames10}},
        {1, {kConfiguration11, kConfiguration10}},
        {2, {kNames11, kNames10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        filter->setCurrentIndex(c.entry);
        // setCurrentIndex emits no activated signal, so the test emits it the way a user's pick
        // would.
        emit filter->activated(c.entry);
        EXPECT_EQ(shownRows(), c.expected);
        EXPECT_EQ(db::sourceText(grid()->item(grid()->currentRow(), 3)->text()),
                  c.expected.first().section(u'|', 3));
        EXPECT_TRUE(okEnabled());
    }
    EXPECT_TRUE(filter->itemText(0).startsWith(u'[') &&
                filter->itemText(0).contains(QStringLiteral("Todos")));
}

TEST_F(BackupListDialog, sortingByDate_ordersInTimeNotByText) {
    storeVersions(12);
    // Moving code 10's configuration into the previous year makes text order ("31/..." after
    // "01/...") differ from time order, which puts it first.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE CONFIGORX SET CFG_DATAOPE = ? WHERE CFG_CODIGO = 10"),
                     {QDateTime(QDate(2023, 12, 31), QTime(23, 0))}));
    dialog_->carregaConfiguracoesBackup(kClient);
    grid()->sortItems(1, Qt::AscendingOrder);
    EXPECT_EQ(shownRows(), (QStringList{"10|31/12/2023 23:00:00|Administrador|Configurações", kNames10,
                                        kConfiguration11, kNames11}));
}

TEST_F(BackupListDialog, okOnANamesRow_returnsItsCodeDateAndKind) {
    storeVersions(12);
    dialog_->carregaConfiguracoesBackup(kClient);
    // Row 3 is the last in the default order: names version 10.
    grid()->selectRow(3);
    click(*dialog_, "ok");
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->chosen().code, 10);
    EXPECT_EQ(dialog_->chosen().dateText, QStringLiteral("01/03/2024 09:05"));
    EXPECT_EQ(dialog_->chosen().kind, db::BackupKind::Names);
}

TEST_F(BackupListDialog, confirmedDeletion_removesTheRowAndRecordsIt) {
    storeVersions(12);
    dialog_->carregaConfiguracoesBackup(kClient);
    grid()->selectRow(1);
    removeSelected();
    EXPECT_EQ(asked_,
              QStringList{"Confirmação|Confirma exclusão do registro de backup 01/03/2024 09:05:07 ?"});
    EXPECT_TRUE(told_.isEmpty());
    EXPECT_EQ(shownRows(), (QStringList{kConfiguration11, kNames11, kNames10}));
    // The event, the removed code, the client and user 1.
    EXPECT_EQ(lastHistoryRow(),
              (QVariantList{static_cast<int>(db::HistoryEvent::BackupRemoved), 10, kClient, 1}));
}

TEST_F(BackupListDialog, refusedQuestion_keepsTheRow) {
    storeVersions(12);
    dialog_->carregaConfiguracoesBackup(kClient);
    answer_ = false;
    removeSelected();
    EXPECT_EQ(shownRows().size(), 4);
}

TEST_F(BackupListDialog, failedDeletion_isReportedAndTheListIsReadAgain) {
    storeVersions(12);
    dialog_->carregaConfiguracoesBackup(kClient);
    // Another station removes the version while the list is shown.
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM MESSAGEORX WHERE MSG_CODIGO = 11")));
    // Row 2 is names 11, already gone from the database, so removing it fails.
    grid()->selectRow(2);
    removeSelected();
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().caption, QStringLiteral("Erro"));
    EXPECT_EQ(told_.first().text, QStringLiteral("Não foi possível remover registro de backup"));
    EXPECT_EQ(shownRows(), (QStringList{kConfiguration11, kConfiguration10, kNames10}));
}

TEST_F(BackupListDialog, keys_deleteAsksEnterChoosesEscapeCancels) {
    storeVersions(12);
    dialog_->carregaConfiguracoesBackup(kClient);
    // Refusing keeps the rows, so Delete only asks, and Return then accepts the selected row,
    // configuration 11.
    answer_ = false;
    dialog_->show();
    dialog_->activateWindow();
    // Key clicks reach the grid only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(asked_.size(), 1);
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->chosen().code, 11);
    EXPECT_EQ(dialog_->chosen().kind, db::BackupKind::Configuration);
    // Shown again so that Escape closes a visible dialog and the result changes to Rejected.
    dialog_->show();
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
}

} // namespace
} // namespace vxp::app
