// "Relatório" in the real main window: the open client's configuration under
// its lines, exported as HTML and recorded in the history.
#include "main_window_fixture.h"

#include "app/report/report_dialog.h"

namespace vxp::shell {
namespace {

using namespace window_test;

// History event code counted after the export: exactly one row is expected.
constexpr int kReportExported = 98;

TEST_F(MainWindowTest, theReportOfTheOpenClientIsExportedAndRecorded) {
    const int client = addPanelClient(9009, false);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    ASSERT_NE(editorOf(*window), nullptr);
    ASSERT_TRUE(action(*window, "reportAction").isEnabled());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("relatorio.html"));
    // The dialog is modal and blocks inside the trigger below, so what it should do is set up
    // first: the chooser returns the temporary path instead of asking, then the HTML is exported
    // and the dialog is closed.
    whenModal<app::ReportDialog>([&](app::ReportDialog& dialog) {
        dialog.setSavePathChooser([&](QWidget*) { return path; });
        dialog.exportHtml();
        dialog.reject();
    });

    action(*window, "reportAction").trigger();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Both texts come from the open client's configuration, which shows that the file holds the
    // report and not an empty page.
    EXPECT_TRUE(html.contains(QStringLiteral("Demonstração")));
    EXPECT_TRUE(html.contains(QStringLiteral("Zonas")));
    EXPECT_EQ(historyRows(kReportExported), 1);
    window->close();
}

} // namespace
} // namespace vxp::shell
