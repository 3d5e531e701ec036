/*
 * Drives the add and remove user dialogs through a fixture that records message boxes instead of
 * showing them, so each refusal can be read back after a click. Each test builds a dialog over a
 * set of present user numbers, types into its boxes by object name, presses ok and checks the
 * dialog's result with the range and settings it hands back. A refusal leaves the dialog rejected
 * and open, so a test types into the same dialog again.
 */
#include "dialog_fixture.h"
#include "editor/users/users_add_dialog.h"
#include "editor/users/users_remove_dialog.h"
#include "shown_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// Message boxes answer at once; child(), type() and click() work the dialog.
class UsersDialogs : public app::DialogFixture {
  protected:
    // What was told, as "caption|text" of an information box.
    QStringList toldWarnings() const {
        // A box recorded with any other icon becomes "wrong icon", so comparing against warning()
        // checks the icon as well as the wording.
        QStringList texts;
        for (const app::ShownMessage& m : told_)
            texts << (m.icon == ui::MessageIcon::Information ? m.caption + u'|' + m.text
                                                             : QStringLiteral("wrong icon"));
        return texts;
    }
    // Both parts go through shownText, so the expected string is built the same way as the caption
    // and text the dialog records.
    static QString warning(const char* text) { return shownText("[Aviso]") + u'|' + shownText(text); }
};

// Object names of every check box in the add dialog; the first test expects only permiteAtivar,
// permiteDesativar and permanente to start ticked.
const char* const kTickBoxes[] = {"permiteAtivar", "permiteDesativar", "bypass",     "stay",
                                  "ronda",         "partitionA",       "partitionB", "partitionC",
                                  "partitionD",    "partitionE",       "partitionF", "partitionG",
                                  "partitionH",    "permanente"};

TEST_F(UsersDialogs, addDialog_startsEmptyWithArmDisarmAndPermanentTicked) {
    const QString caption = shownText("[Inserir usuário(s)]");
    TFormEdUsuarioORX dialog({}, recordingBoxes());
    EXPECT_EQ(dialog.windowTitle(), caption);
    for (const char* box : {"first", "last", "password"})
        EXPECT_EQ(child(dialog, box)->text(), QString()) << box;
    EXPECT_EQ(child(dialog, "expiry")->text(), QStringLiteral("0"));
    for (const char* box : kTickBoxes) {
        const bool ticked = QByteArray(box) == "permiteAtivar" || QByteArray(box) == "permiteDesativar" ||
                            QByteArray(box) == "permanente";
        EXPECT_EQ(child<QCheckBox>(dialog, box)->isChecked(), ticked) << box;
    }
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), child(dialog, "first"));
    // Each box keeps only digits and at most four of them: "12a34567" loses the letter and stops
    // after "1234".
    for (const char* box : {"first", "last", "password", "expiry"}) {
        type(dialog, box, QStringLiteral("12a34567"));
        EXPECT_EQ(child(dialog, box)->text(), QStringLiteral("1234")) << box;
    }
}

