#include "dialog_fixture.h"
#include "editor/users/users_add_dialog.h"
#include "editor/users/users_page.h"
#include "editor/users/users_remove_dialog.h"
#include "large_panel.h"
#include "shown_text.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

namespace vxp::editor {
namespace {

class UsersPageWidget : public app::DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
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

    WorkingCopy copy_{kLargePanel, 0};
    UserPasswordsPage page_{copy_, copy_, recordingBoxes()};
};

TEST_F(UsersPageWidget, load_showsTheFixedUsersThenEveryUserWithAPassword) {
    const QStringList titles{shownText("[Master]"),     shownText("[Coação]"), shownText("[Instalador]"),
                             shownText("[Cfg Remota]"), QStringLiteral("5"),   QStringLiteral("12")};
    page_.load();
    EXPECT_EQ(column(0), titles);
    EXPECT_EQ(column(1), (QStringList{"1234", "", "", "", "5555", "1212"}));
    EXPECT_EQ(column(15), (QStringList{"Y", "Y", "Y", "Y", "N", "Y"})) << "partition H";
    EXPECT_TRUE(child<QPushButton>(page_, "novo")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(page_, "apagar")->isEnabled());
}

TEST_F(UsersPageWidget, insertKey_addsARangeInNumberOrderAroundPresentUsers) {
    page_.load();
    QSignalSpy changed(&page_, &ConfigurationPage::changed);
    whenModal<TFormEdUsuarioORX>([](TFormEdUsuarioORX& dialog) {
        type(dialog, "first", QStringLiteral("10"));
        type(dialog, "last", QStringLiteral("14"));
        click(dialog, "ok");
    });
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Insert);
    EXPECT_EQ(column(0).mid(4), (QStringList{"5", "10", "11", "12", "13", "14"}));
    EXPECT_EQ(column(1).mid(4), (QStringList{"5555", "", "", "1212", "", ""}));
    EXPECT_EQ(view()->currentIndex().row(), 9) << "the last row written";
    EXPECT_GE(changed.count(), 1);
}

TEST_F(UsersPageWidget, deleteKey_onTheInstallerRowAsksForTheNumbersAndRemovesTheirRows) {
    copy_.setUserPassword(20, {0x21, 0x21, 0xAA});
    page_.load();
    select(2);
    QString firstBox = QStringLiteral("not asked");
    whenModal<TFormDelUsuarioORX>([&firstBox](TFormDelUsuarioORX& dialog) {
        firstBox = child(dialog, "first")->text();
        type(dialog, "first", QStringLiteral("5"));
        type(dialog, "last", QStringLiteral("12"));
        click(dialog, "ok");
    });
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_EQ(firstBox, QString());
    EXPECT_EQ(column(0).mid(4), QStringList{"20"});

    page_.save();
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
    select(4);
    whenModal<TFormDelUsuarioORX>([](TFormDelUsuarioORX& dialog) {
        EXPECT_EQ(child(dialog, "first")->text(), QStringLiteral("1"));
        click(dialog, "ok");
    });
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_EQ(view()->model()->rowCount(), 4 + 3995);
    EXPECT_TRUE(child<QPushButton>(page_, "novo")->isEnabled());
}

} // namespace
} // namespace vxp::editor
