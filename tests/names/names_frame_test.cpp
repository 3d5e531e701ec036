/*
 * Tests the names page (TFrameMensagens) on a dialog fixture whose database has one client opened
 * as administrator. Each test builds a page through openPage, which follows the main window's
 * order: model, client, transfer runner, reading a stored copy, building and filling the grids,
 * then clearing the changed flag. Transfers never reach a panel. The page's runner records each
 * requested action in actions_ and passes the buffers to runner_, which tests replace to fill or
 * inspect the images and to make the transfer succeed or fail. Results are checked through grid
 * cells, the changed flag, rows of MESSAGEORX and the last history row.
 */
#include "dialog_fixture.h"

#include "../editor/shown_text.h"
#include "names/names_frame.h"
#include "names/names_store.h"
#include "names/text_entry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vxp::names {
namespace {

// The client opened in SetUp; kClient + 1 serves as a client with no row, for the refused-save
// cases.
constexpr int kClient = 9;

class NamesPage : public app::DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Opening the client needs the database the base SetUp prepares, so a fatal failure there
        // stops the test before it.
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
    }

    // What the main window does when a client is opened.
    std::unique_ptr<TFrameMensagens> openPage(catalog::ModelCode model, int code = 0) {
        // The page gets the fixture's recording boxes, so operator messages are collected in told_
        // instead of being shown.
        auto page = std::make_unique<TFrameMensagens>(data(), recordingBoxes());
        page->setModel(model);
        page->setClient(kClient);
        // The lambda reads runner_ at call time, not when it is made, so tests may replace runner_
        // after openPage and still have the page use it.
        page->setTransferRunner([this](link::RequestedAction action, const link::TransferImages& images) {
            actions_.append(action);
            return runner_(images);
        });
        // Code 0 reads the client's newest stored copy; a copy's code reads that copy, as the
        // backup page in the restore test does.
        page->lerMensagens(code);
        page->iniciaPaginaMensagens();
        page->carregaPaginaMensagens();
        // Cleared last, so every test starts from an unchanged page whatever filling the grids did
        // to the flag.
        page->setNamesChanged(false);
        return page;
    }

    // Stores a copy whose only text is the given entry, and returns the code the store gave it.
    int store(catalog::ModelCode model, NameList list, int index, const QString& text) {
        NamesRecord record(model);
        record.setText(list, index, text);
        return storeNames(data(), kClient, record.pack()).code;
    }

    // Column 1 holds the name text; column 0 holds the row number, as the default-texts test
    // checks.
    static QString cell(const TFrameMensagens& page, NameList list, int row) {
        return page.grid(list).item(row, 1)->text();
    }
    // Sets the cell directly, skipping the line editor and its 14-character cut; the save test
    // expects this alone to mark the page changed.
    static void edit(TFrameMensagens& page, NameList list, int row, const QString& text) {
        page.grid(list).item(row, 1)->setText(text);
    }
    // Counts every stored copy of every client, so tests compare counts before and after an
    // action.
    int storedCopies() { return scalar(QStringLiteral("SELECT count(*) FROM MESSAGEORX")).toInt(); }

    // Writes a zone name into a downloaded names image, as the panel would.
    static std::function<bool(const link::TransferImages&)> panelWithZoneName(const QString& name) {
        // Overwrites only the first entry, zone 1, of the downloaded image and reports success.
        return [name](const link::TransferImages& images) {
            images.names->replace(0, kEntrySize, entryBytes(name));
            return true;
        };
    }

    // By default every transfer fails, which the failed-upload test relies on without setting
    // runner_.
    std::function<bool(const link::TransferImages&)> runner_ = [](const link::TransferImages&) {
        return false;
    };
    // Each action the page asked the runner for, in order; tests clear it before clicking.
    QList<link::RequestedAction> actions_;
};

// Per model: the panel name shown, whether its group is enabled, whether the keypad message group
// is shown, whether the message is kept (kept means shown in the box and editable), and the row
// counts of four grids.
struct ShownModelCase {
    catalog::ModelCode model;
    const char* panelName;
    bool nameEnabled;
    bool keypadShown;
    bool keypadKept;
    int zoneRows;
    int userRows;
    int busRows;
    int panicRows;
};