TEST_F(UsersDialogs, addDialog_staysOpenOnARefusalAndReturnsTheRangeAndSettings) {
    TFormEdUsuarioORX dialog({15, 30}, recordingBoxes());
    type(dialog, "first", QStringLiteral("15"));
    type(dialog, "password", QStringLiteral("4321"));
    // 15 is among the present numbers {15, 30}, so ok raises one information box and the dialog is
    // not accepted.
    const QString refusal = warning("[Usuário] 15 [já existe]");
    click(dialog, "ok");
    EXPECT_EQ(toldWarnings(), QStringList{refusal});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    type(dialog, "first", QStringLiteral("16"));
    type(dialog, "expiry", QStringLiteral("72"));
    // bypass and partitionH start unticked and become ticked, while permiteDesativar starts ticked
    // and is cleared, which is why the expected permits are PermiteAtivar, Bypass, PartitionH and
    // Permanente.
    QTest::mouseClick(child<QCheckBox>(dialog, "bypass"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(dialog, "partitionH"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(dialog, "permiteDesativar"), Qt::LeftButton);
    click(dialog, "ok");
    // Still one recorded box: the second ok raised no new warning.
    EXPECT_EQ(told_.size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An empty last box gives a single-user range with no last number.
    EXPECT_EQ(dialog.range(), (UserRange{16, std::nullopt}));
    UserSettings expected{QStringLiteral("4321"), QStringLiteral("72"), {}};
    for (UserPermission p : {UserPermission::PermiteAtivar, UserPermission::Bypass,
                             UserPermission::PartitionH, UserPermission::Permanente})
        expected.setPermits(p, true);
    EXPECT_EQ(dialog.settings(), expected);
}

TEST_F(UsersDialogs, addDialog_aRangeIsAddedWithoutAPassword) {
    TFormEdUsuarioORX dialog({}, recordingBoxes());
    dialog.show();
    dialog.activateWindow();
    // The last box reacts when focus leaves it, which needs an active window, so the test waits
    // for activation before moving focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* last = child(dialog, "last");
    QLineEdit* password = child(dialog, "password");
    type(dialog, "password", QStringLiteral("1234"));
    last->setFocus();
    QTest::keyClicks(last, QStringLiteral("20"));
    password->setFocus(); // leaving the last box
    // Once a last number is given, the password box is disabled and the "1234" typed into it is
    // cleared.
    EXPECT_FALSE(password->isEnabled());
    EXPECT_EQ(password->text(), QString());

    last->setFocus();
    // Two backspaces empty "20"; leaving the box with no last number enables the password box
    // again.
    QTest::keyClick(last, Qt::Key_Backspace);
    QTest::keyClick(last, Qt::Key_Backspace);
    child(dialog, "first")->setFocus();
    EXPECT_TRUE(password->isEnabled());

    type(dialog, "password", QStringLiteral("5678"));
    type(dialog, "first", QStringLiteral("10"));
    type(dialog, "last", QStringLiteral("20")); // not left: &Ok empties the password all the same
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.range(), (UserRange{10, 20}));
    EXPECT_EQ(dialog.settings().password, QString());
}

TEST_F(UsersDialogs, addDialog_lastNumberOutOfRange_readsTheRangeFromTheFirstPlusOne) {
    TFormEdUsuarioORX dialog({}, recordingBoxes());
    type(dialog, "first", QStringLiteral("7"));
    type(dialog, "last", QStringLiteral("5000"));
    // The lowest last number allowed is the first plus one, 7 + 1 = 8, so 5000 falls outside
    // 8..3996 and is refused.
    const QString refusal = warning("Informe um número (entre 8 e 3996) para o usuário");
    click(dialog, "ok");
    EXPECT_EQ(toldWarnings(), QStringList{refusal});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(UsersDialogs, removeDialog_startsFromTheSelectedNumberAndRefusesAbsentUsers) {
    const QString caption = shownText("[Remover usuário(s)]");
    // The selected row's text, "12", seeds the first box; the present users are 10, 12 and 20.
    TFormDelUsuarioORX dialog({10, 12, 20}, QStringLiteral("12"), recordingBoxes());
    EXPECT_EQ(dialog.windowTitle(), caption);
    EXPECT_EQ(child(dialog, "first")->text(), QStringLiteral("12"));
    EXPECT_EQ(child(dialog, "last")->text(), QString());
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), child(dialog, "first"));

    type(dialog, "first", QStringLiteral("30"));
    // 30 is not among the present users, so ok is refused and the dialog stays rejected.
    const QString refusal = warning("[Usuário] 30 [não existe]");
    click(dialog, "ok");
    EXPECT_EQ(toldWarnings(), QStringList{refusal});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    type(dialog, "first", QStringLiteral("10"));
    // The range 10..20 is accepted although numbers inside it, such as 11, are absent.
    type(dialog, "last", QStringLiteral("20"));
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.range(), (UserRange{10, 20}));
}

TEST_F(UsersDialogs, removeDialog_opensEmptyForANamedRow) {
    // Rows titled with a name instead of a number give no starting number.
    for (const char* row : {"Instalador", "Cfg Remota"}) {
        TFormDelUsuarioORX dialog({10}, QString::fromUtf8(row), recordingBoxes());
        EXPECT_EQ(child(dialog, "first")->text(), QString()) << row;
    }
}

} // namespace
} // namespace vxp::editor
