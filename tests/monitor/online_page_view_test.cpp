// The Online page as the operator sees it in the window: the page scrolls
// inside its tab, and a command leaves it where it was.
#include "frame_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

namespace vxp::monitor {
namespace {

class OnlinePageView : public FrameFixture {};

TEST_F(OnlinePageView, commandButtons_leaveThePageWhereItWas) {
    struct Case {
        const char* name;
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        const char* tick; // a target box ticked first, if any
        const char* button;
    };
    const Case cases[] = {
        {"Alterar estado", 65, 0x51, "cbParticaoA", "BtnAtivaDesativa"},
        {"Ativar", 24, 0x30, nullptr, "BtnAtivaDesativa"},
        {"bypass dialog", 24, 0x30, nullptr, "BtnAnulaZonas"},
        {"bypass dialog, Novo", 65, 0x51, nullptr, "BtnAnulaZonas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.model, c.firmware, true);
        // Every output switch answerable, as after the first function status.
        pollStatus(0x19);
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(900, 220);
        area.setWidget(frame_.get());
        const auto giveBack = qScopeGuard([&] { area.takeWidget(); });
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        if (c.tick) widget<QCheckBox>(c.tick).setChecked(true);
        auto& button = widget<QPushButton>(c.button);
        area.ensureWidgetVisible(&button);
        QScrollBar& bar = *area.verticalScrollBar();
        const int before = bar.value();
        ASSERT_GT(bar.maximum(), 0) << "the page must be able to move";
        bool shown = false;
        modal_ = [&](QDialog&) {
            shown = true;
            return int(QDialog::Rejected);
        };
        button.setFocus();
        button.click();
        EXPECT_FALSE(button.isEnabled());
        EXPECT_EQ(bar.value(), before);
        if (QString::fromLatin1(c.button) == u"BtnAnulaZonas") {
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
            EXPECT_EQ(bar.value(), before);
        }
    }
}

// A 1366x768 laptop screen less what surrounds the Online page there: the
// desktop's panel (40), the title bar (30), the window's two tool bar rows
// (2 x 40), the page tabs (30), the status bar (25) and the frame around the
// page (10 each way).
constexpr QSize kRoomForThePage(1366 - 10, 768 - 40 - 30 - 2 * 40 - 30 - 25 - 10);

TEST_F(OnlinePageView, statusAndCommands_fitALaptopScreenWithoutScrolling) {
    struct Case {
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        bool partitioned;
    };
    // The tallest arm controls of each frame: Novo with stay boxes, the
    // others partitioned; the outputs group shown.
    const Case cases[] = {{65, 0x51, true}, {52, 0x30, true}, {24, 0x30, true}, {8, 0x20, false}};
    // Captions without a language file carry their "LA(...)" mark: a little
    // wider than the operator's, never narrower.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        OnlineFrame& frame = begin(c.model, c.firmware, c.partitioned);
        // Shown, so that only what the frame shows for this panel counts.
        frame.show();
        const QSize least = frame.minimumSizeHint();
        const QSize wanted = frame.sizeHint();
        EXPECT_LE(least.height(), kRoomForThePage.height());
        EXPECT_LE(least.width(), kRoomForThePage.width());
        EXPECT_LE(wanted.height(), kRoomForThePage.height());
        EXPECT_LE(wanted.width(), kRoomForThePage.width());
    }
}

} // namespace
} // namespace vxp::monitor
