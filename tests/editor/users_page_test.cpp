/*
 * Tests the users page, a grid over a working copy of a large panel image: load() turns stored
 * passwords and bitmaps into rows, dialogs opened by Insert, Delete and the novo and apagar
 * buttons change the rows, and save() writes them back. The fixture gives users 0, 5 and 12
 * passwords before each test and passes the same copy as both working and reference copy, so
 * nothing differs unless a test builds its own reference. Later tests rebuild the image and read
 * list entries and per-user bits straight from its bytes, and a randomized test checks that any
 * list bytes load and save into a valid, stable list.
 */
#include "control_colour.h"
#include "dialog_fixture.h"
#include "editor/users/users_add_dialog.h"
#include "editor/users/users_page.h"
#include "editor/users/users_remove_dialog.h"
#include "large_panel.h"
#include "shown_text.h"
#include "user_list_entries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <map>
#include <random>
#include <set>

namespace vxp::editor {
namespace {

// Columns: 1 "Senha", 2 "Expira horas", 3 "Permite Ativar", 5 "Bypass".
constexpr int kPasswordColumn = 1;
constexpr int kBypassColumn = 5;

class UsersPageWidget : public app::DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // These load as "1234", "5555" and "1212"; the trailing 0xAA adds no digits.
        copy_.setUserPassword(0, {0x12, 0x34, 0xAA});
        copy_.setUserPassword(5, {0x55, 0x55, 0xAA});
        copy_.setUserPassword(12, {0x12, 0x12, 0xAA});
        copy_.setMapBit(29440 + 7 * 512, 11, true); // user 12 in partition H
    }

    QStringList column(int index) {
        QStringList texts;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            texts << view()->model()->index(row, index).data().toString();
        return texts;
    }
    QTableView* view() { return child<QTableView>(page_, "users"); }
    void select(int row) { view()->setCurrentIndex(view()->model()->index(row, 0)); }
    // Types into a cell the way the grid's editor hands it over.
    void edit(int row, int column, const QString& text) {
        QAbstractItemModel& grid = *view()->model();
        // setData returns false when the page refuses the text, so a refused edit stops the test
        // here.
        ASSERT_TRUE(grid.setData(grid.index(row, column), text, Qt::EditRole)) << row << " " << column;
    }

    WorkingCopy copy_{kLargePanel, 0};
    // Declared after copy_ so the page is built over an already constructed copy; both copy
    // arguments are copy_.
    UserPasswordsPage page_{copy_, copy_, recordingBoxes()};
};

TEST_F(UsersPageWidget, load_showsTheFixedUsersThenEveryUserWithAPassword) {
    const QStringList titles{shownText("[Master]"),     shownText("[Coação]"), shownText("[Instalador]"),
                             shownText("[Cfg Remota]"), QStringLiteral("5"),   QStringLiteral("12")};
    page_.load();
    // Four fixed rows come first, then only numbered users with a password, in number order; user
    // 0's "1234" appears in the first fixed row.
    EXPECT_EQ(column(0), titles);
    EXPECT_EQ(column(1), (QStringList{"1234", "", "", "", "5555", "1212"}));
    // Among the numbered rows only user 12, given the partition H bit in SetUp, shows Y.
    EXPECT_EQ(column(15), (QStringList{"Y", "Y", "Y", "Y", "N", "Y"})) << "partition H";
    EXPECT_TRUE(child<QPushButton>(page_, "novo")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(page_, "apagar")->isEnabled());
}

TEST_F(UsersPageWidget, insertKey_addsARangeInNumberOrderAroundPresentUsers) {
    page_.load();
    QSignalSpy changed(&page_, &ConfigurationPage::changed);
    // The callback types the range 10..14 and accepts; it works the add dialog that the Insert key
    // below opens.
    whenModal<TFormEdUsuarioORX>([](TFormEdUsuarioORX& dialog) {
        type(dialog, "first", QStringLiteral("10"));
        type(dialog, "last", QStringLiteral("14"));
        click(dialog, "ok");
    });
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Insert);
    // 10..14 wraps around present 12, which keeps its password "1212" while the new rows have
    // none.
    EXPECT_EQ(column(0).mid(4), (QStringList{"5", "10", "11", "12", "13", "14"}));
    EXPECT_EQ(column(1).mid(4), (QStringList{"5555", "", "", "1212", "", ""}));
    // The current row moves to the last number written, 14: four fixed rows plus 5, 10, 11, 12 and
    // 13 put it at index 9.
    EXPECT_EQ(view()->currentIndex().row(), 9) << "the last row written";
    EXPECT_GE(changed.count(), 1);
}

