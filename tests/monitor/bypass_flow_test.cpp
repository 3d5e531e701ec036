#include "frame_fixture.h"

#include "monitor/zone_bypass_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

namespace vxp::monitor {
namespace {

class BypassFlow : public FrameFixture {};

// The bypass request with the bitmap of zones 1-48.
QByteArray bypassOf(const online::Bytes& bitmap) {
    return link::bypass(24, bitmap);
}

TEST_F(BypassFlow, dialogResult_queuesTheSelectedZonesOrNothing) {
    struct Case {
        const char* name;
        std::vector<QPoint> clicks; // (column, row) of zone cells
        const char* button;
        std::optional<online::Bytes> bitmap; // none: nothing is sent
        int history;
    };
    const Case cases[] = {
        // The panel reports zone 2 bypassed; the operator adds zone 9.
        {"ok", {{0, 1}}, "ok", online::Bytes{0x02, 0x01, 0, 0, 0, 0}, 91},
        // Clicking zone 2 again removes it.
        {"ok without zone 2", {{0, 1}, {1, 0}}, "ok", online::Bytes{0x00, 0x01, 0, 0, 0, 0}, 91},
        {"clear", {}, "clear", online::Bytes(6, 0), 91},
        {"cancel", {{0, 1}}, "cancel", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM HISTORICO"));
        begin(24, 0x30);
        bool okEnabledByReply = false;
        bool shown = false;
        modal_ = [&](QDialog& dialog) {
            shown = true;
            // The loop keeps running while the dialog is open.
            EXPECT_EQ(nextRequest(), link::readZoneStatus());
            farEnd_->live().bypassedZones.set(1);
            farEnd_->answerNext();
            okEnabledByReply = dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled();
            auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grid"));
            for (const QPoint& cell : c.clicks)
                emit grid->cellClicked(cell.y(), cell.x());
            dialog.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
            return dialog.result();
        };
        click("BtnAnulaZonas");
        EXPECT_FALSE(widget<QPushButton>("BtnAnulaZonas").isEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
        EXPECT_TRUE(okEnabledByReply);
        const QByteArray sent = nextRequest();
        if (!c.bitmap) {
            EXPECT_NE(sent.at(1), bypassOf({}).at(1));
            EXPECT_TRUE(widget<QPushButton>("BtnAnulaZonas").isEnabled());
            continue;
        }
        EXPECT_EQ(sent, bypassOf(*c.bitmap));
        // The panel answers both the bypass and its removal as a bypass.
        farEnd_->answerNext();
        EXPECT_EQ(lastHistoryRow(), (QVariantList{c.history, 0, kClient, 1}));
        EXPECT_TRUE(widget<QPushButton>("BtnAnulaZonas").isEnabled());
    }
}

// The panel may answer the read before the dialog is up: "&Ok" is enabled by
// that answer all the same, with or without zones bypassed.
TEST_F(BypassFlow, answerBeforeTheDialogIsUp_enablesOk) {
    for (const bool zone2Bypassed : {false, true}) {
        SCOPED_TRACE(zone2Bypassed ? "zone 2 bypassed" : "none bypassed");
        begin(24, 0x30);
        bool shown = false;
        bool okEnabled = false;
        std::vector<int> selected;
        modal_ = [&](QDialog& dialog) {
            shown = true;
            okEnabled = dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled();
            selected = static_cast<TFormAnulaZonas&>(dialog).selection().zones();
            return int(QDialog::Rejected);
        };
        click("BtnAnulaZonas");
        ASSERT_EQ(nextRequest(), link::readZoneStatus());
        farEnd_->live().bypassedZones.set(1, zone2Bypassed);
        farEnd_->answerNext();
        ASSERT_FALSE(shown) << "the dialog came up before the answer";
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
        EXPECT_TRUE(okEnabled);
        EXPECT_EQ(selected, zone2Bypassed ? std::vector<int>{2} : std::vector<int>{});
    }
}

// An answer that comes after the dialog was cancelled belongs to that run:
// the next dialog waits for its own.
TEST_F(BypassFlow, answerAfterACancelledDialog_leavesOkOfTheNextDisabled) {
    begin(24, 0x30);
    int shown = 0;
    bool okEnabled = true;
    modal_ = [&](QDialog& dialog) {
        ++shown;
        okEnabled = dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled();
        return int(QDialog::Rejected);
    };
    click("BtnAnulaZonas");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 2000));
    ASSERT_EQ(nextRequest(), link::readZoneStatus());
    farEnd_->answerNext();

    click("BtnAnulaZonas");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 2; }, 2000));
    EXPECT_FALSE(okEnabled);
}

