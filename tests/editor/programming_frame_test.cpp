/*
 * Drives the whole programming editor frame through three behaviours: rebuilding the
 * firmware-dependent pages when a panel's firmware changes, mapping the current tab to a transfer
 * index, and checking the communicator password and account on save. Each test opens an editor
 * over a WorkingCopy through the fixture, then checks both the copy's bytes and what the pager
 * shows. The rebuild takes the new firmware and a stale flag, which it clears when it acts. Pages
 * are found by their tab caption before and after a rebuild. The communicator tests type into the
 * real line edits, so the boxes' input filters take part.
 */
#include "communicator_access_cases.h"
#include "editor/communicator/communicator_access.h"
#include "editor/communicator/communicator_page.h"
#include "editor/frame/programming_frame.h"
#include "editor/zones/zones_page.h"
#include "editor_fixture.h"
#include "page_edits.h"
#include "shown_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace vxp::editor {
namespace {

constexpr int kTypeColumn = 3;
constexpr int kEditedZone = 3;
constexpr int kTimedTypeMap = 328;

// Shares EditorFixture's setup under this suite name.
class ProgrammingFrame : public EditorFixture {};

// A text the test folder's language file does not know yet reads "LA(...)"
// the first time it is looked up.
bool showsPage(TFrameProgramacao& editor, EditorPageId id) {
    // Both captions go through db::sourceText, so a page is found by its source caption whatever
    // form the lookup gave the shown caption.
    const QString caption = db::sourceText(editorPage(id).tabText());
    for (int i = 0; i < editor.pager().count(); ++i)
        if (db::sourceText(editor.pager().tabText(i)) == caption) return true;
    return false;
}

TEST_F(ProgrammingFrame, firmwareRebuild_keepsTheCopyAndUnsavedEditsAndShowsTheNewFirmwaresPages) {
    WorkingCopy copy(65, 0x40);
    // A map bit set before opening, which must survive the rebuild untouched.
    copy.setMapBit(256, 0, true);
    auto editor = openEditor(copy);
    ASSERT_TRUE(showsPage(*editor, EditorPageId::CodEventos));
    ZoneTableModel& zones = editor->zonesPage().grid();
    const int columnsBefore = zones.columnCount();
    // This edit is not saved before the rebuild, and the rebuild must still carry it into the
    // copy.
    ASSERT_TRUE(zones.setData(zones.index(kEditedZone - 1, kTypeColumn), 1, Qt::EditRole)); // "Temporizada"
    editor->pager().setCurrentWidget(&editor->zonesPage());

    bool stale = true;
    // Stale is true on entry, and the test expects it to come back false.
    editor->reiniciaPaginasVersionadas(0x50, stale);

    EXPECT_FALSE(stale);
    EXPECT_EQ(copy.firmware(), 0x50);
    EXPECT_TRUE(copy.mapBit(256, 0));
    // The unsaved "Temporizada" zone now shows in the copy as bit kEditedZone - 1 of map 328.
    EXPECT_TRUE(copy.mapBit(kTimedTypeMap, kEditedZone - 1));
    EXPECT_EQ(zones.shownRow(kEditedZone).type, ZoneType::Timed);
    EXPECT_GT(zones.columnCount(), columnsBefore); // stay and short-circuit tamper columns
    EXPECT_FALSE(showsPage(*editor, EditorPageId::CodEventos));
    // The zones page was current before the rebuild and stays current after it.
    EXPECT_EQ(editor->pager().currentWidget(), &editor->zonesPage());
    EXPECT_TRUE(editor->configurationChanged());
}

TEST_F(ProgrammingFrame, firmwareRebuild_makesAndLoadsThePagesTheNewFirmwareShowsAndDropsTheOthers) {
    WorkingCopy copy(65, 0x13); // "1.30": no "Geral 3"
    // Set before opening, so the "Geral 3" page made later has a stored value to load.
    copy.setBit(683, 1, true);  // the keyswitch input may arm ("Permite Atv")
    auto editor = openEditor(copy);
    ASSERT_EQ(editor->page(EditorPageId::Geral3), nullptr);
    ASSERT_FALSE(showsPage(*editor, EditorPageId::Geral3));

    bool stale = true;
    editor->reiniciaPaginasVersionadas(0x14, stale); // "1.40"

    QWidget* geral3 = editor->page(EditorPageId::Geral3);
    ASSERT_NE(geral3, nullptr);
    EXPECT_TRUE(showsPage(*editor, EditorPageId::Geral3));
    // The new page was loaded from the copy, so the box shows the stored bit as checked.
    QAbstractButton* mayArm = page_edits::buttonCaptioned(*geral3, "Permite Atv");
    ASSERT_NE(mayArm, nullptr);
    EXPECT_TRUE(mayArm->isChecked());

    stale = true;
    // Going back to 1.30 drops the page but leaves its stored bit in the copy.
    editor->reiniciaPaginasVersionadas(0x13, stale);
    EXPECT_EQ(editor->page(EditorPageId::Geral3), nullptr);
    EXPECT_FALSE(showsPage(*editor, EditorPageId::Geral3));
    EXPECT_TRUE(copy.bit(683, 1));
}

TEST_F(ProgrammingFrame, firmwareRebuild_happensOnlyForAFlaggedExtendedBusPanel) {
    const struct {
        catalog::ModelCode model;
        bool stale;
    } cases[]{{65, false}, {52, false}, {24, true}, {81, true}};
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, 0x40);
        auto editor = openEditor(copy);
        bool stale = c.stale;
        editor->reiniciaPaginasVersionadas(0x50, stale);
        EXPECT_EQ(stale, c.stale) << int(c.model);
        EXPECT_EQ(copy.firmware(), 0x40) << int(c.model);
    }
}