TEST_F(UsersPageWidget, deleteKey_onTheInstallerRowAsksForTheNumbersAndRemovesTheirRows) {
    copy_.setUserPassword(20, {0x21, 0x21, 0xAA});
    page_.load();
    // Row 2 is the installer row, a named row, so the remove dialog opens with an empty first box.
    select(2);
    QString firstBox = QStringLiteral("not asked");
    whenModal<TFormDelUsuarioORX>([&firstBox](TFormDelUsuarioORX& dialog) {
        firstBox = child(dialog, "first")->text();
        type(dialog, "first", QStringLiteral("5"));
        // 5..12 takes both numbered users 5 and 12, leaving only 20.
        type(dialog, "last", QStringLiteral("12"));
        click(dialog, "ok");
    });
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_EQ(firstBox, QString());
    EXPECT_EQ(column(0).mid(4), QStringList{"20"});

    page_.save();
    // After save the removed user's password bytes are zero and user 12's partition bit from SetUp
    // is cleared, while user 20 keeps its bytes.
    EXPECT_EQ(copy_.userPassword(5), (PasswordBytes{0, 0, 0}));
    EXPECT_EQ(copy_.userPassword(20), (PasswordBytes{0x21, 0x21, 0xAA}));
    EXPECT_FALSE(copy_.mapBit(29440 + 7 * 512, 11));
}

TEST_F(UsersPageWidget, withEveryNumberedUser_novoIsOffAndRemovingTurnsItOn) {
    for (int user = 1; user <= 3996; ++user)
        copy_.setUserPassword(user, {0x11, 0x11, 0x11});
    page_.load();
    EXPECT_FALSE(child<QPushButton>(page_, "novo")->isEnabled());
    QTest::keyClick(view(), Qt::Key_Insert); // opens nothing
    // Row 4 is user 1, the first numbered row, so the dialog starts at "1"; accepting with an
    // empty last box removes that single user.
    select(4);
    whenModal<TFormDelUsuarioORX>([](TFormDelUsuarioORX& dialog) {
        EXPECT_EQ(child(dialog, "first")->text(), QStringLiteral("1"));
        click(dialog, "ok");
    });
    QTest::keyClick(view(), Qt::Key_Delete);
    // One numbered row fewer leaves room again, so novo is enabled.
    EXPECT_EQ(view()->model()->rowCount(), 4 + 3995);
    EXPECT_TRUE(child<QPushButton>(page_, "novo")->isEnabled());
}

TEST_F(UsersPageWidget, validationProblem_namesTheFirstMissingOrRepeatedPassword) {
    page_.load();
    // Problems are reported in order: a missing installer password first, then the remote one,
    // then a repeated password.
    EXPECT_EQ(page_.validationProblem(), shownText("[Senha Instalador deve ser definida]"));
    edit(2, kPasswordColumn, QStringLiteral("4321"));
    EXPECT_EQ(page_.validationProblem(), shownText("[Senha Configuração Remota deve ser definida]"));
    // The remote row takes six digits.
    edit(3, kPasswordColumn, QStringLiteral("654321"));
    EXPECT_EQ(page_.validationProblem(), std::nullopt);
    edit(5, kPasswordColumn, QStringLiteral("4321")); // user 12 takes the installer's
    EXPECT_EQ(page_.validationProblem(), shownText("[Senha] 4321 [não deve ser repetida]"));
}

