// Every page of the configuration editor edited in the real main window,
// saved and sent to a simulated panel over the LAN: what the panel holds
// afterwards differs from what was downloaded exactly in the edited bytes.
#include "main_window_fixture.h"

#include "../editor/page_edits.h"

namespace vxp::shell {
namespace {

using namespace window_test;

class ConfigurationEditsTest : public MainWindowTest, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        db::OperatorEdit edit;
        edit.name = edit.login = QStringLiteral("CHEFE");
        edit.password = QStringLiteral("senha1");
        edit.profile = 1; // sees the password page too
        const db::SaveOutcome saved = db::saveOperator(data(), edit);
        ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    }

    // The panel starts with a configuration the editor keeps as it is: the
    // model's default, with every setting inside its page's range and nothing
    // outside what the editor retains.
    std::unique_ptr<PanelSimProcess> startPanel(catalog::ModelCode model, const QByteArray& memory) {
        QFile file(dir_.filePath(QStringLiteral("memory%1.bin").arg(model)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(memory);
        file.close();
        return std::make_unique<PanelSimProcess>(QStringList{"--model", QString::number(model), "--firmware",
                                                             QString::number(kFirmware), "--password",
                                                             kPanelPassword, "--memory", file.fileName()});
    }

    static constexpr int kFirmware = 0x50;
    QTemporaryDir dir_;
};

// The window closes the database when it closes: one panel model per test.
TEST_P(ConfigurationEditsTest, everyPageEditedInTheWindowReachesThePanelAndNothingElse) {
    const auto model = static_cast<catalog::ModelCode>(GetParam());
    const QByteArray downloaded = editor::page_edits::validConfiguration(model, kFirmware).rebuildImage();
    auto sim = startPanel(model, downloaded);
    ASSERT_NE(sim->port(), 0) << sim->startError().toStdString();
    const int client = addPanelClient(sim->port(), false);
    ASSERT_TRUE(exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_MODELO = ?, ORX_VFIRMWARE = ? WHERE ORX_CODIGO = ?"),
                     {int{model}, kFirmware, client}));
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=CHEFE;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    ASSERT_EQ(window->openModel(), model);
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(window->connected()) << toldTexts();
    const int received = historyRows(66);
    window->prepareTransferMenu(TransferDirection::Download);
    window->transferAllAction().trigger();
    ASSERT_EQ(historyRows(66), received + 1) << toldTexts();

    editor::TFrameProgramacao& editor = *window->editor();
    const std::set<int> edited = editor::page_edits::editEveryShownPage(editor, editor.workingCopy());
    window->btnSalvarClick();
    EXPECT_FALSE(editor.configurationChanged()) << toldTexts();
    const int sent = historyRows(64);
    window->prepareTransferMenu(TransferDirection::Upload);
    window->transferAllAction().trigger();
    EXPECT_EQ(historyRows(64), sent + 1) << toldTexts();

    window->btnSelClienteClick();
    EXPECT_TRUE(waitFor([&] { return !window->onlineFrame() || !window->onlineFrame()->running(); }));
    window->close();
    const e2e::SimReport report = sim->stop();
    EXPECT_EQ(editor::page_edits::differingAddresses(downloaded, report.memory), edited);
}

// The panels with a LAN link (model 24 is reached by telephone only).
INSTANTIATE_TEST_SUITE_P(LanPanels, ConfigurationEditsTest, testing::Values(52, 65));

} // namespace
} // namespace vxp::shell
