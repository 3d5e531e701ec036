// The bytes each frame's buttons put on the line, for the frames and models
// that the other frame tests leave out: the ORX 330 NET's targets, outputs and
// 8-byte bypass message, the wider bypass masks of the VX 480 RF and of the
// large panel, and the large panel's arm, clear and clock.
#include "frame_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest/QTest>

#include <vector>

namespace vxp::monitor {
namespace {

enum class Action {
    Arm,         // tick `control`, then "Ativar"/"Alterar estado"
    Button,      // click `control`
    Bypass,      // the bypass dialog with `zones` picked, closed with "&Ok"
    ClearBypass, // the bypass dialog closed with "&Limpar"
    Clock,       // "Enviar" with 31/12/2023 23:59:30, a Sunday
};

struct Case {
    const char* name;
    catalog::ModelCode model;
    catalog::FirmwareByte firmware;
    bool partitioned;
    Action action;
    const char* control;
    std::vector<int> zones;
    const char* wire; // the message, length byte first
};

class FrameCommandWire : public FrameFixture {
  protected:
    // The bypass dialog: the frame reads the bypassed zones first, then the
    // operator picks the zones and closes it with `button`.
    void bypassThroughTheDialog(const Case& c, const char* button) {
        const int columns = c.model == 37 ? 10 : 8;
        bool shown = false;
        modal_ = [&](QDialog& dialog) {
            shown = true;
            EXPECT_EQ(nextRequest().toHex().toStdString(), "011d");
            farEnd_->answerNext();
            auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grid"));
            for (const int zone : c.zones)
                emit grid->cellClicked((zone - 1) / columns, (zone - 1) % columns);
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return dialog.result();
        };
        click("BtnAnulaZonas");
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
    }

    void act(const Case& c) {
        switch (c.action) {
        case Action::Arm:
            if (c.control) widget<QAbstractButton>(c.control).setChecked(true);
            click("BtnAtivaDesativa");
            return;
        case Action::Button:
            click(c.control);
            return;
        case Action::Bypass:
            bypassThroughTheDialog(c, "ok");
            return;
        case Action::ClearBypass:
            bypassThroughTheDialog(c, "clear");
            return;
        case Action::Clock:
            widget<QCheckBox>("chkCalendarioComputador").setChecked(false);
            widget<QDateEdit>("dateNova").setDate(QDate(2023, 12, 31));
            widget<QTimeEdit>("timeNova").setTime(QTime(23, 59, 30));
            click("BtnEnviarCalendario");
            return;
        }
    }
};

TEST_F(FrameCommandWire, buttonsOfEachFrame_sendTheCommandSetsBytes) {
    // clang-format off
    const Case cases[] = {
        // ORX 330 NET: targets 0 = "Completo"/"A+B", 1 = "Noturno"/partition A, 2 = partition B.
        {"52 Completo", 52, 0x30, false, Action::Arm, "rbOnlineStatusAB", {}, "021600"},
        {"52 Noturno", 52, 0x30, false, Action::Arm, "rbOnlineStatusPartA", {}, "021601"},
        {"52 partition B", 52, 0x30, true, Action::Arm, "rbOnlineStatusPartB", {}, "021602"},
        {"52 PGM 2", 52, 0x30, false, Action::Button, "btnPgm2", {}, "021980"},
        // 52 sends 8 bitmap bytes; its page has zones 1-48.
        {"52 bypass 1, 48", 52, 0x30, false, Action::Bypass, nullptr, {1, 48}, "091b0100000000800000"},
        {"65 bypass 1, 64", 65, 0x51, false, Action::Bypass, nullptr, {1, 64}, "091b0100000000000080"},
        {"65 stay B", 65, 0x51, true, Action::Arm, "cbStayParticaoB", {}, "021620"},
        // The large panel: 32 bitmap bytes, zone 250 is bit 1 of byte 31.
        {"37 bypass 1, 250", 37, 0x18, false, Action::Bypass, nullptr, {1, 250},
         "211b0100000000000000000000000000000000000000000000000000000000000002"},
        {"37 clear bypass", 37, 0x18, false, Action::ClearBypass, nullptr, {},
         "211b0000000000000000000000000000000000000000000000000000000000000000"},
        // Not partitioned the large panel hides its boxes: the mask is empty.
        {"37 whole panel", 37, 0x18, false, Action::Arm, nullptr, {}, "021600"},
        {"37 clear alarms", 37, 0x18, false, Action::Button, "BtnLimpaDisparos", {}, "011c"},
        {"37 clock", 37, 0x18, false, Action::Clock, nullptr, {}, "081823123123593000"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.model, c.firmware, c.partitioned);
        frame_->setManualBusScan(true);
        // Zones in partitions A and B: the ORX 330 NET offers targets only for a partition in use.
        copy_->setByte(256, 0x01);
        copy_->setByte(264, 0x02);
        frame_->atualizaParticionamento(0);
        farEnd_->live().siren = true;
        pollStatus();
        farEnd_->answerAll();
        link_->sent.clear();
        act(c);
        EXPECT_EQ(nextRequest().toHex().toStdString(), c.wire);
    }
}

} // namespace
} // namespace vxp::monitor
