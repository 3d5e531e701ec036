// The large panel (model 37) through the real main window against the
// simulated panel: its zones, display modes, partition H, an expander PGM and
// a bypass of zone 250, each seen back from the panel.
#include "main_window_fixture.h"

#include "monitor/output_lamps.h"

#include <QRadioButton>
#include <QTest>

namespace vxp::shell {
namespace {

using namespace window_test;

QTableWidgetItem* zoneCell(QWidget& frame, int zone) {
    auto* grid = frame.findChild<QTableWidget*>(QStringLiteral("GridZonas"));
    return grid ? grid->item((zone - 1) / 10, (zone - 1) % 10) : nullptr;
}

QColor backgroundOf(QWidget& frame, int zone) {
    const QTableWidgetItem* cell = zoneCell(frame, zone);
    return cell ? cell->background().color() : QColor();
}

TEST_F(MainWindowTest, largePanelShowsItsZonesArmsHSwitchesAnExpanderPgmAndBypassesZone250) {
    QTemporaryDir folder;
    // Partitioned: bit 0 of 675, which the frame's partition read fetches.
    const auto [live, memory] = liveAndPartitionedMemory(folder, "open = 1, 128, 250\nviolated = 200\n");
    ASSERT_FALSE(live.isEmpty() || memory.isEmpty());
    PanelSimProcess sim({"--model", "37", "--firmware", "24", "--password", kPanelPassword, "--live", live,
                         "--memory", memory});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false, 37);
    ASSERT_TRUE(
        exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_VFIRMWARE = 24 WHERE ORX_CODIGO = ?"), {client}));
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(window->connected()) << toldTexts();
    monitor::OnlineFrame& frame = *onlineFrameOf(*window);

    ASSERT_TRUE(waitFor([&] { return backgroundOf(frame, 250) == QColor(Qt::black); }))
        << "zone 250 never shown open";
    EXPECT_EQ(backgroundOf(frame, 1), QColor(Qt::black));
    EXPECT_EQ(backgroundOf(frame, 128), QColor(Qt::black));
    EXPECT_EQ(backgroundOf(frame, 200), QColor(Qt::yellow));
    EXPECT_EQ(backgroundOf(frame, 2), QColor(Qt::white));
    frame.findChild<QRadioButton*>(QStringLiteral("rbZonas1"))->setChecked(true); // "Zonas abertas"
    EXPECT_EQ(backgroundOf(frame, 200), QColor(Qt::white));
    EXPECT_EQ(backgroundOf(frame, 250), QColor(Qt::black));
    EXPECT_EQ(backgroundOf(frame, 128), QColor(Qt::black));

    // The open zones are bypassed (the panel arms nothing while one is open), zone 250 among them.
    whenModal<QDialog>([](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grid"));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled(); }, kWaitMs));
        emit grid->cellClicked(0, 0);
        emit grid->cellClicked(12, 7);
        emit grid->cellClicked(24, 9);
        click(dialog, "ok");
    });
    frame.findChild<QPushButton*>(QStringLiteral("BtnAnulaZonas"))->click();
    ASSERT_TRUE(waitFor([&] { return historyRows(91) == 1; })) << toldTexts();

    auto* partitionH = frame.findChild<QCheckBox*>(QStringLiteral("cbParticaoH"));
    ASSERT_TRUE(waitFor([&] { return partitionH->isEnabled(); })) << "partition H never offered";
    partitionH->setChecked(true);
    frame.findChild<QPushButton*>(QStringLiteral("BtnAtivaDesativa"))->click();
    ASSERT_TRUE(waitFor([&] { return historyRows(84) == 1; })) << toldTexts();
    auto* lampH = frame.findChild<monitor::Lamp*>(QStringLiteral("lampParticaoH"));
    EXPECT_TRUE(waitFor([&] { return lampH->lit(); })) << "partition H never shown armed";

    auto* lamp5 = frame.findChild<monitor::Lamp*>(QStringLiteral("lampPgmMpx5"));
    ASSERT_FALSE(lamp5->lit());
    frame.findChild<QPushButton*>(QStringLiteral("btnPgmMpx5"))->click();
    EXPECT_TRUE(waitFor([&] { return lamp5->lit(); })) << "expander PGM 5 never lit";

    window->btnSelClienteClick(); // closes the client: the session hangs up, its frame goes
    ASSERT_TRUE(waitFor([&] { return onlineFrameOf(*window) == nullptr; }));
    QProcess status;
    status.start(e2e::programPath("vxp"), {"status", "--model", "37", "--firmware", "24", "--password",
                                           kPanelPassword, "--port", QString::number(sim.port())});
    // A sanitizer-built process that connects and reads a whole status cycle: slow on a loaded machine.
    ASSERT_TRUE(status.waitForFinished(3 * kWaitMs)) << status.readAllStandardError().toStdString();
    const QJsonObject panel = QJsonDocument::fromJson(status.readAllStandardOutput()).object();
    EXPECT_EQ(panel.value("armed").toArray(), QJsonArray({"H"}));
    EXPECT_EQ(panel.value("bypassed").toArray(), QJsonArray({1, 128, 250}));
    EXPECT_EQ(panel.value("expanderPgmOn").toArray(), QJsonArray({5}));
}

// The window can go while its session still runs (a test that failed half
// way, the end of the program): the session's end must not reach it then.
TEST_F(MainWindowTest, windowClosedWhileMonitoring_goesWithoutHearingTheSessionEnd) {
    PanelSimProcess sim({"--model", "37", "--firmware", "24", "--password", kPanelPassword});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false, 37);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(window->connected()) << toldTexts();
    ASSERT_NE(onlineFrameOf(*window), nullptr);
    window.reset();
}

} // namespace
} // namespace vxp::shell
