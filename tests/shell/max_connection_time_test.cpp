// The maximum connection time ends a monitoring session on the real window:
// the operator is told why, and the page he was on stays in front.
#include "main_window_fixture.h"

#include "link/clock.h"

#include <algorithm>

namespace vxp::shell {
namespace {

using namespace window_test;

// Steady time that the test moves forward at once.
class ShiftedClock final : public link::Clock {
  public:
    // Pushes the time a window sees forward without waiting, so a maximum-connection-time test can
    // run in moments. The steady clock keeps running, and advance() adds a fixed shift on top of
    // it. The test sets windowClock_ before starting the window so the window reads this clock. It
    // then jumps past the limit and checks the single warning, the hidden online tab and the page
    // that stays in front.
    std::int64_t nowMs() const override { return steady_.nowMs() + shiftMs_; }
    void advance(std::int64_t ms) { shiftMs_ += ms; }

  private:
    link::SteadyClock steady_;
    // The shift only grows, so nowMs never moves backwards.
    std::int64_t shiftMs_ = 0;
};

TEST_F(MainWindowTest, maximumConnectionTimeIsToldAndKeepsThePageInFront) {
    constexpr std::int64_t kOneMinuteMs = 60'000;
    const QString maxTimeText =
        QStringLiteral("A central foi desconectada pois foi alcançado o tempo máximo de uma conexão.");
    PanelSimProcess sim(panelOptions());
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false);
    ASSERT_TRUE(exec(QStringLiteral("UPDATE MDMCONFIG SET MDM_DURACAO = 1")));
    ShiftedClock clock;
    windowClock_ = &clock;
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(window->connected()) << toldTexts();

    QTabWidget& pages = pagesOf(*window);
    ASSERT_TRUE(pages.isTabVisible(pages.indexOf(pageOf(*window, "namesPage"))));
    pages.setCurrentWidget(pageOf(*window, "namesPage"));
    // Old messages are cleared so that only those caused by the time jump are counted.
    told_.clear();
    // The jump goes one second past the one-minute limit set through MDM_DURACAO = 1.
    clock.advance(kOneMinuteMs + 1000);

    const auto isMaxTimeMessage = [&](const app::ShownMessage& m) { return m.text == maxTimeText; };
    const auto maxTimeMessages = [&] { return std::count_if(told_.begin(), told_.end(), isMaxTimeMessage); };
    ASSERT_TRUE(waitFor([&] { return !window->connected() && maxTimeMessages() > 0; })) << toldTexts();
    // The online frame stays in place but stops running after the forced disconnect.
    EXPECT_TRUE(waitFor([&] { return !onlineFrameOf(*window)->running(); }));
    // The reason is told exactly once, not repeated on each timer tick.
    EXPECT_EQ(maxTimeMessages(), 1) << toldTexts();
    const auto message = std::find_if(told_.begin(), told_.end(), isMaxTimeMessage);
    EXPECT_EQ(message->caption, QStringLiteral("Informação"));
    EXPECT_EQ(message->icon, ui::MessageIcon::Warning);
    EXPECT_FALSE(pages.isTabVisible(pages.indexOf(pageOf(*window, "onlinePage"))));
    EXPECT_EQ(pages.currentWidget(), pageOf(*window, "namesPage"));
    window->close();
}

} // namespace
} // namespace vxp::shell