// Indexes follow each page's transfer number, not its place in the pager: on model 65 the eighth
// and ninth pages give 11 and then 10. Other pages give 1, as every page of model 81 does, and as
// the last page of models 24 and 65 does.
TEST_F(ProgrammingFrame, currentPageTabIndex_followsTheTransferNumbersAndCountsOthersAsOne) {
    const struct {
        catalog::ModelCode model;
        std::vector<int> indexes; // of the pages in pager order
    } cases[]{
        {24, {1, 2, 4, 5, 7, 8, 12, 1}},
        {65, {1, 2, 3, 4, 6, 7, 9, 11, 10, 13, 14, 15, 16, 17, 1}},
        {81, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, 0x50);
        auto editor = openEditor(copy);
        std::vector<int> indexes;
        for (int i = 0; i < editor->pager().count(); ++i) {
            editor->pager().setCurrentIndex(i);
            indexes.push_back(editor->currentPageTabIndex());
        }
        EXPECT_EQ(indexes, c.indexes) << int(c.model);
    }
}

class CommunicatorFrame : public ProgrammingFrame {
  protected:
    void SetUp() override {
        ProgrammingFrame::SetUp();
        // Written before openEditor, so the pages load these values.
        writeCommunicatorPassword(copy_, QStringLiteral("123456"));
        writeCommunicatorAccount(copy_, QStringLiteral("1234"));
        editor_ = openEditor(copy_);
    }

    // Types into the boxes as the operator would.
    void type(const char* password, const char* confirmation, const char* account) {
        CommunicatorAdvancedPage& advanced = editor_->communicatorAdvancedPage();
        const std::pair<QLineEdit*, const char*> boxes[]{
            {&advanced.passwordBox(), password},
            {&advanced.confirmationBox(), confirmation},
            {&editor_->communicatorGeneralPage().accountBox(), account}};
        for (const auto& [box, text] : boxes) {
            // Select-all and Backspace clear the box with keys, and each typed key then passes the
            // box's own filter.
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
    }

    // Model 81 at firmware 0, built with the fixture before SetUp runs.
    WorkingCopy copy_{81, 0};
    std::unique_ptr<TFrameProgramacao> editor_;
};

TEST_F(CommunicatorFrame, loading_putsTheStoredPasswordInBothBoxesAndTheAccount) {
    EXPECT_EQ(editor_->communicatorAdvancedPage().password(), QStringLiteral("123456"));
    EXPECT_EQ(editor_->communicatorAdvancedPage().confirmation(), QStringLiteral("123456"));
    EXPECT_EQ(editor_->communicatorGeneralPage().account(), QStringLiteral("1234"));
    EXPECT_FALSE(editor_->configurationChanged());
}

TEST_F(CommunicatorFrame, failingCheck_showsItsMessageAndLeavesCopyAndFlagsUntouched) {
    // The boxes refuse what is not a digit (the account: not 0 to 9 or B to F),
    // which leaves each failing case failing the same check.
    for (const CommunicatorAccessCase& c : kCommunicatorAccessCases) {
        // Cases without a message pass the check and are covered by the save test.
        if (*c.message == '\0') continue;
        messages_.clear();
        const QString expected = shownText(c.message);
        type(c.password, c.confirmation, c.account);
        ASSERT_TRUE(editor_->configurationChanged()) << c.message;
        // The snapshot is taken after typing, so a failed save must leave the copy exactly as it
        // was.
        const WorkingCopy before = copy_;
        EXPECT_FALSE(editor_->salvaPaginas()) << c.message;
        // Exactly one message is shown, and it is the case's own.
        EXPECT_EQ(messages_, QStringList{expected});
        EXPECT_EQ(copy_, before) << c.message;
        // A failed save leaves the editor still marked as changed.
        EXPECT_TRUE(editor_->configurationChanged()) << c.message;
    }
}

TEST_F(CommunicatorFrame, passingCheck_savesThePasswordAndTheAccount) {
    type("654321", "654321", "b2c4");
    // Lowercase hex digits typed into the account box are shown as uppercase.
    EXPECT_EQ(editor_->communicatorGeneralPage().account(), QStringLiteral("B2C4"));
    ASSERT_TRUE(editor_->salvaPaginas());
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_EQ(readCommunicatorPassword(copy_), QStringLiteral("654321"));
    EXPECT_EQ(readCommunicatorAccount(copy_), QStringLiteral("B2C4"));
}

TEST_F(CommunicatorFrame, confirmationLosingTheFocus_warnsOnlyWhenItDiffers) {
    QLineEdit& confirmation = editor_->communicatorAdvancedPage().confirmationBox();
    const QString differs = shownText("[Senha de confirmação é diferente da senha informada]");
    const struct {
        const char* typed;
        QStringList messages;
    } cases[]{{"123456", {}}, {"123450", {differs}}};
    for (const auto& c : cases) {
        messages_.clear();
        type("123456", c.typed, "1234");
        // A FocusOut event sent straight to the box runs the check without moving the real focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&confirmation, &out);
        EXPECT_EQ(messages_, c.messages) << c.typed;
    }
}

} // namespace
} // namespace vxp::editor