TEST_F(NamesPage, storedCopy_isShownInTheModelsGrids) {
    // Model 32 shows the keypad group yet keeps no message, so its box stays empty and read only;
    // models 24 and 32 show no panel name at all.
    const ShownModelCase cases[] = {
        {24, "", false, false, false, 48, 62, 8, 16},
        {97, "ORX 315 NET", true, false, false, 48, 62, 8, 16},
        {32, "", false, true, false, 32, 62, 8, 45},
        {65, "ORX 390 Smart", true, true, true, 64, 62, 18, 45},
        {37, "ORX 600", true, true, true, 250, 4000, 29, 999},
    };
    for (const ShownModelCase& c : cases) {
        SCOPED_TRACE(int(c.model));
        NamesRecord record(c.model);
        record.setText(NameList::Zones, 0, QStringLiteral("Sala Jantar"));
        record.setText(NameList::Users, 0, QStringLiteral("Ana"));
        record.setKeypadMessage(QStringLiteral("Bom dia"));
        // Each pass stores a new copy, so the newest copy, the one openPage reads, is always the
        // one made here.
        const int code = storeNames(data(), kClient, record.pack()).code;

        const auto page = openPage(c.model);
        EXPECT_EQ(page->storedCode(), code);
        EXPECT_EQ(cell(*page, NameList::Zones, 0), QStringLiteral("Sala Jantar"));
        EXPECT_EQ(cell(*page, NameList::Users, 0), QStringLiteral("Ana"));
        // The stored panel name is empty, so models with a panel name show the model's name in its
        // place.
        EXPECT_EQ(cell(*page, NameList::PanelName, 0), QString::fromUtf8(c.panelName));
        EXPECT_EQ(page->group(NameList::PanelName).isEnabled(), c.nameEnabled);
        EXPECT_EQ(!page->keypadMessageGroup().isHidden(), c.keypadShown);
        EXPECT_EQ(page->keypadMessageBox().text(), c.keypadKept ? QStringLiteral("Bom dia") : QString());
        EXPECT_EQ(page->keypadMessageBox().isReadOnly(), !c.keypadKept);
        EXPECT_EQ(page->grid(NameList::Zones).rowCount(), c.zoneRows);
        EXPECT_EQ(page->grid(NameList::Users).rowCount(), c.userRows);
        EXPECT_EQ(page->grid(NameList::BusDevices).rowCount(), c.busRows);
        EXPECT_EQ(page->grid(NameList::Panic).rowCount(), c.panicRows);
        EXPECT_FALSE(page->namesChanged());
    }
}

// With no stored copy, storedCode is 0 and every grid shows the default texts.
TEST_F(NamesPage, clientWithoutStoredCopy_showsTheDefaultTexts) {
    const QString zone = editor::shownText("[Zona] 02");
    const QString master = editor::shownText("[Usuário] [Master]");
    const auto page = openPage(24);
    EXPECT_EQ(page->storedCode(), 0);
    // Zone rows are numbered from 01, so row 1 is zone 02. User rows start at 00, with the master
    // user in row 0.
    EXPECT_EQ(cell(*page, NameList::Zones, 1), zone);
    EXPECT_EQ(cell(*page, NameList::Users, 0), master);
    EXPECT_EQ(page->grid(NameList::Users).item(0, 0)->text(), QStringLiteral("00"));
}

TEST_F(NamesPage, typedName_isCutAtFourteenAndMarksTheNamesChanged) {
    const auto page = openPage(24);
    QTableWidget& zones = page->grid(NameList::Zones);
    zones.setCurrentCell(0, 1);
    zones.editItem(zones.item(0, 1));
    // editItem opens the delegate's line edit as a child of the viewport; without it the typing
    // below has nowhere to go.
    auto* editor = zones.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting all makes the typed text replace the default text instead of being inserted into
    // it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Corredor dos fundos"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    // "Corredor dos fundos" has 19 characters; the first 14 are kept: 8 letters, a space, "dos", a
    // space and "f".
    EXPECT_EQ(cell(*page, NameList::Zones, 0), QStringLiteral("Corredor dos f"));
    EXPECT_TRUE(page->namesChanged());
}

TEST_F(NamesPage, keypadMessageBox_takesTwentyFourCharacters) {
    const auto page = openPage(65);
    // 27 characters are typed; "Bem-vindo ao Condominio!" is exactly 24, so "XYZ" is refused.
    QTest::keyClicks(&page->keypadMessageBox(), QStringLiteral("Bem-vindo ao Condominio!XYZ"));
    EXPECT_EQ(page->keypadMessageBox().text(), QStringLiteral("Bem-vindo ao Condominio!"));
    EXPECT_TRUE(page->namesChanged());
}

