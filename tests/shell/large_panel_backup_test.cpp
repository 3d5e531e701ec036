// A stored older configuration of a large-panel client in the real main
// window: downloaded from the simulated panel, then edited and saved, it
// opens read only beside the current one with what differs drawn red and
// listed beside it under "Diferenças", and restoring it makes the working
// copy the downloaded configuration again.
#include "main_window_fixture.h"

#include "../editor/control_colour.h"
#include "../editor/page_edits.h"
#include "app/report/differences_list.h"
#include "screen_fit.h"

namespace vxp::shell {
namespace {

using namespace window_test;
using editor::EditorPageId;

class LargePanelBackupTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        addAdministrator();
    }

    QString memoryFile(const QByteArray& memory) {
        QFile file(dir_.filePath(QStringLiteral("memory37.bin")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(memory);
        return file.fileName();
    }

    QTemporaryDir dir_;
};

QColor cellColour(const QAbstractItemModel& grid, int row, int column) {
    return grid.index(row, column).data(Qt::ForegroundRole).value<QColor>();
}

TEST_F(LargePanelBackupTest, anOlderVersionOpensBesideWithItsDifferencesMarkedAndIsRestored) {
    const editor::WorkingCopy configuration = editor::page_edits::validConfiguration(37, 0x50);
    PanelSimProcess sim({"--model", "37", "--firmware", "80", "--password", kPanelPassword, "--memory",
                         memoryFile(configuration.rebuildImage())});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false, 37);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=CHEFE;SENHA=senha1;"), client);
    openConnectedAndDownloaded(*window, 37);
    ASSERT_FALSE(HasFatalFailure());
    const int downloaded = newestVersion(client);

    // Zone 250 into partition H, the patrol interval 300 minutes, "Bypass"
    // for user 7; saved, the download becomes an older version.
    editor::TFrameProgramacao& editor = *editorOf(*window);
    editor::ZoneTableModel& zones = editor.zonesPage().grid();
    ASSERT_TRUE(zones.setData(zones.index(249, 1), catalog::lookup("Partição H"), Qt::EditRole));
    editor::page_edits::editPage(editor, EditorPageId::Ronda, editor.workingCopy());
    editor::page_edits::editPage(editor, EditorPageId::Senhas, editor.workingCopy());
    window->btnSalvarClick();
    ASSERT_FALSE(editor.configurationChanged()) << toldTexts();
    ASSERT_GT(newestVersion(client), downloaded);

    backupToChoose_ =
        app::ChosenBackup{downloaded, QStringLiteral("13/12/2026 10:00:00"), db::BackupKind::Configuration};
    // The window of a 1366×768 laptop.
    window->resize(test_support::kLaptopClientArea);
    action(*window, "backupAction").trigger();
    editor::TFrameProgramacao* backup = findPart<editor::TFrameProgramacao>(*window, "backupEditor");
    ASSERT_NE(backup, nullptr);
    EXPECT_NE(backup, &editor);
    EXPECT_TRUE(backup->isReadOnly());
    EXPECT_EQ(pagesOf(*window).currentWidget(), pageOf(*window, "backupConfigurationPage"));
    EXPECT_EQ(historyRows(100), 1);

    // Red where the stored version differs from the one edited, dark blue
    // beside it.
    const QAbstractItemModel& backupZones = backup->zonesPage().grid();
    EXPECT_EQ(cellColour(backupZones, 249, 1), editor::kMarkedRed);
    EXPECT_EQ(cellColour(backupZones, 248, 1), editor::kUnmarkedBlue);
    auto& patrol = *qobject_cast<editor::PatrolPage*>(backup->page(EditorPageId::Ronda));
    EXPECT_EQ(editor::controlColour(patrol.interval()), editor::kMarkedRed);
    EXPECT_EQ(editor::controlColour(patrol.duration()), editor::kUnmarkedBlue);
    const QAbstractItemModel& backupUsers = *backup->usersPage()->findChild<QTableView*>("users")->model();
    const int user7 = editor::UsersTableModel::kFirstUserRow;
    const int bypass = editor::UsersTableModel::FirstPermissionColumn + 2;
    EXPECT_EQ(cellColour(backupUsers, user7, bypass), editor::kMarkedRed);
    EXPECT_EQ(cellColour(backupUsers, user7, bypass - 1), editor::kUnmarkedBlue);

    // "Diferenças": the three edits in page order (page, setting, item, stored
    // value, edited value), and nothing else.
    app::DifferencesList& differences = part<app::DifferencesList>(*window, "backupDifferences");
    QTableWidget& list = differences.grid();
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column)
            cells << db::sourceText(list.item(row, column)->text());
        rows << cells.join(u'|');
    }
    EXPECT_EQ(rows, QStringList({QStringLiteral("Zonas|Partição|250|Nenhuma|Partição H"),
                                 QStringLiteral("Senhas|Bypass|7|N|Y"),
                                 QStringLiteral("Ronda|Intervalo da Ronda||10 minutos|300 minutos")}));

    // The list stands beside the marked pages, not under them: the pages keep
    // most of the width, the list shows its rows whole.
    QApplication::processEvents();
    QWidget& pages = part<QWidget>(*window, "backupEditorPane");
    const QRect pagesArea(pages.mapTo(window.get(), QPoint(0, 0)), pages.size());
    const QRect listArea(differences.mapTo(window.get(), QPoint(0, 0)), differences.size());
    EXPECT_GE(listArea.left(), pagesArea.right());
    EXPECT_EQ(listArea.top(), pagesArea.top());
    EXPECT_GT(pagesArea.width(), listArea.width());
    EXPECT_EQ(test_support::gridProblems(list).join(u'\n').toStdString(), "");

    action(*window, "restoreBackupAction").trigger();
    EXPECT_EQ(historyRows(68), 1);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(editor.configurationChanged());
    EXPECT_EQ(editor::page_edits::stampedImage(editor.workingCopy()),
              editor::page_edits::stampedImage(configuration));
    EXPECT_EQ(cellColour(backupZones, 249, 1), editor::kUnmarkedBlue);

    window->btnSelClienteClick();
    EXPECT_TRUE(waitFor([&] { return !onlineFrameOf(*window) || !onlineFrameOf(*window)->running(); }));
    window->close();
}

} // namespace
} // namespace vxp::shell
