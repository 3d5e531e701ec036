// The real main window says how a save, an upload and an export ended on its
// result line, and keeps it there while the operator looks around, until the
// next action.
#include "main_window_fixture.h"

#include "events/events_frame.h"
#include "shell/fleet_window.h"
#include "ui/result_line.h"

#include <QDir>
#include <QRegularExpression>

namespace vxp::shell {
namespace {

using namespace window_test;

class ResultLineWindowTest : public MainWindowTest {
  protected:
    // The shown result with its translated parts as source texts; empty
    // while the line is hidden.
    static QString shownResult(TFormMain& window) {
        const ui::ResultLine& line = part<ui::ResultLine>(window, "resultLine");
        return line.isHidden() ? QString() : db::sourceTexts(line.text());
    }

    // Looking at other pages is no action: the result stays.
    static void lookAround(TFormMain& window) {
        const QString before = shownResult(window);
        // Two page changes, then the event queue is drained, so that any reaction to them has run
        // before the result is compared.
        pagesOf(window).setCurrentWidget(pageOf(window, "namesPage"));
        pagesOf(window).setCurrentIndex(0); // "Edição"
        QApplication::processEvents();
        EXPECT_EQ(shownResult(window), before);
    }
};

TEST_F(ResultLineWindowTest, save_saysWhatWasStoredUntilTheClientIsClosed) {
    const int client = addPanelClient(9009, false);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    ASSERT_EQ(window->openClient(), client);
    // Opening a client is not a save, so the line starts out hidden.
    EXPECT_EQ(shownResult(*window), QString());
    editor::TFrameProgramacao& editor = *editorOf(*window);
    editor.pager().setCurrentWidget(&editor.zonesPage());
    editor::ZoneTableModel& zones = editor.zonesPage().grid();
    // An edit in the zone grid gives the save something to store as a new version.
    ASSERT_TRUE(zones.setData(zones.index(0, kTypeColumn),
                              zones.shownRow(1).type == editor::ZoneType::Timed ? 0 : 1, Qt::EditRole));

    action(*window, "saveAction").trigger();
    EXPECT_EQ(shownResult(*window), QStringLiteral("Configuração salva como nova versão"));
    lookAround(*window);

    // Closing the edition is the next action, and it hides the line.
    action(*window, "selectClientAction").trigger(); // "Fechar edição"
    EXPECT_EQ(shownResult(*window), QString());
}

TEST_F(ResultLineWindowTest, uploadAndEventExport_sayWhatWasDoneUntilTheNextAction) {
    PanelSimProcess sim(panelOptions());
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false);
    auto window = connectedWindow(client);
    ASSERT_TRUE(window->connected());

    editor::TFrameProgramacao& editor = *editorOf(*window);
    editor.pager().setCurrentWidget(&editor.zonesPage());
    window->prepareTransferMenu(TransferDirection::Upload);
    action(*window, "transferPageAction").trigger();
    // The upload's history row must appear once; if it does not, toldTexts shows what the window
    // told the operator.
    ASSERT_EQ(historyRows(64), 1) << toldTexts();
    // Byte and block counts depend on the panel's configuration, so only their being positive is
    // checked; the elapsed time accepts a comma or a dot, as in 1,2 s or 1.2 s.
    const QRegularExpressionMatch sent =
        QRegularExpression(
            QStringLiteral("^Configuração enviada: (\\d+) bytes, (\\d+) blocos, \\d+[,.]\\d s$"))
            .match(shownResult(*window));
    ASSERT_TRUE(sent.hasMatch()) << shownResult(*window).toStdString();
    EXPECT_GT(sent.captured(1).toInt(), 0);
    EXPECT_GT(sent.captured(2).toInt(), 0);
    const QString uploaded = shownResult(*window);
    lookAround(*window);

    window->btnEventosClick();
    // Only the page changed, so the upload's result must still be shown.
    EXPECT_EQ(shownResult(*window), uploaded) << "showing a page is no action";
    const QString file = QDir(folderPath()).filePath(QStringLiteral("Eventos.CSV"));
    // The chooser returns a file in the test folder, so no file dialog opens.
    findPart<events::TFrameEventos>(*window, "eventsFrame")
        ->setSaveFileChooser([&](QWidget*, const QString&, const QString&) { return file; });
    findPart<events::TFrameEventos>(*window, "eventsFrame")->exportCsvAction()->trigger();
    // The event page always lists the panel's 256 event records.
    EXPECT_EQ(shownResult(*window),
              QStringLiteral("Eventos exportados: 256 linhas em ") + QDir::toNativeSeparators(file));

    action(*window, "selectClientAction").trigger(); // "Fechar edição"
    EXPECT_EQ(shownResult(*window), QString());
    window->close();
}

TEST_F(ResultLineWindowTest, fleetExport_saysWhatWasWrittenUntilTheNextAction) {
    addPanelClient(9009, false);
    addPanelClient(9010, false);
    // The fleet window has its own result line, separate from the main window's, and finds it by
    // object name.
    FleetWindow fleet(data(), recordingBoxes());
    fleet.prepare();
    fleet.show();
    const auto shown = [&fleet] {
        // A missing line counts as hidden, so the checks below compare against an empty text.
        const auto* line = fleet.findChild<ui::ResultLine*>(QStringLiteral("resultLine"));
        return line == nullptr || line->isHidden() ? QString() : db::sourceTexts(line->text());
    };
    const QString file = QDir(folderPath()).filePath(QStringLiteral("Frota.CSV"));
    fleet.chooseExportFile = [&](QWidget*, const QString&, const QString&) { return file; };
    click(fleet, "export");
    EXPECT_EQ(shown(), QStringLiteral("Frota exportada: 2 linhas em ") + QDir::toNativeSeparators(file));
    // Draining the event queue leaves the text in place, because nothing hides the line by itself.
    QApplication::processEvents();
    EXPECT_FALSE(shown().isEmpty());

    // An empty file name stands for the operator cancelling; that still counts as the next action
    // and hides the previous result.
    fleet.chooseExportFile = [](QWidget*, const QString&, const QString&) { return QString(); };
    click(fleet, "export"); // the operator gives up the next export
    EXPECT_EQ(shown(), QString());
}

} // namespace
} // namespace vxp::shell
