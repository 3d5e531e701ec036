// The real main window never drops typed work without the operator's answer.
#include "main_window_fixture.h"

namespace vxp::shell {
namespace {

using namespace window_test;

// History event numbers counted through historyRows. The cases below expect 96 after a Sim answer
// on close, 97 after Não, and one 67 row per saved configuration.
constexpr int kEditsSavedOnClose = 96;
constexpr int kEditsDiscarded = 97;
constexpr int kConfigurationChanged = 67;

// Zone 1 of the open client's editor becomes another type.
void editZoneOne(TFormMain& window) {
    // The zones page is made current before the edit, so the change is made in the shown grid.
    editor::TFrameProgramacao& editor = *editorOf(window);
    editor.pager().setCurrentWidget(&editor.zonesPage());
    editor::ZoneTableModel& zones = editor.zonesPage().grid();
    // The new value is 0 when zone 1 is Timed and 1 otherwise. It is chosen from the shown type so
    // that the grid receives a change.
    const bool timed = zones.shownRow(1).type == editor::ZoneType::Timed;
    ASSERT_TRUE(zones.setData(zones.index(0, kTypeColumn), timed ? 0 : 1, Qt::EditRole));
}

class EditResultsTest : public MainWindowTest {};

// The four cases cross the two ways of closing (the window, or Fechar edição through
// selectClientAction) with the two answers.
TEST_F(EditResultsTest, closingWithUnsavedEdits_asksAndDoesWhatWasAnswered) {
    const struct {
        const char* how;
        bool closeWindow; // or "Fechar edição"
        bool answer;
        int newVersions;
        int historyEvent;
    } cases[]{
        {"Fechar edição, Sim", false, true, 1, kEditsSavedOnClose},
        {"Fechar edição, Não", false, false, 0, kEditsDiscarded},
        {"closing the window, Sim", true, true, 1, kEditsSavedOnClose},
        {"closing the window, Não", true, false, 0, kEditsDiscarded},
    };
    const int client = addPanelClient(9009, false);
    for (const auto& c : cases) {
        // Each pass builds its own data module and window, so nothing of one case's window reaches
        // the next.
        db::DataModule windowData{catalog::SettingsFile{folderPath()}};
        auto window =
            startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client, &windowData);
        window->btnSelClienteClick();
        ASSERT_EQ(window->openClient(), client) << c.how;
        editZoneOne(*window);
        // Versions and history rows are read before closing, so each case checks only the rows its
        // own answer adds.
        const int storedVersions = versions(client);
        const int savedRows = historyRows(kConfigurationChanged);
        const int answeredRows = historyRows(c.historyEvent);
        asked_.clear();
        // The fixture records every question in asked_ and answers it with answer_.
        answer_ = c.answer;

        if (c.closeWindow)
            window->close();
        else
            action(*window, "selectClientAction").trigger();

        EXPECT_EQ(asked_, QStringList{QStringLiteral("Confirmação|Salvar alterações de Cliente?")}) << c.how;
        EXPECT_EQ(versions(client), storedVersions + c.newVersions) << c.how;
        EXPECT_EQ(historyRows(kConfigurationChanged), savedRows + c.newVersions) << c.how;
        EXPECT_EQ(historyRows(c.historyEvent), answeredRows + 1) << c.how;
        // Whatever was answered, the client's in-use row is gone after the close.
        EXPECT_EQ(inUseRows(client), 0) << c.how << ": the close is never refused";
        // After Fechar edição the window stays open with no client. Closing it then must ask
        // nothing more, which the check of a single question confirms.
        if (!c.closeWindow) {
            EXPECT_EQ(window->openClient(), 0) << c.how;
            window->close();
        }
        EXPECT_EQ(asked_.size(), 1) << c.how << ": asked once";
    }
}

TEST_F(EditResultsTest, closingWithoutEdits_asksNothing) {
    const int client = addPanelClient(9009, false);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    ASSERT_EQ(window->openClient(), client);
    action(*window, "selectClientAction").trigger();
    EXPECT_TRUE(asked_.isEmpty()) << asked_.join(u'\n').toStdString();
    // Without edits, neither answer event is written.
    EXPECT_EQ(historyRows(kEditsSavedOnClose) + historyRows(kEditsDiscarded), 0);
}

TEST_F(EditResultsTest, saveAction_followsTheEditStateAtOnce) {
    const int client = addPanelClient(9009, false);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    ASSERT_EQ(window->openClient(), client);
    EXPECT_FALSE(action(*window, "saveAction").isEnabled()) << "nothing edited yet";
    editZoneOne(*window);
    EXPECT_TRUE(action(*window, "saveAction").isEnabled()) << "enabled by the edit itself, no timer needed";
    const int storedVersions = versions(client);
    // Triggering the action stores exactly one new version and leaves nothing to save.
    action(*window, "saveAction").trigger();
    EXPECT_EQ(versions(client), storedVersions + 1);
    EXPECT_FALSE(action(*window, "saveAction").isEnabled()) << "nothing left to save";
    action(*window, "selectClientAction").trigger();
    EXPECT_FALSE(action(*window, "saveAction").isEnabled()) << "no client open";
}

} // namespace
} // namespace vxp::shell