TEST_F(UsersPageWidget, passwordCells_takeTheirLengthInDigitsOrNothing) {
    // Four-digit rows take exactly four digits, or six when the option is on; row 3, the remote
    // row, takes six in both modes; an empty text is taken on row 0, while wrong lengths or
    // letters are refused and leave the cell as it was.
    const struct {
        bool sixDigits;
        int row;
        const char* typed;
        bool taken;
    } cases[]{
        {false, 0, "4321", true},   {false, 0, "", true},       {false, 0, "432", false},
        {false, 0, "43210", false}, {false, 0, "43a1", false},  {false, 5, "987654", false},
        {false, 3, "1234", false},  {false, 3, "123456", true}, {true, 0, "654321", true},
        {true, 5, "9876", false},   {true, 3, "123456", true},
    };
    for (const auto& c : cases) {
        // Sets the option the cases call sixDigits, then reloads so the grid picks it up.
        copy_.setBit(675, 4, c.sixDigits);
        page_.load();
        QAbstractItemModel& grid = *view()->model();
        const QModelIndex cell = grid.index(c.row, kPasswordColumn);
        const QString before = cell.data().toString();
        EXPECT_EQ(grid.setData(cell, QString::fromLatin1(c.typed), Qt::EditRole), c.taken) << c.typed;
        // A refused edit must leave the earlier text in place.
        EXPECT_EQ(cell.data().toString(), c.taken ? QString::fromLatin1(c.typed) : before) << c.typed;
    }
}

TEST_F(UsersPageWidget, cellEditors_maskPasswordsToTheirLengthAndOfferYOrN) {
    page_.load();
    page_.show();
    const auto editorOf = [this](int row, int column) {
        const QModelIndex cell = view()->model()->index(row, column);
        view()->setCurrentIndex(cell);
        view()->edit(cell);
        return view()->indexWidget(cell);
    };
    auto* master = qobject_cast<QLineEdit*>(editorOf(0, kPasswordColumn));
    ASSERT_NE(master, nullptr);
    // The master row's editor admits four digits, the remote row's six.
    EXPECT_EQ(master->inputMask(), QStringLiteral("0000;_"));
    auto* remote = qobject_cast<QLineEdit*>(editorOf(3, kPasswordColumn));
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->inputMask(), QStringLiteral("000000;_"));
    // Permission columns edit through a two-item combo box, N then Y.
    auto* bypass = qobject_cast<QComboBox*>(editorOf(4, kBypassColumn));
    ASSERT_NE(bypass, nullptr);
    ASSERT_EQ(bypass->count(), 2);
    EXPECT_EQ(bypass->itemText(0), QStringLiteral("N"));
    EXPECT_EQ(bypass->itemText(1), QStringLiteral("Y"));
}

TEST_F(UsersPageWidget, sixDigitOption_padsOrCutsEveryPasswordButTheRemoteOne) {
    // Slot 3999 fills the remote row with six digits, "123456", as the column below shows.
    copy_.setUserPassword(3999, {0x12, 0x34, 0x56});
    page_.load();
    page_.setSixDigits(true);
    // Turning the option on pads four-digit passwords with "00" and turning it off cuts them back,
    // while the remote row stays at six digits both times.
    EXPECT_EQ(column(kPasswordColumn), (QStringList{"123400", "", "", "123456", "555500", "121200"}));
    page_.setSixDigits(false);
    EXPECT_EQ(column(kPasswordColumn), (QStringList{"1234", "", "", "123456", "5555", "1212"}));
}

TEST_F(UsersPageWidget, marking_drawsRedTheCellsThatDifferFromTheReference) {
    // The reference starts as a copy of copy_ and then differs in exactly two places, so only
    // those two cells may turn red.
    WorkingCopy reference = copy_;
    reference.setUserPassword(3998, {0x43, 0x21, 0xAA}); // Instalador
    reference.setMapBit(34560, 4, true);                 // user 5 Bypass
    UserPasswordsPage page(copy_, reference, recordingBoxes());
    page.load();
    const QAbstractItemModel& grid = *child<QTableView>(page, "users")->model();
    const auto colour = [&grid](int row, int column) {
        return grid.index(row, column).data(Qt::ForegroundRole).value<QColor>();
    };
    // With marking off even a differing cell keeps the normal colour.
    EXPECT_EQ(colour(2, kPasswordColumn), kUnmarkedBlue) << "marking off";
    page.setMarking(true);
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column) {
            const bool differs =
                (row == 2 && column == kPasswordColumn) || (row == 4 && column == kBypassColumn);
            EXPECT_EQ(colour(row, column), differs ? kMarkedRed : kUnmarkedBlue) << row << " " << column;
        }
}

