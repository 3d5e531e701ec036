// Uploads from the real main window read back from a simulated panel that
// acknowledges every write but keeps its old (all-zero) memory: the
// connection dialog never says "Transmissão concluída", the operator is told
// the first differing address, and the history gets its own entry instead of
// the upload's.
#include "main_window_fixture.h"

#include "names/names_frame.h"

#include <QRegularExpression>

namespace vxp::shell {
namespace {

using namespace window_test;

constexpr int kUploadVerificationFailed = 76;

class VerifiedUploadWindowTest : public MainWindowTest {
  protected:
    // A connected window whose connection dialog's status lines are kept.
    std::unique_ptr<TFormMain> watchedWindow(int client) {
        auto window = connectedWindow(client);
        QObject::connect(&part<app::TFormConexao>(*window, "connectionDialog"),
                         &app::TFormConexao::statusTextChanged,
                         [this](const QString& line) { statuses_.append(db::sourceText(line)); });
        return window;
    }

    // The transfer's dialog stays up with the failure on its status line
    // until the operator closes it.
    void closeDialogOnceVerificationFailed() {
        whenModal<app::TFormConexao>([this](app::TFormConexao& dialog) {
            EXPECT_TRUE(waitFor([&] {
                return !statuses_.isEmpty() &&
                       statuses_.last().contains(QStringLiteral("Falha na verificação"));
            })) << statuses_.join('\n').toStdString();
            EXPECT_TRUE(waitFor([&] { return child<QPushButton>(dialog, "close")->isEnabled(); }));
            click(dialog, "close");
        });
    }

    // The address and the count of the one error box that reports the failure.
    std::optional<std::pair<int, int>> reportedMismatch() const {
        static const QRegularExpression text(QStringLiteral(
            "^Falha na verificação do envio: primeiro endereço diferente (\\d+), (\\d+) bytes diferentes$"));
        std::optional<std::pair<int, int>> found;
        for (const app::ShownMessage& message : told_) {
            const QRegularExpressionMatch match = text.match(message.text);
            if (!match.hasMatch() || message.caption != QStringLiteral("Erro")) continue;
            if (found) return std::nullopt; // told twice
            found = std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
        }
        return found;
    }

    QStringList statuses_;
};

TEST_F(VerifiedUploadWindowTest, zonesPageSentToAPanelThatKeptItsMemoryFailsAtTheZoneTypeMap) {
    PanelSimProcess sim(panelOptions() + QStringList{"--forget-writes"});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false);
    auto window = watchedWindow(client);
    ASSERT_TRUE(window->connected());
    window->prepareTransferMenu(TransferDirection::Download);
    action(*window, "transferAllAction").trigger();
    ASSERT_EQ(historyRows(66), 1) << toldTexts();

    // Zone 1 of the all-zero panel ("Comum") becomes "Temporizada": bit 0 of
    // the type map at 328 is the first byte sent that the panel does not hold.
    editor::TFrameProgramacao& editor = *editorOf(*window);
    editor.pager().setCurrentWidget(&editor.zonesPage());
    editor::ZoneTableModel& zones = editor.zonesPage().grid();
    ASSERT_NE(zones.shownRow(1).type, editor::ZoneType::Timed);
    ASSERT_TRUE(zones.setData(zones.index(0, kTypeColumn), 1, Qt::EditRole));
    ASSERT_EQ(zones.shownRow(1).type, editor::ZoneType::Timed);
    closeDialogOnceVerificationFailed();
    window->prepareTransferMenu(TransferDirection::Upload);
    action(*window, "transferPageAction").trigger();

    const auto mismatch = reportedMismatch();
    ASSERT_TRUE(mismatch) << toldTexts();
    EXPECT_EQ(mismatch->first, 328);
    EXPECT_GE(mismatch->second, 1);
    const QString shown = statuses_.join('\n');
    EXPECT_FALSE(shown.contains(QStringLiteral("Transmissão concluída"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Verificando envio"))) << shown.toStdString();
    EXPECT_EQ(historyRows(kUploadVerificationFailed), 1);
    EXPECT_EQ(historyRows(64), 0);

    window->close();
    const e2e::SimReport report = sim.stop();
    EXPECT_EQ(report.memory.first(9215), QByteArray(9215, '\0'));
}

TEST_F(VerifiedUploadWindowTest, namesSentToAPanelThatKeptItsMemoryFailAtTheFirstName) {
    PanelSimProcess sim(panelOptions() + QStringList{"--forget-writes"});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false);
    auto window = watchedWindow(client);
    ASSERT_TRUE(window->connected());

    // Zone 1's name is the first field of the names memory (2048).
    names::TFrameMensagens& names = *findPart<names::TFrameMensagens>(*window, "namesFrame");
    names.grid(names::NameList::Zones).item(0, 1)->setText(QStringLiteral("Cozinha"));
    closeDialogOnceVerificationFailed();
    names.uploadButton().click();

    const auto mismatch = reportedMismatch();
    ASSERT_TRUE(mismatch) << toldTexts();
    EXPECT_EQ(mismatch->first, 2048);
    EXPECT_EQ(historyRows(kUploadVerificationFailed), 1);
    EXPECT_EQ(historyRows(74), 0);
    window->close();
}

} // namespace
} // namespace vxp::shell
