// Closing the window during a telephone-modem session: the panel is asked to
// hang up and the program's own modem hangs up (escape, ATH0) before the
// program lets go of the port, so no line is left off-hook.
#include "main_window_fixture.h"

namespace vxp::shell::window_test {
namespace {

TEST_F(MainWindowTest, closingDuringAModemSessionHangsTheModemUpFirst) {
    PanelSimProcess modem(PanelSimProcess::OnTerminal{},
                          QStringList{"modem", "--panel-keeps-line", "--guard-ms", "1000"} + panelOptions());
    ASSERT_FALSE(modem.device().isEmpty()) << modem.startError().toStdString();
    const int client = addModemClient(modem.device());
    ASSERT_FALSE(HasFailure());
    db::DataModule windowData{catalog::SettingsFile{folderPath()}};
    auto window =
        startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client, &windowData);
    window->btnSelClienteClick();
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(waitFor([&] { return window->connected(); }, 30000)) << toldTexts();

    window->close();
    window.reset(); // the port is closed with the link
    const e2e::SimReport report = modem.stop();
    EXPECT_GE(e2e::requestsOf(report.counters, "0x15"), 1) << "the panel was asked to hang up";
    const QJsonObject hayes = report.counters.value("modem").toObject();
    EXPECT_EQ(hayes.value("escapes").toInteger(), 1) << QJsonDocument(hayes).toJson().toStdString();
    EXPECT_EQ(hayes.value("hangUps").toInteger(), 1) << QJsonDocument(hayes).toJson().toStdString();
    EXPECT_EQ(historyRows(2), 1);
}

} // namespace
} // namespace vxp::shell::window_test