// User n's password "7" and n's three digits, 0 written as 0xA.
ListEntry expectedEntry(int n) {
    // Worked example, n = 100: h = 1, t = 0, u = 0, giving 0x71, 0xAA, 0xAA, 0xA1, 0xAA, that is
    // password "7100" followed by the number's digits.
    const auto nibble = [](int digit) { return static_cast<std::uint8_t>(digit == 0 ? 0xA : digit); };
    const int h = n / 100;
    const int t = n / 10 % 10;
    const int u = n % 10;
    return {static_cast<std::uint8_t>(0x70 | nibble(h)),
            static_cast<std::uint8_t>(nibble(t) << 4 | nibble(u)), 0xAA,
            static_cast<std::uint8_t>(0xA0 | nibble(h)),
            static_cast<std::uint8_t>(nibble(t) << 4 | nibble(u))};
}

TEST_F(UsersPageWidget, usersAddedAndRemovedThroughTheDialogs_rebuildIntoListCountAndMaps) {
    page_.load();
    QSignalSpy usersChanged(&page_, &UserPasswordsPage::usersChanged);
    // Adds 100..199 with expiry 12, Bypass ticked and Permite Desativar cleared; the bytes checked
    // at the end follow from these choices.
    whenModal<TFormEdUsuarioORX>([](TFormEdUsuarioORX& dialog) {
        type(dialog, "first", QStringLiteral("100"));
        type(dialog, "last", QStringLiteral("199"));
        type(dialog, "expiry", QStringLiteral("12"));
        child<QCheckBox>(dialog, "bypass")->setChecked(true);
        child<QCheckBox>(dialog, "permiteDesativar")->setChecked(false);
        click(dialog, "ok");
    });
    child<QPushButton>(page_, "novo")->click();
    // Six loaded rows plus 100 new ones.
    ASSERT_EQ(view()->model()->rowCount(), 6 + 100);
    // A range comes without passwords: the operator types them in.
    for (int n = 100; n <= 199; ++n)
        edit(6 + n - 100, kPasswordColumn, QStringLiteral("7%1").arg(n));
    // Installer and remote passwords are set so validationProblem finds nothing before save.
    edit(2, kPasswordColumn, QStringLiteral("4321"));
    edit(3, kPasswordColumn, QStringLiteral("654321"));

    // Row 6 is user 100, so row 56 is user 150, which seeds the remove dialog's first box.
    select(6 + 50); // user 150
    whenModal<TFormDelUsuarioORX>([](TFormDelUsuarioORX& dialog) {
        EXPECT_EQ(child(dialog, "first")->text(), QStringLiteral("150"));
        type(dialog, "last", QStringLiteral("159"));
        click(dialog, "ok");
    });
    child<QPushButton>(page_, "apagar")->click();
    // One usersChanged per dialog that changed the list.
    EXPECT_EQ(usersChanged.count(), 2);
    ASSERT_EQ(page_.validationProblem(), std::nullopt);
    page_.save();
    const QByteArray image = copy_.rebuildImage(33);

    // Entries keyed by slot: the users loaded in SetUp, the installer and remote rows at 3998 and
    // 3999 from the passwords typed above, and every added user except 150..159.
    std::map<int, ListEntry> expected{
        {0, {0x12, 0x34, 0xAA, 0xAA, 0xAA}},    {5, {0x55, 0x55, 0xAA, 0xAA, 0xA5}},
        {12, {0x12, 0x12, 0xAA, 0xAA, 0x12}},   {3998, {0x43, 0x21, 0xAA, 0x39, 0x98}},
        {3999, {0x65, 0x43, 0x21, 0x39, 0x99}},
    };
    for (int n = 100; n <= 199; ++n)
        if (n < 150 || n > 159) expected[n] = expectedEntry(n);
    const std::vector<ListEntry> entries = userListEntries(image);
    std::map<int, ListEntry> listed;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        listed[userListSlot(entries[e])] = entries[e];
        // Entries must be stored in strictly increasing key order.
        if (e > 0) {
            EXPECT_LT(userListKey(entries[e - 1]), userListKey(entries[e])) << "entry " << e;
        }
    }
    EXPECT_EQ(listed, expected);
    // 95 entries (five fixed or loaded plus 90 added) give a count of 94, one less than the
    // entries, as the randomized test also expects.
    EXPECT_EQ(userListCount(image), 94);

    for (int n = 100; n <= 199; ++n) {
        const bool kept = n < 150 || n > 159;
        // For n = 100: byte 99 / 8 = 12 and bit 1 << 3 = 8 within each per-user bitmap.
        const int byte = (n - 1) / 8;
        const int bit = 1 << (n - 1) % 8;
        EXPECT_EQ((at(image, 33536 + byte) & bit) != 0, kept) << "Permite Ativar " << n;
        EXPECT_EQ(at(image, 34048 + byte) & bit, 0) << "Permite Desativar " << n;
        EXPECT_EQ((at(image, 34560 + byte) & bit) != 0, kept) << "Bypass " << n;
        EXPECT_EQ((at(image, 43264 + byte) & bit) != 0, kept) << "Permanente " << n;
        // Two bytes per user here; expiry 12 lands in the second byte, and removed users read 0 in
        // both.
        EXPECT_EQ(at(image, 35072 + 2 * (n - 1)), 0) << "expiry " << n;
        EXPECT_EQ(at(image, 35072 + 2 * (n - 1) + 1), kept ? 12 : 0) << "expiry " << n;
        // The stamp passed to rebuildImage, 33, marks each kept user; removed users read 0.
        EXPECT_EQ(at(image, kUserStamps + n), kept ? 33 : 0) << "stamp " << n;
    }
}

