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
        reply(25, {0x00});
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

} // namespace
} // namespace vxp::monitor
