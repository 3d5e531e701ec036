// What `vxp diff` says of two stored versions of a configuration edited in the
// real main window: the operator downloads from a simulated panel, changes one
// check box of "Geral 1" and one cell of the zone grid and saves; the command
// line, run on the same database file once the window and the test have closed
// their connections, names exactly those two settings with their old and new
// values. Addresses and texts come from the panel's memory map and its pages.
#include "main_window_fixture.h"

#include "../editor/page_edits.h"

#include <QDir>

namespace vxp::shell {
namespace {

using namespace window_test;

constexpr catalog::FirmwareByte kFirmware = 0x50; // the fixture's clients and panels: firmware 80
constexpr int kResetLock = 677;                   // "Bloqueio de Reset", bit 0
constexpr int kTimedZones = 328;                  // zone map of type "Temporizada", zone 1 at bit 0

struct DiffRun {
    int exitCode = -1;
    QJsonArray changes;
};

QString shown(const QJsonValue& text) {
    return db::sourceText(text.toString());
}

class VersionDiffWindowTest : public MainWindowTest {
  protected:
    // vxp on the database file, in the test's program folder (its settings
    // name the database user).
    DiffRun diff(int client, int a, int b) {
        // The program's language file, as an installation has it, so that a
        // text reads the same at every lookup (the test's own lookups keep
        // the folder's file to the texts they met).
        const QString language = QDir(folderPath()).filePath(QStringLiteral("VXProgrammer.LNG"));
        QFile::remove(language);
        EXPECT_TRUE(QFile::copy(e2e::programPath("VXProgrammer.LNG"), language));
        EXPECT_TRUE(QFile::setPermissions(language, QFile::ReadOwner | QFile::WriteOwner));
        QProcess vxp;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VXP_HOME"), folderPath());
        vxp.setProcessEnvironment(environment);
        vxp.start(e2e::programPath("vxp"),
                  {"diff", "--db", databasePath(), "--client", QString::number(client), "--versions",
                   QString::number(a), QString::number(b), "--format", "json"});
        const bool finished = vxp.waitForFinished(120'000);
        EXPECT_TRUE(finished);
        if (!finished) vxp.kill();
        EXPECT_EQ(vxp.exitStatus(), QProcess::NormalExit);
        const QByteArray err = vxp.readAllStandardError();
        EXPECT_FALSE(err.contains("vxp: ")) << err.toStdString();
        return {vxp.exitCode(), QJsonDocument::fromJson(vxp.readAllStandardOutput())
                                    .object()
                                    .value(QStringLiteral("changes"))
                                    .toArray()};
    }

    QTemporaryDir dir_;
};

TEST_F(VersionDiffWindowTest, anEditSavedInTheWindow_isExactlyWhatDiffListsBetweenTheVersions) {
    // A configuration every page keeps as it loads it: saving changes nothing
    // but the edits.
    const QByteArray memory = editor::page_edits::validConfiguration(65, kFirmware).rebuildImage();
    const bool resetLocked = (static_cast<std::uint8_t>(memory[kResetLock]) & 0x01) != 0;
    const bool timed = (static_cast<std::uint8_t>(memory[kTimedZones]) & 0x01) != 0;
    QFile file(dir_.filePath(QStringLiteral("memory.bin")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(memory);
    file.close();
    auto sim = std::make_unique<PanelSimProcess>(panelOptions() + QStringList{"--memory", file.fileName()});
    ASSERT_NE(sim->port(), 0) << sim->startError().toStdString();
    const int client = addPanelClient(sim->port(), false);
    auto window = connectedWindow(client);
    ASSERT_TRUE(window->connected());
    window->prepareTransferMenu(TransferDirection::Download);
    action(*window, "transferAllAction").trigger();
    const int downloaded = newestVersion(client);
    ASSERT_GT(downloaded, 0) << toldTexts();

    editor::TFrameProgramacao& editor = *editorOf(*window);
    editor::page_edits::clickCaptioned(*editor.page(editor::EditorPageId::Geral1), "Bloqueio de Reset");
    editor::ZoneTableModel& zones = editor.zonesPage().grid();
    ASSERT_EQ(zones.shownRow(1).type == editor::ZoneType::Timed, timed);
    ASSERT_TRUE(zones.setData(zones.index(0, kTypeColumn), timed ? 0 : 1, Qt::EditRole));
    window->btnSalvarClick();
    const int saved = newestVersion(client);
    ASSERT_GT(saved, downloaded) << toldTexts();

    window->btnSelClienteClick();
    EXPECT_TRUE(waitFor([&] { return !onlineFrameOf(*window) || !onlineFrameOf(*window)->running(); }));
    window->close();
    window.reset();
    // The simulator was started while the database was open and holds its
    // lock too.
    sim->stop();
    data().disconnect();

    const DiffRun changed = diff(client, downloaded, saved);
    EXPECT_EQ(changed.exitCode, 1);
    ASSERT_EQ(changed.changes.size(), 2) << QJsonDocument(changed.changes).toJson().toStdString();
    const QJsonObject* box = nullptr;
    const QJsonObject* cell = nullptr;
    QJsonObject first = changed.changes[0].toObject();
    QJsonObject second = changed.changes[1].toObject();
    for (const QJsonObject* change : {&first, &second})
        (shown(change->value("page")) == QStringLiteral("Geral 1") ? box : cell) = change;
    ASSERT_NE(box, nullptr);
    ASSERT_NE(cell, nullptr);

    EXPECT_EQ(shown(box->value("setting")), QStringLiteral("Bloqueio de Reset"));
    EXPECT_TRUE(box->value("item").isNull());
    const QString yes = QStringLiteral("Sim");
    const QString no = QStringLiteral("Não");
    EXPECT_EQ(shown(box->value("old")), resetLocked ? yes : no);
    EXPECT_EQ(shown(box->value("new")), resetLocked ? no : yes);
    EXPECT_EQ(box->value("addresses").toArray(), QJsonArray{kResetLock});

    EXPECT_EQ(shown(cell->value("page")), QStringLiteral("Zonas"));
    EXPECT_EQ(shown(cell->value("setting")), QStringLiteral("Tipo"));
    EXPECT_EQ(cell->value("item").toString(), QStringLiteral("01"));
    EXPECT_EQ(shown(cell->value("old")), timed ? QStringLiteral("Temporizada") : QStringLiteral("Comum"));
    EXPECT_EQ(shown(cell->value("new")), timed ? QStringLiteral("Comum") : QStringLiteral("Temporizada"));
    EXPECT_TRUE(cell->value("addresses").toArray().contains(kTimedZones));

    for (int version : {downloaded, saved}) {
        const DiffRun same = diff(client, version, version);
        EXPECT_EQ(same.exitCode, 0) << version;
        EXPECT_TRUE(same.changes.isEmpty()) << version;
    }
}

} // namespace
} // namespace vxp::shell
