// Every page of the configuration editor edited in the real main window,
// saved and sent to a simulated panel: what the panel holds afterwards differs
// from what was downloaded exactly in the edited bytes.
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
        addAdministrator();
    }

    // The panel starts with a configuration the editor keeps as it is: the
    // model's default, with every setting inside its page's range and nothing
    // outside what the editor retains.
    // Model 24 has neither LAN nor serial cable: it is reached through the
    // telephone modem.
    std::unique_ptr<PanelSimProcess> startPanel(catalog::ModelCode model, const QByteArray& memory) {
        QFile file(dir_.filePath(QStringLiteral("memory%1.bin").arg(model)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(memory);
        file.close();
        const QStringList options{
            "--model",    QString::number(model), "--firmware", QString::number(kFirmware),
            "--password", kPanelPassword,         "--memory",   file.fileName()};
        if (catalog::isNetworkCapable(model)) return std::make_unique<PanelSimProcess>(options);
        return std::make_unique<PanelSimProcess>(PanelSimProcess::OnTerminal{},
                                                 QStringList{"modem"} + options);
    }

    int addClientOf(catalog::ModelCode model, PanelSimProcess& sim) {
        const bool byModem = !catalog::isNetworkCapable(model);
        const int client = addPanelClient(byModem ? 9009 : sim.port(), false);
        EXPECT_TRUE(exec(
            QStringLiteral("UPDATE ORXCLIENTE SET ORX_MODELO = ?, ORX_VFIRMWARE = ? WHERE ORX_CODIGO = ?"),
            {int{model}, kFirmware, client}));
        if (byModem) {
            EXPECT_TRUE(exec(QStringLiteral("UPDATE MDMCONFIG SET MDM_HABILITADO = 1, MDM_PORTA = 4")));
            EXPECT_TRUE(
                exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_LASTCONN = 1, ORX_CONNFONE = '5550100' "
                                    "WHERE ORX_CODIGO = ?"),
                     {client}));
            EXPECT_TRUE(catalog::SettingsFile(folderPath())
                            .writeString(QStringLiteral("SERIAL"), QStringLiteral("COM4"), sim.device()));
        }
        return client;
    }

    static constexpr int kFirmware = 0x50;
    QTemporaryDir dir_;
};

// The large panel's stamp bytes, 241048 + slot: every slot with a password
// takes the minute of the rebuild that sent it, every other one 0. Those of
// the slots with a password leave the differences; the rest must stay.
void takeStamps(const editor::WorkingCopy& copy, const QByteArray& panel, std::set<int>& differing) {
    constexpr int kStamps = 241048;
    std::optional<int> minute;
    for (int slot = 0; slot < copy.userSlotCount(); ++slot) {
        if (copy.userPassword(slot)[0] == 0xFF) continue;
        const int stamp = static_cast<std::uint8_t>(panel[kStamps + slot]);
        if (!minute) minute = stamp;
        EXPECT_EQ(stamp, *minute) << "slot " << slot;
        differing.erase(kStamps + slot);
    }
    ASSERT_TRUE(minute.has_value());
    EXPECT_LT(*minute, 60);
}

// The window closes the database when it closes: one panel model per test.
TEST_P(ConfigurationEditsTest, everyPageEditedInTheWindowReachesThePanelAndNothingElse) {
    const auto model = static_cast<catalog::ModelCode>(GetParam());
    const editor::WorkingCopy configuration = editor::page_edits::validConfiguration(model, kFirmware);
    const QByteArray downloaded = configuration.rebuildImage();
    auto sim = startPanel(model, downloaded);
    ASSERT_TRUE(sim->port() != 0 || !sim->device().isEmpty()) << sim->startError().toStdString();
    const int client = addClientOf(model, *sim);
    ASSERT_FALSE(HasFailure());
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=CHEFE;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    ASSERT_NE(editorOf(*window), nullptr);
    ASSERT_EQ(editorOf(*window)->workingCopy().model(), model);
    clickConnectWhenShown();
    window->btnConectarClick();
    ASSERT_TRUE(waitFor([&] { return window->connected(); }, 30000)) << toldTexts();
    const int received = historyRows(66);
    window->prepareTransferMenu(TransferDirection::Download);
    action(*window, "transferAllAction").trigger();
    ASSERT_EQ(historyRows(66), received + 1) << toldTexts();

    editor::TFrameProgramacao& editor = *editorOf(*window);
    const std::set<int> edited = editor::page_edits::editEveryShownPage(editor, editor.workingCopy());
    window->btnSalvarClick();
    EXPECT_FALSE(editor.configurationChanged()) << toldTexts();
    const int sent = historyRows(64);
    window->prepareTransferMenu(TransferDirection::Upload);
    action(*window, "transferAllAction").trigger();
    EXPECT_EQ(historyRows(64), sent + 1) << toldTexts();
    if (catalog::isLargePanel(model)) {
        // The large panel's whole plan has no range over the time zone
        // (1792): its page goes by itself.
        editor.pager().setCurrentWidget(editor.page(editor::EditorPageId::FusoHorario));
        window->prepareTransferMenu(TransferDirection::Upload);
        action(*window, "transferPageAction").trigger();
        EXPECT_EQ(historyRows(64), sent + 2) << toldTexts();
    }

    window->btnSelClienteClick();
    EXPECT_TRUE(waitFor([&] { return !onlineFrameOf(*window) || !onlineFrameOf(*window)->running(); }));
    window->close();
    const e2e::SimReport report = sim->stop();
    std::set<int> differing = editor::page_edits::differingAddresses(downloaded, report.memory);
    if (catalog::isLargePanel(model)) takeStamps(configuration, report.memory, differing);
    EXPECT_EQ(differing, edited);
}

INSTANTIATE_TEST_SUITE_P(Panels, ConfigurationEditsTest, testing::Values(24, 52, 65, 37));

} // namespace
} // namespace vxp::shell