TEST_F(NamesPage, savedPage_isANewStoredCopyAndClearsTheChange) {
    const int first = store(65, NameList::Zones, 0, QStringLiteral("Sala"));
    const auto page = openPage(65);
    edit(*page, NameList::Zones, 0, QStringLiteral("Portão"));
    page->keypadMessageBox().setText(QStringLiteral("Bom dia"));
    ASSERT_TRUE(page->namesChanged());

    // Saving stores a new copy with the page's record and clears the flag.
    page->salvarMensagens();
    EXPECT_FALSE(page->namesChanged());
    EXPECT_GT(page->storedCode(), first);
    // The same history row storeNames writes for a new copy, here carrying the new code.
    EXPECT_EQ(lastHistoryRow(), (QVariantList{70, page->storedCode(), kClient, 1}));
    const NamesRecord stored = NamesRecord::decode(65, readStoredNames(data(), kClient, 0).image);
    EXPECT_EQ(stored.text(NameList::Zones, 0), QStringLiteral("Portão"));
    EXPECT_EQ(stored.keypadMessage(), QStringLiteral("Bom dia"));
    // The panel name was never edited and was stored empty; the model's name shown in its place is
    // what gets saved.
    EXPECT_EQ(stored.text(NameList::PanelName, 0), QStringLiteral("ORX 390 Smart"));
}

TEST_F(NamesPage, pageThatCannotBeStored_staysChangedAndTellsTheOperator) {
    const auto page = openPage(24);
    // Pointing the page at a client that has no row makes the store refuse the copy.
    page->setClient(kClient + 1); // no such client: the row is refused
    page->salvarMensagens();
    // The flag was cleared by openPage, yet after the failed save it reads set.
    EXPECT_TRUE(page->namesChanged());
    // Exactly one message, with the caption and text below.
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(told_[0].text, QStringLiteral("Não foi possível salvar as mensagens."));
}

struct DownloadCase {
    const char* name;
    const char* panelZoneName;
    bool changed;
};

TEST_F(NamesPage, download_marksTheNamesChangedOnlyWhenTheyDiffer) {
    const DownloadCase cases[] = {
        {"same names", "Sala", false},
        {"other names", "Garagem", true},
    };
    // Stored once before the loop; each case opens a fresh page that reads this "Sala" copy.
    store(24, NameList::Zones, 0, QStringLiteral("Sala"));
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = openPage(24);
        // Set after openPage; this works only because the page's runner reads runner_ at call
        // time.
        runner_ = panelWithZoneName(QString::fromUtf8(c.panelZoneName));
        actions_.clear();
        page->downloadButton().click();
        EXPECT_EQ(actions_, QList{link::RequestedAction::DownloadNames});
        EXPECT_EQ(cell(*page, NameList::Zones, 0), QString::fromUtf8(c.panelZoneName));
        // "Sala" matches the stored name, so the page stays unchanged; "Garagem" differs, so it
        // becomes changed.
        EXPECT_EQ(page->namesChanged(), c.changed);
        // A download writes a history row with code 0, since no copy is stored.
        EXPECT_EQ(lastHistoryRow(), (QVariantList{73, 0, kClient, 1}));
    }
}

TEST_F(NamesPage, failedDownload_leavesTheRecordAsItWas) {
    store(24, NameList::Zones, 0, QStringLiteral("Sala"));
    const auto page = openPage(24);
    const NamesRecord before = page->record();
    // The runner writes into the buffer but reports failure; the page must discard what it
    // received.
    runner_ = [](const link::TransferImages& images) {
        images.names->replace(0, kEntrySize, entryBytes(QStringLiteral("Garagem")));
        return false;
    };
    page->downloadButton().click();
    EXPECT_EQ(page->record(), before);
    EXPECT_EQ(cell(*page, NameList::Zones, 0), QStringLiteral("Sala"));
    EXPECT_FALSE(page->namesChanged());
    // The last row is still the one written when the copy was stored, so a failed download adds no
    // history.
    EXPECT_EQ(lastHistoryRow().value(0), 70);
}

