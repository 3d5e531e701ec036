// The large panel's frame (model 37) on an in-memory link: its replies in,
// what its four pages show out, and the requests its buttons queue.
#include "frame_fixture.h"

#include "monitor/orx600_online_frame.h"
#include "monitor/output_lamps.h"
#include "monitor/panel_online_frame.h"
#include "online/remote_commands.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <random>

namespace vxp::monitor {
namespace {

using online::payloadOf;

// Status reply, 80 payload bytes: model 37, firmware given, partition H
// armed, zones 1, 128 and 250 open, zone 200 violated, supply 0x0348, 09:30
// on 05/03/2024, expander PGM 3 on.
online::Bytes largeStatus(catalog::FirmwareByte firmware) {
    // Each pair is a byte offset and its value; offsets not named stay zero. The time and date sit
    // at 72 to 76 as 9, 30, 5, 3, 24, and the supply reading is split high byte first over 68 and
    // 69. This is used as a well-formed status reply after replies that should not change the
    // frame.
    return payloadOf(80, {{0, 37},
                          {1, firmware},
                          {2, 0x80},
                          {3, 0x01},
                          {33, 0x80},
                          {52, 0x80},
                          {65, 0x02},
                          {68, 0x03},
                          {69, 0x48},
                          {72, 9},
                          {73, 30},
                          {74, 5},
                          {75, 3},
                          {76, 24},
                          {77, 0x04}});
}

// Fixture for the model-37 frame, with helpers that read the zone grid, lamps, bus tab and trouble
// ticker by object name.
class LargeFrame : public FrameFixture {
  protected:
    // Firmware defaults to 0x18, the lowest that shows the bus page; manual bus scanning is
    // switched on before any test step runs.
    OnlineFrame& start(catalog::FirmwareByte firmware = 0x18, bool partitioned = false) {
        OnlineFrame& frame = begin(37, firmware, partitioned);
        frame.setManualBusScan(true);
        return frame;
    }
    // Zones run ten to a row from zone 1: zone 1 is row 0, column 0; zone 128 is row 12, column 7;
    // zone 250 is row 24, column 9.
    QTableWidgetItem& zoneCell(int zone) {
        auto& grid = widget<QTableWidget>("GridZonas");
        return *grid.item((zone - 1) / 10, (zone - 1) % 10);
    }
    bool lit(const char* lamp) { return widget<Lamp>(lamp).lit(); }
    // The bus tab's page is the grid's grandparent; the tab counts as shown only when it is both
    // visible and enabled.
    bool busTabShown() {
        auto& pages = widget<QTabWidget>("pages");
        const int tab =
            pages.indexOf(widget<QTableWidget>("gridDispositivos").parentWidget()->parentWidget());
        return pages.isTabVisible(tab) && pages.isTabEnabled(tab);
    }
    // Assumes that frame_ is a PanelOnlineFrame; the cast is unchecked.
    QStringList troubles() { return static_cast<PanelOnlineFrame&>(*frame_).ticker().troubles(); }
    // Within a cycle each reply sends the next request at once: the panel's
    // answers to the rest of the first cycle (function status, troubles,
    // status, bus devices) end it, so that a command leaves on the next turn.
    void idle() {
        farEnd_->answerAll();
        // Cleared so that later request checks see only what the test's own clicks send.
        link_->sent.clear();
    }
};

// Checks the four tab captions in order, the zone grid's shape and cell labels, the button
// captions, and the device grid's fixed labels before any reply arrives.
TEST_F(LargeFrame, pages_areTheFourOfTheLargePanelInOrder) {
    start();
    auto& pages = widget<QTabWidget>("pages");
    QStringList captions;
    for (int tab = 0; tab < pages.count(); ++tab)
        captions << db::sourceTexts(pages.tabText(tab));
    EXPECT_EQ(captions,
              QStringList({"Zonas/Problemas/Calendário", "PGM / Status", "Barramento", "Firmware"}));
    auto& grid = widget<QTableWidget>("GridZonas");
    EXPECT_EQ(grid.columnCount(), 10);
    EXPECT_EQ(grid.rowCount(), 25);
    // Zones below 100 are zero-padded to two digits; zone 250 shows as is.
    EXPECT_EQ(zoneCell(1).text(), QStringLiteral("01"));
    EXPECT_EQ(zoneCell(250).text(), QStringLiteral("250"));
    EXPECT_EQ(db::sourceTexts(widget<QPushButton>("btnPgmMpx1").text()), QStringLiteral("PGM1 do MPX1"));
    // Sixteen expander buttons, four per MPX: button 16 is PGM 4 of MPX 4.
    EXPECT_EQ(db::sourceTexts(widget<QPushButton>("btnPgmMpx16").text()), QStringLiteral("PGM4 do MPX4"));
    EXPECT_EQ(db::sourceTexts(widget<QPushButton>("btnPgmSf15").text()), QStringLiteral("PGM SF 15"));
    EXPECT_EQ(db::sourceTexts(widget<QPushButton>("BtnAtivaDesativa").text()),
              QStringLiteral("Alterar estado"));
    // No status has arrived yet, so the panel's own output and siren buttons start disabled.
    EXPECT_FALSE(widget<QPushButton>("btnPgmCentral").isEnabled());
    EXPECT_FALSE(widget<QPushButton>("BtnDesligaSirene").isEnabled());
    auto& devices = widget<QTableWidget>("gridDispositivos");
    EXPECT_EQ(devices.columnCount(), 8);
    EXPECT_EQ(devices.rowCount(), 12);
    // Row r holds the device numbered r + 1: row 3 is KPV 4 and row 11 is ZNX 12.
    EXPECT_EQ(devices.item(3, 0)->text(), QStringLiteral("KPV 4"));
    EXPECT_EQ(db::sourceTexts(devices.item(0, 2)->text()), QStringLiteral("QRV da CPU"));
    EXPECT_EQ(devices.item(8, 2)->text(), QStringLiteral("QRV 8"));
    EXPECT_EQ(devices.item(3, 4)->text(), QStringLiteral("MPX 4"));
    EXPECT_EQ(devices.item(11, 6)->text(), QStringLiteral("ZNX 12"));
}

// The first page's groups, each captioned with one blank on either side and
// holding its controls; the readings and the new date carry their captions.
TEST_F(LargeFrame, firstPage_groupsItsControlsUnderTheirCaptions) {
    start();
    const QWidget* firstPage = widget<QTabWidget>("pages").widget(0);
    // Finds the one group whose title, in source text, is the caption with one blank on each side;
    // a second match is reported as a failure.
    const auto group = [&](const QString& caption) -> const QGroupBox* {
        const QGroupBox* found = nullptr;
        for (const QGroupBox* box : frame_->findChildren<QGroupBox*>())
            if (db::sourceTexts(box->title()) == u' ' + caption + u' ') {
                EXPECT_EQ(found, nullptr) << "two groups " << caption.toStdString();
                found = box;
            }
        return found;
    };
    const std::pair<const char*, QStringList> groups[] = {
        {"Modo de exibição", {"rbZonas0", "rbZonas1", "rbZonas2", "BtnLimpaDisparos"}},
        {"Problemas", {"GridTrouble"}},
        {"Ajuste de Horário / Data", {"edtHorarioPainel", "edtDataPainel", "edtDiaSemana"}},
        {"Novo horário e data",
         {"chkCalendarioComputador", "timeNova", "dateNova", "weekdayNova", "BtnEnviarCalendario"}},
        {"Alimentação", {"edtTensaoFonte", "edtTensaoBateria"}},
        {"Firmware", {"edtModelo", "edtVersao"}},
    };
    for (const auto& [caption, names] : groups) {
        SCOPED_TRACE(caption);
        const QGroupBox* box = group(QString::fromUtf8(caption));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(firstPage->isAncestorOf(box));
        for (const QString& name : names)
            EXPECT_NE(box->findChild<QWidget*>(name), nullptr) << name.toStdString();
    }
    // The new date group sits inside the clock group, not beside it.
    EXPECT_TRUE(group(QStringLiteral("Ajuste de Horário / Data"))
                    ->isAncestorOf(group(QStringLiteral("Novo horário e data"))));
    for (const char* name : {"GridZonas", "BtnAnulaZonas"})
        EXPECT_TRUE(firstPage->isAncestorOf(&widget<QWidget>(name))) << name;

    const std::pair<const char*, const char*> captioned[] = {
        {"edtHorarioPainel", "Horário do painel"},
        {"edtDataPainel", "Data do painel"},
        {"edtDiaSemana", "Dia da semana"},
        {"timeNova", "Horário"},
        {"dateNova", "Data"},
        {"weekdayNova", "Dia da semana"},
        {"edtTensaoFonte", "Tensão da Fonte"},
        {"edtTensaoBateria", "Tensão da Bateria"},
        {"edtModelo", "Modelo"},
        {"edtVersao", "Versão"},
    };
    // Each reading's caption must be the QFormLayout label of that field, and the field must be
    // visible within the first page.
    for (const auto& [name, caption] : captioned) {
        QWidget& field = widget<QWidget>(name);
        const auto* form = qobject_cast<QFormLayout*>(field.parentWidget()->layout());
        ASSERT_NE(form, nullptr) << name;
        const auto* label = qobject_cast<QLabel*>(form->labelForField(&field));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(db::sourceTexts(label->text()), QString::fromUtf8(caption)) << name;
        EXPECT_TRUE(field.isVisibleTo(firstPage)) << name;
    }
}

// Sets the simulated panel's state, polls one status and checks every reading shown, then checks
// how the two radio buttons filter the zone grid.
TEST_F(LargeFrame, statusReply_showsZonesPartitionsOutputsAndReadings) {
    start();
    sim::LiveState& live = farEnd_->live();
    live.armedPartitions = 0x80; // H
    for (const int zone : {1, 128, 250})
        live.openZones.set(zone - 1);
    live.violatedZones.set(200 - 1);
    live.supplyRaw = 0x348;
    live.expanderPgm = 0x04; // PGM 3
    farEnd_->setPanelTime(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    pollStatus();
    // In the default view, open zones are black, violated zones yellow and untouched zones white.
    EXPECT_EQ(zoneCell(1).background().color(), QColor(Qt::black));
    EXPECT_EQ(zoneCell(128).background().color(), QColor(Qt::black));
    EXPECT_EQ(zoneCell(250).background().color(), QColor(Qt::black));
    EXPECT_EQ(zoneCell(200).background().color(), QColor(Qt::yellow));
    EXPECT_EQ(zoneCell(2).background().color(), QColor(Qt::white));
    EXPECT_TRUE(lit("lampParticaoH"));
    EXPECT_FALSE(lit("lampParticaoA"));
    EXPECT_TRUE(lit("lampPgmMpx3"));
    EXPECT_FALSE(lit("lampPgmMpx4"));
    EXPECT_EQ(widget<QLineEdit>("edtModelo").text(), QStringLiteral("ORX 600"));
    EXPECT_EQ(widget<QLineEdit>("edtVersao").text(), QStringLiteral("1.80"));
    EXPECT_EQ(widget<QLineEdit>("edtTensaoFonte").text(), QStringLiteral("13.79 V"));
    EXPECT_EQ(widget<QLineEdit>("edtHorarioPainel").text(), QStringLiteral("09:30"));
    EXPECT_EQ(widget<QLineEdit>("edtDataPainel").text(), QStringLiteral("05/03/2024"));
    EXPECT_FALSE(widget<QLineEdit>("edtDiaSemana").text().isEmpty());

    // "Zonas abertas" shows the open zones only; "Zonas violadas" the violated ones, black on yellow.
    widget<QRadioButton>("rbZonas1").setChecked(true);
    // With rbZonas1, zone 200 is only violated, so it turns white, while the open zone 250 stays
    // black.
    EXPECT_EQ(zoneCell(250).background().color(), QColor(Qt::black));
    EXPECT_EQ(zoneCell(200).background().color(), QColor(Qt::white));
    widget<QRadioButton>("rbZonas2").setChecked(true);
    // With rbZonas2, the open zone 250 turns white and zone 200 stays yellow with black text.
    EXPECT_EQ(zoneCell(250).background().color(), QColor(Qt::white));
    EXPECT_EQ(zoneCell(200).background().color(), QColor(Qt::yellow));
    EXPECT_EQ(zoneCell(200).foreground().color(), QColor(Qt::black));
}

TEST_F(LargeFrame, troubleReply_listsTheFixedTextsAndZones) {
    start();
    sim::LiveState& live = farEnd_->live();
    // Flag 6 has no text on the large panel, so only flags 26 and 48 add lines, followed by one
    // line for each zone trouble.
    for (const std::size_t flag : {6, 26, 48})
        live.troubles.set(flag);
    live.lowBatteryZones.set(65 - 1);
    live.shortedZones.set(224 - 1);
    pollStatus(0x14);
    QStringList shown;
    for (const QString& text : troubles())
        shown << db::sourceTexts(text);
    EXPECT_EQ(shown, QStringList({"Problema receptor 5", "Corte do fio da sirene",
                                  "Bateria baixa em sensor da zona 65", "Curto-circuito na zona 224"}));
}

// The partition read sets the switch (bit 0 of 675); the large-panel
// configuration gives the bytes of each partition from 2048 on. Before it
// does, a partitioned panel offers all eight partitions.
TEST_F(LargeFrame, partitionControls_followTheSwitchAndThePartitionBytes) {
    // Before any partition read, the arm boxes are hidden and the lamps carry the partition
    // captions.
    start();
    link::PartitionTarget& partitions = static_cast<TFrameOnlineORX600&>(*frame_).partitionTarget();
    EXPECT_TRUE(widget<QCheckBox>("cbParticaoA").isHidden());
    EXPECT_EQ(db::sourceTexts(widget<Lamp>("lampParticaoA").text()), QStringLiteral("Partição A"));
    partitions.setPartitionSwitchBit0(true);
    // With the switch on and no partition bytes read, all eight boxes are enabled, as shown here
    // by A and G.
    frame_->atualizaParticionamento(0);
    EXPECT_TRUE(widget<QCheckBox>("cbParticaoA").isEnabled());
    EXPECT_TRUE(widget<QCheckBox>("cbParticaoG").isEnabled());

    const std::uint8_t used[] = {1};
    // Partition H is the eighth, with 32 bytes per partition: its first byte is at 2048 + 32 * 7 =
    // 2272.
    partitions.replaceBytes(2048 + 32 * 7, used); // only partition H is in use
    frame_->atualizaParticionamento(1);
    for (const char letter : {'A', 'G'}) {
        const QString name = QStringLiteral("cbParticao") + QChar(letter);
        EXPECT_FALSE(widget<QCheckBox>(name.toLatin1().constData()).isEnabled()) << letter;
    }
    auto& h = widget<QCheckBox>("cbParticaoH");
    EXPECT_TRUE(h.isEnabled());
    EXPECT_FALSE(h.isHidden());
    EXPECT_EQ(db::sourceTexts(h.text()), QStringLiteral("Partição H"));
    // With the box shown, the lamp's caption is cleared, so the name appears only once.
    EXPECT_TRUE(widget<Lamp>("lampParticaoH").text().isEmpty());

    h.setChecked(true);
    farEnd_->live().armedPartitions = 0x80; // H
    // Answers the rest of the first cycle, so the arm request leaves on the next turn and is the
    // one seen below.
    idle();
    click("BtnAtivaDesativa");
    EXPECT_EQ(nextRequest(), link::remoteArm(0x80));
    farEnd_->answerNext();
    EXPECT_TRUE(widget<QPushButton>("BtnAtivaDesativa").isEnabled());
    EXPECT_EQ(lastHistoryRow(), (QVariantList{84, 0, kClient, 1})); // A-D disarmed: an arming

    // Switching partitioning off hides and disables the box and puts the caption back on the lamp.
    partitions.setPartitionSwitchBit0(false);
    frame_->atualizaParticionamento(0);
    EXPECT_TRUE(h.isHidden());
    EXPECT_FALSE(h.isEnabled());
    EXPECT_EQ(db::sourceTexts(widget<Lamp>("lampParticaoH").text()), QStringLiteral("Partição H"));
}

// Each output button queues its own request and stays disabled once clicked; expander buttons wait
// for their own reply, 30, and not for any other.
TEST_F(LargeFrame, outputButtons_queueTheirSwitchAndWaitForItsReply) {
    const struct {
        const char* button;
        QByteArray request;
    } cases[] = {
        {"btnPgmCentral", link::statusFunction(96)},   {"btnPgmMpx3", link::activatePgm(37, 3, 0)},
        {"btnPgmMpx16", link::activatePgm(37, 16, 0)}, {"btnPgmSf1", link::activatePgm(37, 17, 0)},
        {"btnPgmSf15", link::activatePgm(37, 31, 0)},  {"BtnDesligaSirene", link::statusFunction(64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A new start per case, so no button is still disabled from the previous click.
        start();
        // The siren on and the panel's own output set make the status enable the siren and central
        // buttons, as the lamp checks confirm.
        farEnd_->live().siren = true;
        farEnd_->live().pgm.set(1); // the panel's own output
        idle();
        EXPECT_TRUE(lit("lampSirene"));
        EXPECT_TRUE(lit("lampPgmCentral"));
        auto& button = widget<QPushButton>(c.button);
        ASSERT_TRUE(button.isEnabled());
        button.click();
        EXPECT_FALSE(button.isEnabled());
        EXPECT_EQ(nextRequest(), c.request);
    }
    // An expander button stays disabled through every other reply until its reply 30.
    start();
    idle();
    click("btnPgmMpx3");
    nextRequest();
    // After its own reply, the MPX button is enabled again.
    farEnd_->answerNext();
    EXPECT_TRUE(widget<QPushButton>("btnPgmMpx3").isEnabled());
    click("btnPgmSf2");
    // A status reply and a reply 25 arrive, but neither is the expander reply, so SF2 stays
    // disabled.
    reply(23, largeStatus(0x18));
    reply(25, {0x00});
    EXPECT_FALSE(widget<QPushButton>("btnPgmSf2").isEnabled());
}

TEST_F(LargeFrame, busPage_fromFirmware180AndItsDevices) {
    // Firmware 0x17 is below the bus page's firmware, so the tab stays hidden even after a status.
    start(0x17);
    EXPECT_FALSE(busTabShown());
    pollStatus();
    EXPECT_FALSE(busTabShown());
    // Once the panel reports firmware 0x18, the next status brings the tab up.
    farEnd_->reconfigure([](sim::PanelConfig& panel) { panel.identity.firmware = 0x18; });
    // Only the receiver on the panel's board on the bus.
    farEnd_->live().busDevices = 0;
    farEnd_->live().cpuReceiver = true;
    pollStatus();
    EXPECT_TRUE(busTabShown());
    idle();
    EXPECT_TRUE(widget<QPushButton>("btnVarredura").isEnabled());

    pollStatus(0x23);
    auto& devices = widget<QTableWidget>("gridDispositivos");
    // The receiver on the panel's board is shown as an icon with no text; absent devices show
    // "--".
    EXPECT_FALSE(devices.item(0, 3)->icon().isNull()); // "QRV da CPU"
    EXPECT_TRUE(devices.item(0, 3)->text().isEmpty());
    for (const auto& [row, column] : {std::pair{0, 1}, {1, 3}, {0, 5}, {11, 7}})
        EXPECT_EQ(devices.item(row, column)->text(), QStringLiteral("--")) << row << "," << column;

    // The scan button stays disabled from its request until the scan reply.
    click("btnVarredura");
    EXPECT_FALSE(widget<QPushButton>("btnVarredura").isEnabled());
    EXPECT_EQ(nextRequest(), link::busScan());
    farEnd_->answerNext();
    EXPECT_TRUE(widget<QPushButton>("btnVarredura").isEnabled());
}

// The "Firmware" page's group is captioned like the first page's groups.
TEST_F(LargeFrame, firmwarePage_groupsItsControlsUnderTheFramedCaption) {
    start();
    const QWidget* firmwarePage = widget<QTabWidget>("pages").widget(3);
    const auto* group =
        qobject_cast<const QGroupBox*>(widget<QPushButton>("btnDownloadFirmware").parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(db::sourceTexts(group->title()), QStringLiteral(" Download de firmware via Cloud "));
    EXPECT_TRUE(firmwarePage->isAncestorOf(group));
    EXPECT_TRUE(group->isAncestorOf(&widget<QProgressBar>("pbProgresso")));
}

TEST_F(LargeFrame, firmwarePage_pollsTheDownloadWhileShown) {
    OnlineFrame& frame = start();
    // Showing the firmware page starts the download polling; the cycle's request still pending is
    // answered first, so the next request seen is the download.
    widget<QTabWidget>("pages").setCurrentIndex(3);
    farEnd_->answerNext(); // the cycle's request awaited when the page came up
    sim::LiveState& live = farEnd_->live();
    live.downloadStep = 60;
    click("btnDownloadFirmware");
    EXPECT_EQ(nextRequest(), link::firmwareDownload());
    farEnd_->answerNext();
    // Each percent reply updates the progress bar and queues another percent request while the
    // page stays shown.
    EXPECT_EQ(nextRequest(), link::firmwareDownloadPercent());
    farEnd_->answerNext();
    EXPECT_EQ(widget<QProgressBar>("pbProgresso").value(), 60);
    EXPECT_EQ(nextRequest(), link::firmwareDownloadPercent());
    farEnd_->answerNext();
    // After the second percent reply the frame reports that it is no longer running.
    EXPECT_FALSE(frame.running());
}

// Whatever bytes come back under whatever code, the frame stays up and the
// next good status (with a bypass reply that clears the storm's bypasses) is
// shown whole.
TEST_F(LargeFrame, anyReplyBytes_leaveTheFrameConsistent) {
    start();
    // A fixed seed keeps the random payloads the same on every run.
    std::mt19937 random(37);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::uint8_t codes[] = {20, 22, 23, 24, 25, 27, 28, 29, 30, 34, 35, 36, 61, 99};
    // 14 codes times 9 lengths, each sent as random bytes and then as all 0xFF: 252 replies in
    // all, from empty up to 254 bytes.
    for (const std::uint8_t code : codes) {
        for (const std::size_t length : {0, 1, 3, 40, 79, 80, 117, 200, 254}) {
            online::Bytes payload(length);
            for (auto& b : payload)
                b = static_cast<std::uint8_t>(byte(random));
            reply(code, payload);
            reply(code, online::Bytes(length, 0xFF));
        }
    }
    ASSERT_TRUE(frame_->running());
    // Chooses the view that shows every zone before the good replies arrive.
    widget<QRadioButton>("rbZonas0").setChecked(true);
    // 32 zero bytes under code 29 clear any bypasses the random replies set, so the status below
    // is shown as sent.
    reply(29, online::Bytes(32, 0));
    reply(23, largeStatus(0x18));
    // Zone 250 is open in largeStatus and zone 249 is not.
    EXPECT_EQ(zoneCell(250).background().color(), QColor(Qt::black));
    EXPECT_EQ(zoneCell(249).background().color(), QColor(Qt::white));
    EXPECT_TRUE(lit("lampParticaoH"));
    EXPECT_FALSE(lit("lampParticaoA"));
}

} // namespace
} // namespace vxp::monitor