TEST_F(BypassFlow, oldFirmware_opensTheDialogWithoutReadingTheBypassedZones) {
    begin(24, 0x2F);
    bool shown = false;
    modal_ = [&](QDialog& dialog) {
        shown = true;
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled());
        return int(QDialog::Rejected);
    };
    click("BtnAnulaZonas");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
    EXPECT_EQ(nextRequest(), QByteArray(1, '\0') + char(62)); // the poll goes on: the second partition read
}

TEST_F(BypassFlow, bypassedZones_showInTheGridInTheLegendsOwnLook) {
    begin(65, 0x51);
    farEnd_->live().openZones.set(0);     // zone 1
    farEnd_->live().violatedZones.set(2); // zone 3
    pollStatus();
    bool shown = false;
    modal_ = [&](QDialog&) {
        shown = true;
        EXPECT_EQ(nextRequest(), link::readZoneStatus());
        farEnd_->live().bypassedZones.set(1); // zone 2
        farEnd_->answerNext();
        return int(QDialog::Rejected);
    };
    click("BtnAnulaZonas");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));

    auto& grid = widget<QTableWidget>("GridZonas");
    using Look = std::pair<QColor, QColor>;
    const auto lookOfZone = [&](int zone) {
        const QTableWidgetItem* cell = grid.item((zone - 1) / 8, (zone - 1) % 8);
        return Look{cell->background().color(), cell->foreground().color()};
    };
    const auto lookOfLegend = [&](const char* name) {
        const QPalette palette = widget<QLabel>(name).palette();
        return Look{palette.color(QPalette::Window), palette.color(QPalette::WindowText)};
    };
    const std::tuple<const char*, const char*, int> legend[] = {{"legendaAberta", "Zona aberta", 1},
                                                                {"legendaViolada", "Zona violada", 3},
                                                                {"legendaAnulada", "Zona anulada", 2}};
    for (const auto& [name, caption, zone] : legend) {
        SCOPED_TRACE(name);
        EXPECT_EQ(db::sourceTexts(widget<QLabel>(name).text()).toStdString(), caption);
        EXPECT_EQ(lookOfZone(zone), lookOfLegend(name));
    }
    const Look bypassed = lookOfZone(2);
    for (const int other : {1, 3, 4})
        EXPECT_NE(lookOfZone(other), bypassed) << other;
    // A bypassed zone that opens still shows bypassed: the panel ignores it.
    farEnd_->live().openZones = {};
    farEnd_->live().violatedZones = {};
    farEnd_->live().openZones.set(1);
    pollStatus();
    EXPECT_EQ(lookOfZone(2), bypassed);
}

TEST_F(BypassFlow, bypassTakenByThePanel_showsItsZonesBypassed) {
    begin(65, 0x51);
    auto& grid = widget<QTableWidget>("GridZonas");
    const auto background = [&](int zone) {
        return grid.item((zone - 1) / 8, (zone - 1) % 8)->background().color();
    };
    const QColor plain = background(9);
    const auto bypassWith = [&](const char* button, std::vector<QPoint> clicks) {
        bool shown = false;
        modal_ = [&](QDialog& dialog) {
            shown = true;
            EXPECT_EQ(nextRequest(), link::readZoneStatus());
            farEnd_->live().bypassedZones.set(1); // zone 2
            farEnd_->answerNext();
            auto* cells = dialog.findChild<QTableWidget*>(QStringLiteral("grid"));
            for (const QPoint& cell : clicks)
                emit cells->cellClicked(cell.y(), cell.x());
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return dialog.result();
        };
        click("BtnAnulaZonas");
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
        nextRequest();
    };
    // Zone 9 (column 0, row 1) added to the panel's zone 2.
    bypassWith("ok", {{0, 1}});
    const QColor bypassed = background(2);
    EXPECT_NE(bypassed, plain);
    EXPECT_EQ(background(9), plain) << "not before the panel takes it";
    farEnd_->answerNext();
    EXPECT_EQ(background(9), bypassed);
    EXPECT_EQ(background(2), bypassed);

    bypassWith("clear", {});
    farEnd_->answerNext();
    EXPECT_EQ(background(2), plain);
    EXPECT_EQ(background(9), plain);
}

} // namespace
} // namespace vxp::monitor