TEST_F(NamesPage, largePanelDownload_takesTheBusDevicesFromTheSecondBuffer) {
    // Model 37 uses two buffers: the main one of kLargeTextMemorySize and secondNames, which holds
    // the bus devices.
    const auto page = openPage(37);
    runner_ = [](const link::TransferImages& images) {
        EXPECT_EQ(images.names->size(), kLargeTextMemorySize);
        // The second entry of secondNames lands in bus device row 1.
        images.secondNames->replace(kEntrySize, kEntrySize, entryBytes(QStringLiteral("Teclado sala")));
        return true;
    };
    page->downloadButton().click();
    EXPECT_EQ(cell(*page, NameList::BusDevices, 1), QStringLiteral("Teclado sala"));
}

TEST_F(NamesPage, upload_sendsThePackedRecordAndStoresAChangedPage) {
    store(24, NameList::Zones, 0, QStringLiteral("Sala"));
    const auto page = openPage(24);
    edit(*page, NameList::Zones, 1, QStringLiteral("Cozinha"));
    QByteArray sent;
    runner_ = [&sent](const link::TransferImages& images) {
        // The bytes are copied while the runner holds them, before the page uses its buffers
        // again.
        sent = *images.names;
        return true;
    };
    const int copies = storedCopies();
    page->uploadButton().click();
    EXPECT_EQ(actions_, QList{link::RequestedAction::UploadNames});
    EXPECT_EQ(sent, page->record().pack());
    // Zone row 1 is the second entry, at offset kEntrySize.
    EXPECT_EQ(readEntry(sent.mid(kEntrySize, kEntrySize)), QStringLiteral("Cozinha"));
    // A successful upload of a changed page stores exactly one copy and clears the flag.
    EXPECT_EQ(storedCopies(), copies + 1);
    EXPECT_FALSE(page->namesChanged());

    // Uploading again with nothing changed writes a history row with code 0 and stores no copy.
    page->uploadButton().click();
    EXPECT_EQ(lastHistoryRow(), (QVariantList{74, 0, kClient, 1}));
    EXPECT_EQ(storedCopies(), copies + 1);
}

TEST_F(NamesPage, failedUpload_storesNothing) {
    const auto page = openPage(24);
    edit(*page, NameList::Zones, 1, QStringLiteral("Cozinha"));
    // runner_ is left at its failing default, so nothing is stored and the edit stays marked.
    page->uploadButton().click();
    EXPECT_EQ(actions_, QList{link::RequestedAction::UploadNames});
    EXPECT_EQ(storedCopies(), 0);
    EXPECT_TRUE(page->namesChanged());
}

TEST_F(NamesPage, restoredBackup_replacesTheRecordAndReportsADifference) {
    // The older copy holds "Sala" and the newer one "Garagem"; current reads the newest, backup
    // reads the older by its code.
    const int older = store(97, NameList::Zones, 0, QStringLiteral("Sala"));
    store(97, NameList::Zones, 0, QStringLiteral("Garagem"));
    const auto current = openPage(97);
    const auto backup = openPage(97, older);
    // The backup page is shown for viewing only, as the backup-view test checks.
    backup->desabilitaEdicao();

    // Returns true when the records differ, and then marks the receiving page changed.
    EXPECT_TRUE(current->copyRecordFrom(*backup));
    EXPECT_EQ(cell(*current, NameList::Zones, 0), QStringLiteral("Sala"));
    EXPECT_TRUE(current->namesChanged());
    current->setNamesChanged(false);
    // Copying the same record again returns false and leaves the flag cleared.
    EXPECT_FALSE(current->copyRecordFrom(*backup));
    EXPECT_FALSE(current->namesChanged());
}

TEST_F(NamesPage, backupView_staysWithoutEditingOrTransfers) {
    const auto page = openPage(24);
    page->setTransferEnabled(true);
    EXPECT_TRUE(page->downloadButton().isEnabled());
    // Order matters: after desabilitaEdicao, even setTransferEnabled(true) keeps both transfer
    // buttons and the grids disabled.
    page->desabilitaEdicao();
    page->setTransferEnabled(true);
    EXPECT_FALSE(page->downloadButton().isEnabled());
    EXPECT_FALSE(page->uploadButton().isEnabled());
    EXPECT_FALSE(page->grid(NameList::Zones).isEnabled());
}

} // namespace
} // namespace vxp::names
