// The pages beside the configuration in the real main window, over a real
// session with a simulated panel: names, wireless devices and the event log
// are downloaded through the connection dialog, an older configuration is
// opened beside the current one and restored; the pages follow the client.
#include "main_window_fixture.h"

#include "app/report/differences_list.h"
#include "devices/devices_frame.h"
#include "events/events_frame.h"
#include "names/names_frame.h"

#include <QComboBox>

namespace vxp::shell {
namespace {

using namespace window_test;

// A panel memory with a zone name, one event and some wireless devices.
QByteArray panelMemory() {
    QByteArray memory(8192, '\0');
    memory.replace(2048, 4, "Sala"); // zone 1's name
    memory[1021] = 1;                // the next record the panel writes
    const char event[] = "\x80\x00\x03\x00\x1E\xAB\x1A\x62";
    memory.replace(6144, 8, QByteArray(event, 8)); // record 0
    memory.replace(5376, 3, "\x11\x22\x33");       // wireless registrations
    return memory;
}

class DataPagesTest : public MainWindowTest {
  protected:
    std::unique_ptr<PanelSimProcess> startPanel() {
        QFile file(dir_.filePath(QStringLiteral("memory.bin")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(panelMemory());
        file.close();
        return std::make_unique<PanelSimProcess>(panelOptions() + QStringList{"--memory", file.fileName()});
    }

    bool tabShown(TFormMain& window, const char* page) {
        return pagesOf(window).isTabVisible(pagesOf(window).indexOf(pageOf(window, page)));
    }

    QTemporaryDir dir_;
};

TEST_F(DataPagesTest, namesDevicesAndEventsComeFromThePanelThroughTheSession) {
    auto sim = startPanel();
    ASSERT_NE(sim->port(), 0) << sim->startError().toStdString();
    const int client = addPanelClient(sim->port(), false);
    auto window = connectedWindow(client);
    ASSERT_TRUE(window->connected());
    EXPECT_TRUE(tabShown(*window, "namesPage"));
    EXPECT_TRUE(tabShown(*window, "devicesPage"));
    EXPECT_FALSE(tabShown(*window, "eventsPage"));

    names::TFrameMensagens& names = *findPart<names::TFrameMensagens>(*window, "namesFrame");
    ASSERT_TRUE(names.downloadButton().isEnabled());
    names.downloadButton().click();
    EXPECT_EQ(historyRows(73), 1) << toldTexts();
    EXPECT_EQ(names.grid(names::NameList::Zones).item(0, 1)->text(), QStringLiteral("Sala"));
    EXPECT_TRUE(names.namesChanged());
    pagesOf(*window).setCurrentWidget(pageOf(*window, "namesPage"));
    window->btnSalvarClick();
    EXPECT_EQ(historyRows(70), 1);
    EXPECT_FALSE(names.namesChanged());

    findPart<devices::TFrameDispRF>(*window, "devicesFrame")->downloadButton()->click();
    EXPECT_EQ(historyRows(92), 1) << toldTexts();
    const QByteArray stored =
        scalar(QStringLiteral("SELECT DRF_BINDADOS FROM DISPRFORX WHERE ORXCLIENTE_ORXCODIGO = ?"), {client})
            .toByteArray();
    EXPECT_TRUE(stored.startsWith("\x11\x22\x33"));

    // Zone 1 renamed and sent back; the stored devices sent back too.
    names.grid(names::NameList::Zones).item(0, 1)->setText(QStringLiteral("Cozinha"));
    names.uploadButton().click();
    EXPECT_EQ(historyRows(74), 1) << toldTexts();
    findPart<devices::TFrameDispRF>(*window, "devicesFrame")->uploadButton()->click();
    EXPECT_EQ(historyRows(93), 1) << toldTexts();

    action(*window, "eventsAction").trigger();
    ASSERT_TRUE(tabShown(*window, "eventsPage"));
    EXPECT_EQ(pagesOf(*window).currentWidget(), pageOf(*window, "eventsPage"));
    events::TFrameEventos& events = *findPart<events::TFrameEventos>(*window, "eventsFrame");
    ASSERT_TRUE(events.downloadButton()->isEnabled());
    events.downloadButton()->click();
    EXPECT_EQ(historyRows(72), 1) << toldTexts();
    EXPECT_EQ(events.downloads()->count(), 2);
    EXPECT_EQ(events.downloads()->currentIndex(), 1);

    // The session ends: the pages' transfers wait for the next one.
    window->btnConectarClick();
    ASSERT_TRUE(waitFor([&] { return !window->connected(); }));
    EXPECT_FALSE(names.downloadButton().isEnabled());
    EXPECT_FALSE(events.downloadButton()->isEnabled());

    window->btnSelClienteClick();
    for (const char* page : {"namesPage", "devicesPage", "eventsPage"})
        EXPECT_FALSE(tabShown(*window, page)) << page;
    window->close();
    const e2e::SimReport report = sim->stop();
    const auto covers = [&](const char* key, std::uint32_t address) {
        const auto ranges = e2e::rangesOf(report.counters, key);
        return std::any_of(ranges.begin(), ranges.end(),
                           [&](const AddressRange& r) { return r.first <= address && address <= r.last; });
    };
    for (std::uint32_t address : {2048u, 5376u, 6144u, 1021u})
        EXPECT_TRUE(covers("read", address)) << address;
    for (std::uint32_t address : {2048u, 5376u})
        EXPECT_TRUE(covers("written", address)) << address;
    EXPECT_EQ(report.memory.mid(2048, 8), QByteArray("Cozinha") + '\0');
    EXPECT_TRUE(report.memory.mid(5376).startsWith("\x11\x22\x33"));
}

TEST_F(DataPagesTest, anOlderConfigurationOpensBesideTheCurrentOneAndIsRestored) {
    auto sim = startPanel();
    ASSERT_NE(sim->port(), 0) << sim->startError().toStdString();
    const int client = addPanelClient(sim->port(), false);
    auto window = connectedWindow(client);
    ASSERT_TRUE(window->connected());
    window->prepareTransferMenu(TransferDirection::Download);
    action(*window, "transferAllAction").trigger();
    const int downloaded = newestVersion(client);

    // Zone 1 changes and is saved (a supervisor has no password page to
    // check): the download becomes a backup.
    ASSERT_EQ(editorOf(*window)->passwordsPage(), nullptr);
    editor::ZoneTableModel& zones = editorOf(*window)->zonesPage().grid();
    const bool timed = zones.shownRow(1).type == editor::ZoneType::Timed;
    ASSERT_TRUE(zones.setData(zones.index(0, kTypeColumn), timed ? 0 : 1, Qt::EditRole));
    window->btnSalvarClick();
    ASSERT_GT(newestVersion(client), downloaded);

    backupToChoose_ =
        app::ChosenBackup{downloaded, QStringLiteral("13/12/2026 10:00:00"), db::BackupKind::Configuration};
    ASSERT_TRUE(action(*window, "backupAction").isEnabled());
    action(*window, "backupAction").trigger();
    ASSERT_NE(findPart<editor::TFrameProgramacao>(*window, "backupEditor"), nullptr);
    EXPECT_TRUE(tabShown(*window, "backupConfigurationPage"));
    EXPECT_EQ(pagesOf(*window).currentWidget(), pageOf(*window, "backupConfigurationPage"));
    EXPECT_TRUE(findPart<editor::TFrameProgramacao>(*window, "backupEditor")->isReadOnly());
    EXPECT_TRUE(action(*window, "restoreBackupAction").isVisible());
    const QString caption =
        pagesOf(*window).tabText(pagesOf(*window).indexOf(pageOf(*window, "backupConfigurationPage")));
    EXPECT_EQ(db::sourceText(caption.section(u' ', 0, 0)), QStringLiteral("Programação"));
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" 13/12/2026 10:00:00")));
    // "Diferenças" names the edit of zone 1 (beside the bytes the download
    // left at zero and the saved version holds); its double click shows the
    // zone grid.
    app::DifferencesList* differences = findPart<app::DifferencesList>(*window, "backupDifferences");
    ASSERT_NE(differences, nullptr);
    QTableWidget& list = differences->grid();
    const auto cell = [&](int row, int column) { return db::sourceText(list.item(row, column)->text()); };
    int zoneRow = -1;
    for (int row = 0; row < list.rowCount(); ++row) {
        // A text the language file lacks is marked at its first look-up only:
        // never a row whose two values read alike.
        EXPECT_NE(cell(row, 3), cell(row, 4)) << cell(row, 0).toStdString() << cell(row, 1).toStdString();
        if (QStringList({cell(row, 0), cell(row, 1), cell(row, 2)}) == QStringList({"Zonas", "Tipo", "01"}))
            zoneRow = row;
    }
    ASSERT_GE(zoneRow, 0);
    QTabWidget& pager = findPart<editor::TFrameProgramacao>(*window, "backupEditor")->pager();
    pager.setCurrentIndex(0);
    emit list.cellDoubleClicked(zoneRow, 0);
    EXPECT_EQ(db::sourceText(pager.tabText(pager.currentIndex())), QStringLiteral("Zonas"));
    EXPECT_EQ(historyRows(100), 1);

    action(*window, "restoreBackupAction").trigger();
    EXPECT_EQ(historyRows(68), 1);
    EXPECT_EQ(list.rowCount(), 0); // the restored version is what is edited
    EXPECT_TRUE(editorOf(*window)->configurationChanged());
    EXPECT_EQ(zones.shownRow(1).type == editor::ZoneType::Timed, timed); // the download's zone 1 again

    window->btnSelClienteClick();
    EXPECT_FALSE(tabShown(*window, "backupConfigurationPage"));
    EXPECT_FALSE(action(*window, "restoreBackupAction").isVisible());
    // Nothing of the closed client stays once its session has hung up.
    EXPECT_TRUE(waitFor([&] { return onlineFrameOf(*window) == nullptr; }));
    for (const char* name :
         {"editor", "backupEditor", "backupDifferences", "namesFrame", "devicesFrame", "eventsFrame"})
        EXPECT_EQ(findPart<QWidget>(*window, name), nullptr) << name;
    window->close();
}

} // namespace
} // namespace vxp::shell
