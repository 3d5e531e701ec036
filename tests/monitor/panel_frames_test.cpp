/*
 * Drives the online monitoring frame against a simulated panel and checks what its widgets show
 * and what requests it queues. Each test calls begin with a model and a firmware byte, then shapes
 * the simulator's live state or configuration through farEnd_ before polling status or clicking a
 * button. Requests are read back with nextRequest and answered with answerNext, so a button that
 * disables on click can be checked again after its answer. Messages shown to the user collect in
 * told_, and HISTORICO rows and log files are read back to check what was recorded.
 */
#include "frame_fixture.h"

#include "online/remote_commands.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>

#include "monitor/output_lamps.h"

namespace vxp::monitor {
namespace {

using online::payloadOf;

class PanelFrames : public FrameFixture {
  protected:
    // Zones are numbered from 1 and fill the grid row by row, so with 10 columns zone 12 would sit
    // at row 1, column 1.
    QTableWidgetItem& zoneCell(int zone) {
        auto& grid = widget<QTableWidget>("GridZonas");
        return *grid.item((zone - 1) / grid.columnCount(), (zone - 1) % grid.columnCount());
    }
    bool lit(const char* lamp) { return widget<Lamp>(lamp).lit(); }
    QString text(const char* edit) { return widget<QLineEdit>(edit).text(); }
};

// First generation: 25 payload bytes; Novo: 36.
online::Bytes statusOf(catalog::ModelCode model, catalog::FirmwareByte firmware) {
    // Fills a status payload from pairs of byte index and value. In model 65's longer layout the
    // supply pair and the clock sit four bytes later than in the shorter one: 20-21 and 24-28
    // against 16-17 and 20-24.
    if (model == 65)
        return payloadOf(36, {{0, 65},
                              {1, firmware},
                              {2, 0x04},
                              {3, 0x01},
                              {18, 0x80},
                              {20, 0x03},
                              {21, 0x48},
                              {24, 10},
                              {25, 5},
                              {26, 5},
                              {27, 3},
                              {28, 24},
                              {29, 0x01}});
    // Every other model uses the shorter layout, where bytes 20 to 24 hold hour 10, minute 5, day
    // 5, month 3 and year 24, which the clock test reads back as 10:05 before its cases overwrite
    // it.
    return payloadOf(25, {{0, model},
                          {1, firmware},
                          {2, 0x01},
                          {3, 0x01},
                          {4, 0x02},
                          {16, 0x03},
                          {17, 0x48},
                          {20, 10},
                          {21, 5},
                          {22, 5},
                          {23, 3},
                          {24, 24}});
}

TEST_F(PanelFrames, statusReply_showsPartitionsZonesAndReadings) {
    struct Case {
        catalog::ModelCode model;
        const char* litLamp;
        const char* darkLamp;
        int openZone;
        int violatedZone;
        int lastZone; // the last numbered cell
        const char* supply;
        const char* modelText;
    };
    // Each model shows only its own zones, and lastZone is its highest numbered cell (48, 24 or 64
    // here); on model 65 the violated zone is that last cell. Model 30 reads the same raw supply
    // value as 12.53 V where the others read 13.79 V.
    const Case cases[] = {
        {24, "lampParticaoA", "lampParticaoB", 1, 2, 48, "13.79 V", "ORX 330"},
        {8, "lampParticaoA", "lampParticaoB", 1, 2, 24, "13.79 V", "ORX 310 RF"},
        {30, "lampParticaoA", "lampParticaoB", 1, 2, 48, "12.53 V", "ORX 330 E/EG"},
        {65, "lampParticaoC", "lampParticaoA", 1, 64, 64, "13.79 V", "VX 480 RF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        begin(c.model, 0x20);
        sim::LiveState& live = farEnd_->live();
        live.armedPartitions = c.model == 65 ? 0x04 : 0x01; // C on Novo, A on the others
        // Zone numbers start at 1 and the simulator's bit sets start at 0, hence the minus one.
        live.openZones.set(c.openZone - 1);
        live.violatedZones.set(c.violatedZone - 1);
        live.supplyRaw = 0x348;
        farEnd_->setPanelTime(QDateTime(QDate(2024, 3, 5), QTime(10, 5)));
        pollStatus();
        EXPECT_TRUE(lit(c.litLamp));
        EXPECT_FALSE(lit(c.darkLamp));
        // An open zone paints black, a violated one yellow, and zone 3, set in neither, stays
        // white.
        EXPECT_EQ(zoneCell(c.openZone).background().color(), QColor(Qt::black));
        EXPECT_EQ(zoneCell(c.violatedZone).background().color(), QColor(Qt::yellow));
        EXPECT_EQ(zoneCell(3).background().color(), QColor(Qt::white));
        EXPECT_EQ(zoneCell(c.lastZone).text(), QString::number(c.lastZone));
        auto& grid = widget<QTableWidget>("GridZonas");
        // The next cell is checked only when the grid has a cell past lastZone; a cell beyond the
        // model's zones carries no number.
        if (c.lastZone < grid.rowCount() * grid.columnCount()) {
            EXPECT_TRUE(zoneCell(c.lastZone + 1).text().isEmpty());
        }
        EXPECT_EQ(text("edtTensaoFonte"), QString::fromLatin1(c.supply));
        EXPECT_EQ(text("edtModelo"), QString::fromLatin1(c.modelText));
        // The panel time set above, not the computer's, fills the time and date fields, with the
        // date written as day/month/year.
        EXPECT_EQ(text("edtHorarioPainel"), QStringLiteral("10:05"));
        EXPECT_EQ(text("edtDataPainel"), QStringLiteral("05/03/2024"));
    }
}

TEST_F(PanelFrames, panelClock_showsTheNumbersAsReceivedAndNothingOfAnEarlierReply) {
    begin(24, 0x20);
    // A full reply fills all three fields first, so the cases below can show that a later reply
    // leaves nothing of it behind.
    reply(23, statusOf(24, 0x20));
    ASSERT_EQ(text("edtHorarioPainel"), QStringLiteral("10:05"));
    // Hour, minute, day, month, year at payload bytes 20-24.
    const struct {
        const char* name;
        online::Bytes payload;
        const char* time;
        const char* date;
        const char* supply;
    } cases[] = {
        {"clock reset", payloadOf(25, {{0, 24}, {1, 0x20}, {16, 0x03}, {17, 0x48}}), "00:00", "00/00/2000",
         "13.79 V"},
        {"hour 24", payloadOf(25, {{0, 24}, {1, 0x20}, {20, 24}, {22, 31}, {23, 12}, {24, 23}}), "24:00",
         "31/12/2023", "0.00 V"},
        {"reply ends before the readings", payloadOf(10, {{0, 24}, {1, 0x20}}), "", "", ""},
    };
    // The clock bytes show as received: zero bytes give 00:00 and year 2000, an hour byte of 24
    // shows as 24:00 without wrapping, and missing supply bytes read 0.00 V. A 10-byte reply, too
    // short to reach the readings, blanks all three fields.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply(23, c.payload);
        EXPECT_EQ(text("edtHorarioPainel"), QLatin1String(c.time));
        EXPECT_EQ(text("edtDataPainel"), QLatin1String(c.date));
        EXPECT_EQ(text("edtTensaoFonte"), QLatin1String(c.supply));
    }
}

TEST_F(PanelFrames, newFirmwareByte_isStoredShownAndSignalled) {
    OnlineFrame& frame = begin(24, 0x20);
    // The spy counts firmwareChanged emissions across both polls below.
    QSignalSpy changed(&frame, &OnlineFrame::firmwareChanged);
    // Only the firmware the simulator reports changes; the frame was begun with 0x20.
    farEnd_->reconfigure([](sim::PanelConfig& panel) { panel.identity.firmware = 0x21; });
    pollStatus();
    EXPECT_EQ(changed.count(), 1);
    // The new byte is written to the client's ORX_VFIRMWARE column and also shown as the version
    // text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORX_VFIRMWARE FROM ORXCLIENTE WHERE ORX_CODIGO = ?"), {kClient})
                  .toInt(),
              0x21);
    EXPECT_EQ(text("edtVersao"), QStringLiteral("2.10"));
    // A second poll that reports the same byte must not signal again, so the count stays at 1.
    pollStatus();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PanelFrames, troubleReply_scrollsThroughTheTicker) {
    OnlineFrame& frame = begin(24, 0x20);
    sim::LiveState& live = farEnd_->live();
    live.troubles.set(0); // mains
    live.troubles.set(5); // a flag without a text of its own
    live.tamperedZones.set(1 - 1);
    pollStatus(0x14);
    // Three ticks bring three troubles into the five-row ticker from the bottom and leave the top
    // two rows empty; bit 5 has no text of its own and shows as its two-digit number.
    for (int second = 0; second < 3; ++second)
        frame.secondElapsed(QDateTime::currentDateTime());
    auto& grid = widget<QTableWidget>("GridTrouble");
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        rows << db::sourceTexts(grid.item(row, 0)->text());
    EXPECT_EQ(rows, QStringList({"", "", "Falta de rede elétrica", "05", "Tamper na zona 1"}));
}

// One arm or disarm attempt: how the panel stands before the click, the control to check, the
// request byte expected, and what must be recorded or told afterwards.
struct ArmCase {
    catalog::ModelCode model;
    bool partitioned;
    const char* target;      // radio button or check box to check
    std::uint8_t armedLamps; // partitions armed before the click
    std::uint8_t sent;       // the byte of the arm request
    bool zoneOpen;           // zone 3 is open: the panel refuses
    int history;             // 0: nothing recorded
    // Expected message as a title and a text joined by '|', or nullptr when nothing should be
    // told.
    const char* told;
};

TEST_F(PanelFrames, armButton_queuesTheTargetAndRecordsTheAcceptedReply) {
    const ArmCase cases[] = {
        {24, true, "rbOnlineStatusPartA", 0x00, 1, false, 82, nullptr},
        {24, true, "rbOnlineStatusPartB", 0x02, 2, false, 88, nullptr},
        {24, false, "rbOnlineStatusAB", 0x00, 0, false, 80, nullptr},
        {24, false, "rbOnlineStatusPartA", 0x01, 1, false, 86, nullptr},
        {65, true, "cbParticaoA", 0x00, 0x01, false, 82, nullptr},
        {24, true, "rbOnlineStatusAB", 0x00, 0, true, 0,
         "Aviso|Existem zonas abertas.\rOperação não realizada"},
    };
    for (const ArmCase& c : cases) {
        SCOPED_TRACE(c.target);
        // told_ and HISTORICO are emptied for each case, so each case sees only its own message
        // and history row.
        told_.clear();
        exec(QStringLiteral("DELETE FROM HISTORICO"));
        begin(c.model, 0x20, c.partitioned);
        farEnd_->live().armedPartitions = c.armedLamps;
        // Index 2 is zone 3; the flag is set or cleared explicitly, so an open zone from an
        // earlier case does not carry over.
        farEnd_->live().openZones.set(2, c.zoneOpen);
        pollStatus();
        widget<QAbstractButton>(c.target).setChecked(true);
        click("BtnAtivaDesativa");
        // The button stays disabled while the arm request is pending and comes back only once the
        // simulator answers.
        EXPECT_FALSE(widget<QPushButton>("BtnAtivaDesativa").isEnabled());
        EXPECT_EQ(nextRequest(), link::remoteArm(c.sent));
        farEnd_->answerNext();
        EXPECT_TRUE(widget<QPushButton>("BtnAtivaDesativa").isEnabled());
        const QVariantList row = lastHistoryRow();
        // An accepted reply records a row of event code, 0, client and 1. The refused case with
        // zone 3 open records nothing and shows a warning instead.
        EXPECT_EQ(row, c.history ? (QVariantList{c.history, 0, kClient, 1}) : QVariantList());
        EXPECT_EQ(told_, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    }
}

TEST_F(PanelFrames, commandButtons_queueTheirRequests) {
    struct Case {
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        bool siren; // sounding before the click
        int pgmOn;  // the PGM switched on before the click; 0 for none
        const char* button;
        QByteArray request;
    };
    const Case cases[] = {
        {24, 0x20, false, 0, "BtnLimpaDisparos", link::clearZoneMemory()},
        {24, 0x20, true, 0, "BtnDesligaSirene", link::statusFunction(64)},
        {24, 0x20, false, 1, "btnPgm1", link::statusFunction(96)},
        {24, 0x20, false, 2, "btnPgm2", link::statusFunction(128)},
        {65, 0x20, false, 3, "btnPgm3", link::statusFunction(192)},
        {65, 0x14, false, 0, "btnPgm12", link::activatePgm(65, 0x00, 0x01)},
        {65, 0x15, false, 0, "btnPgm12", link::activatePgm(65, 12, 0)},
        {65, 0x38, false, 0, "btnVarredura", link::busScan()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OnlineFrame& frame = begin(c.model, c.firmware);
        frame.setManualBusScan(true);
        // Disarmed: "Limpar disparos" stays enabled.
        farEnd_->live().siren = c.siren;
        // With pgmOn 0 the call clears bit 0, so no output is switched on; otherwise bit pgmOn is
        // set before the poll.
        farEnd_->live().pgm.set(static_cast<std::size_t>(c.pgmOn), c.pgmOn > 0);
        pollStatus();
        auto& button = widget<QPushButton>(c.button);
        // ASSERT stops the case if the poll left the button disabled, because clicking a disabled
        // QPushButton does nothing and no request would be queued.
        ASSERT_TRUE(button.isEnabled());
        button.click();
        EXPECT_FALSE(button.isEnabled());
        // The request depends on model and firmware: on model 65, btnPgm12 queues a different
        // activatePgm form at firmware 0x14 than at 0x15.
        EXPECT_EQ(nextRequest(), c.request);
    }
}

TEST_F(PanelFrames, sirenAndOutputs_followTheFunctionStatus) {
    begin(24, 0x20);
    farEnd_->live().siren = true;
    farEnd_->live().pgm.set(1);
    pollStatus();
    EXPECT_TRUE(lit("lampSirene"));
    EXPECT_TRUE(widget<QPushButton>("BtnDesligaSirene").isEnabled());
    EXPECT_TRUE(lit("lampPgm1"));
    // With output 1 on, its button offers to switch it off, while output 2's button offers to
    // switch it on.
    EXPECT_EQ(db::sourceTexts(widget<QPushButton>("btnPgm1").text()), QStringLiteral("Desliga PGM 1"));
    EXPECT_EQ(db::sourceTexts(widget<QPushButton>("btnPgm2").text()), QStringLiteral("Liga PGM 2"));
    farEnd_->live().siren = false;
    farEnd_->live().pgm.reset(1);
    pollStatus();
    // Once the siren is off, the siren button is disabled again.
    EXPECT_FALSE(widget<QPushButton>("BtnDesligaSirene").isEnabled());
}

TEST_F(PanelFrames, busPage_showsFromFirmware38AndTheDevicesPresent) {
    struct Case {
        catalog::FirmwareByte connected;
        catalog::FirmwareByte reported;
        bool shown;
    };
    // The page appears from firmware 0x38. The third case shows that visibility follows the
    // firmware the panel reports, not the one the frame was begun with.
    const Case cases[] = {{0x37, 0x37, false}, {0x38, 0x38, true}, {0x37, 0x38, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        begin(65, c.connected);
        farEnd_->reconfigure([&c](sim::PanelConfig& panel) { panel.identity.firmware = c.reported; });
        pollStatus();
        auto& pages = widget<QTabWidget>("pages");
        auto& devices = widget<QTableWidget>("gridDispositivos");
        EXPECT_EQ(pages.isTabVisible(pages.indexOf(devices.parentWidget())), c.shown);
    }
    // This runs on the frame left by the last case, where the page is shown.
    farEnd_->live().busDevices = 0x21; // keypad 1, receiver 2
    pollStatus(0x23);
    auto& devices = widget<QTableWidget>("gridDispositivos");
    // A present device gets an icon and no text, and an absent one shows --; keypad 1 lands at row
    // 0, column 1 and receiver 2 at row 1, column 3.
    EXPECT_FALSE(devices.item(0, 1)->icon().isNull());
    EXPECT_TRUE(devices.item(0, 1)->text().isEmpty());
    EXPECT_EQ(devices.item(1, 1)->text(), QStringLiteral("--"));
    EXPECT_FALSE(devices.item(1, 3)->icon().isNull());
    EXPECT_EQ(devices.item(0, 3)->text(), QStringLiteral("--"));
}

TEST_F(PanelFrames, clockSend_takesThePickersOnceFreedFromTheComputerClock) {
    OnlineFrame& frame = begin(24, 0x20);
    auto& date = widget<QDateEdit>("dateNova");
    // While chkCalendarioComputador is checked, the pickers are disabled.
    EXPECT_FALSE(date.isEnabled());
    widget<QCheckBox>("chkCalendarioComputador").setChecked(false);
    ASSERT_TRUE(date.isEnabled());
    date.setDate(QDate(2023, 12, 31));
    widget<QTimeEdit>("timeNova").setTime(QTime(23, 59, 30));
    // A tick with a different computer time must not overwrite the pickers once they are freed.
    frame.secondElapsed(QDateTime(QDate(2030, 1, 1), QTime(8, 0)));
    click("BtnEnviarCalendario");
    // Each field is sent as its decimal digits written in hex, so day 31 becomes 0x31 and year
    // 2023 becomes 0x23.
    EXPECT_EQ(nextRequest(), link::clockAdjust({0x23, 0x12, 0x31, 0x23, 0x59, 0x30, 0x00}));
    EXPECT_FALSE(widget<QPushButton>("BtnEnviarCalendario").isEnabled());
    farEnd_->answerNext();
    EXPECT_TRUE(widget<QPushButton>("BtnEnviarCalendario").isEnabled());
    // The answered clock adjustment records history code 75.
    EXPECT_EQ(lastHistoryRow(), (QVariantList{75, 0, kClient, 1}));
}

TEST_F(PanelFrames, firmwareDownload_showsProgressAndEndsMonitoringWithItsOutcome) {
    struct Case {
        bool fails; // the panel ends the download with 255 instead of 100
        const char* told;
    };
    const Case cases[] = {
        {false, "Informação|Download da nova versão concluído.\nAguarde a central reiniciar."},
        {true, "Erro|Ocorreu erro na atualização da nova versão.\nVerifique a conexão e refaça o processo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fails);
        told_.clear();
        // Model 52 is used here; on it the download button sits in a group box with the cloud
        // download title.
        OnlineFrame& frame = begin(52, 0x20);
        QSignalSpy ended(&frame, &OnlineFrame::monitoringEnded);
        const auto* group =
            qobject_cast<const QGroupBox*>(widget<QPushButton>("btnDownloadFirmware").parentWidget());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(db::sourceTexts(group->title()), QStringLiteral("Download de firmware via Cloud"));
        click("btnDownloadFirmware");
        sim::LiveState& live = farEnd_->live();
        live.downloadFails = c.fails;
        live.downloadStep = 40;
        EXPECT_EQ(nextRequest(), link::firmwareDownload());
        farEnd_->answerNext();
        // Changing the page does not stop the percent polling.
        widget<QTabWidget>("pages").setCurrentIndex(1);
        EXPECT_EQ(nextRequest(), link::firmwareDownloadPercent());
        farEnd_->answerNext();
        // The first percent reply gives 40, and the button stays disabled while the download runs.
        EXPECT_EQ(widget<QProgressBar>("pbProgresso").value(), 40);
        EXPECT_FALSE(widget<QPushButton>("btnDownloadFirmware").isEnabled());
        live.downloadStep = 60; // the rest at once
        EXPECT_EQ(nextRequest(), link::firmwareDownloadPercent());
        farEnd_->answerNext();
        // The final reply ends monitoring: it shows the success or error message, enables the
        // button again and emits monitoringEnded exactly once.
        EXPECT_EQ(told_, QStringList{QString::fromUtf8(c.told)});
        EXPECT_TRUE(widget<QPushButton>("btnDownloadFirmware").isEnabled());
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(frame.running());
    }
}

TEST_F(PanelFrames, novoWithLogSetting_logsTheStatusItHandles) {
    // Log set to 1 in section Comunicacao turns on the log file.
    data().settingsFile().writeString(QStringLiteral("Comunicacao"), QStringLiteral("Log"),
                                      QStringLiteral("1"));
    begin(65, 0x38);
    pollStatus();
    pollStatus(0x23);
    // Exactly one file matching ON_Ana_*.TXT must appear in the folder.
    const QStringList files = QDir(folderPath()).entryList({QStringLiteral("ON_Ana_*.TXT")});
    ASSERT_EQ(files.size(), 1);
    QFile file(QDir(folderPath()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList messages;
    for (const QString& line :
         QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (!line.startsWith(u' ')) messages << line.section(QStringLiteral("   "), 1).section(u':', 0, 0);
    // The status handling and its PGM part come from the first poll and the bus handling from the
    // 0x23 poll, in that order.
    EXPECT_EQ(messages,
              QStringList({"Tratando status", "Status PGM", "Fim tratando status", "Tratando barramento"}));
}

} // namespace
} // namespace vxp::monitor