// Any bytes where the list lies: the page opens them and saves a valid list.
TEST(UsersPageOverAnyList, opensAndSavesAValidSortedList) {
    // A fixed seed makes every run see the same six images.
    std::mt19937 random(37);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 6; ++round) {
        QByteArray image(kLargeImageSize, '\0');
        for (int a = kUserList; a < kUserList + kUserListBytes; ++a) {
            // Half the rounds number the entries with small decimal numbers, so
            // that slots repeat and many name users.
            const bool number = (a - kUserList) % 5 >= 3;
            image[a] = static_cast<char>(number && round % 2 == 0 ? byte(random) % 0x40 : byte(random));
        }
        WorkingCopy copy = openedLargePanel(image);
        UserPasswordsPage page(copy, copy, ui::MessageBoxes{});
        page.load();
        page.save();
        const QByteArray rebuilt = copy.rebuildImage(5);

        const std::vector<ListEntry> entries = userListEntries(rebuilt);
        std::set<int> listed;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const int slot = userListSlot(entries[e]);
            ASSERT_GE(slot, 0) << "round " << round << " entry " << e;
            ASSERT_LT(slot, 4000);
            // Each slot must lie in 0..3999 and appear only once.
            ASSERT_TRUE(listed.insert(slot).second) << "slot " << slot << " twice";
            for (std::uint8_t b : entries[e])
                ASSERT_TRUE((b >> 4) != 0 && (b & 0x0F) != 0) << "round " << round << " entry " << e;
            if (e > 0) {
                EXPECT_LT(userListKey(entries[e - 1]), userListKey(entries[e])) << "entry " << e;
            }
        }
        // An empty list counts 0; otherwise the count is one less than the entries.
        EXPECT_EQ(userListCount(rebuilt), entries.empty() ? 0 : static_cast<int>(entries.size()) - 1);
        // Opened again, the page shows a row for each listed user and saves
        // the same image.
        WorkingCopy reopened = openedLargePanel(rebuilt);
        UserPasswordsPage again(reopened, reopened, ui::MessageBoxes{});
        again.load();
        QStringList numbered;
        for (int slot : listed)
            if (slot >= 1 && slot <= 3996) numbered << QString::number(slot);
        EXPECT_EQ(again.userTitles().mid(4), numbered) << "round " << round;
        if (round % 2 == 0) {
            // Even rounds keep the number bytes small, so well over 100 users are expected there.
            EXPECT_GT(numbered.size(), 100) << "round " << round;
        }
        again.save();
        // Saving the reopened page must reproduce the rebuilt image byte for byte.
        EXPECT_EQ(reopened.rebuildImage(5), rebuilt) << "round " << round;
    }
}

} // namespace
} // namespace vxp::editor
