/*
 * Tests the login dialog TFormAcesso, the change-password dialog it opens and runLogin, using the
 * fixture database where operator code 1 logs in as ADMIN with Segredo1. Refusals are read from
 * told_. whenModal holds the steps to perform inside a modal dialog of the given type, so a click
 * that opens one can be tested without a person at the keyboard.
 */
#include "dialog_fixture.h"

#include "app/operators/change_password_dialog.h"
#include "app/operators/login_dialog.h"
#include "db/operator_login.h"

namespace vxp::app {
namespace {

using LoginDialog = DialogFixture;

// focus is the object name of the box that should receive focus with its whole text selected.
struct LoginCase {
    const char* login;
    const char* password;
    const char* message; // nullptr: logged in
    const char* focus;
};

TEST_F(LoginDialog, okButton_logsInOrShowsTheRefusalAndFocusesItsBox) {
    // Login and password match regardless of case, as the first case shows. A blank login, a blank
    // password, a wrong password and an unknown login each give one warning. The last two share
    // the same text so as not to tell them apart.
    const LoginCase cases[] = {
        {"admin", "segredo1", nullptr, nullptr},
        {"  ", "Segredo1", "Informe o nome do usuário", "login"},
        {"ADMIN", " ", "Informe a senha do usuário", "password"},
        {"ADMIN", "Segredo2", "Login inexistente ou senha incorreta", "login"},
        {"nobody", "Segredo1", "Login inexistente ou senha incorreta", "login"},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.login + std::string("/") + c.password);
        told_.clear();
        // Each case builds its own dialog after clearing told_, so no result or message carries
        // over.
        TFormAcesso dialog(data(), recordingBoxes());
        type(dialog, "login", QString::fromUtf8(c.login));
        type(dialog, "password", QString::fromUtf8(c.password));
        click(dialog, "ok");
        if (!c.message) {
            EXPECT_TRUE(told_.isEmpty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            ASSERT_TRUE(dialog.loggedIn());
            EXPECT_EQ(dialog.loggedIn()->code, 1);
            continue;
        }
        ASSERT_EQ(told_.size(), 1);
        EXPECT_EQ(told_.first().caption, QStringLiteral("Erro"));
        EXPECT_EQ(told_.first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(told_.first().icon, ui::MessageIcon::Warning);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.loggedIn());
        EXPECT_EQ(dialog.focusWidget(), child(dialog, c.focus));
        // The whole text is selected, so typing replaces it, as the next test relies on.
        EXPECT_EQ(child(dialog, c.focus)->selectedText(), child(dialog, c.focus)->text());
    }
}

// Return in the password box submits. Return in the login box only moves focus to the password
// box, where the wrong text is still selected and is replaced by the keys typed next.
TEST_F(LoginDialog, wrongPassword_isReplacedByWhatIsTypedNext) {
    TFormAcesso dialog(data(), recordingBoxes());
    type(dialog, "login", QStringLiteral("ADMIN"));
    type(dialog, "password", QStringLiteral("errada"));
    QTest::keyClick(child(dialog, "password"), Qt::Key_Return);
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().text, QStringLiteral("Login inexistente ou senha incorreta"));
    EXPECT_EQ(told_.first().icon, ui::MessageIcon::Warning);

    QTest::keyClick(child(dialog, "login"), Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), child(dialog, "password"));
    QTest::keyClicks(child(dialog, "password"), QStringLiteral("Segredo1"));
    EXPECT_EQ(child(dialog, "password")->text(), QStringLiteral("Segredo1"));
    QTest::keyClick(child(dialog, "password"), Qt::Key_Return);
    // Still one message, so the second submit succeeded.
    EXPECT_EQ(told_.size(), 1);
    ASSERT_TRUE(dialog.loggedIn());
    EXPECT_EQ(dialog.loggedIn()->code, 1);
}

// Quote characters are dropped as they are typed. The change button follows whether the login
// holds text other than spaces.
TEST_F(LoginDialog, boxes_refuseQuotesAndChangeNeedsALogin) {
    TFormAcesso dialog(data(), recordingBoxes());
    EXPECT_FALSE(child<QPushButton>(dialog, "change")->isEnabled());
    type(dialog, "login", QStringLiteral("a'b\"c"));
    type(dialog, "password", QStringLiteral("x'y"));
    EXPECT_EQ(child(dialog, "login")->text(), QStringLiteral("abc"));
    EXPECT_EQ(child(dialog, "password")->text(), QStringLiteral("xy"));
    EXPECT_TRUE(child<QPushButton>(dialog, "change")->isEnabled());
    type(dialog, "login", QStringLiteral("   "));
    EXPECT_FALSE(child<QPushButton>(dialog, "change")->isEnabled());
}

// The change dialog stays open, with no message, while the confirmation differs. Once they match,
// the new password is stored, the login dialog is accepted for operator 1 and the old password no
// longer works. The new one is then accepted in another case.
TEST_F(LoginDialog, changeButton_storesTheConfirmedPasswordAndLogsIn) {
    TFormAcesso dialog(data(), recordingBoxes());
    type(dialog, "login", QStringLiteral("ADMIN"));
    type(dialog, "password", QStringLiteral("Segredo1"));
    bool stayedOpenOnMismatch = false;
    whenModal<TFormTrocaSenha>([&](TFormTrocaSenha& change) {
        type(change, "newPassword", QStringLiteral("Novo1234"));
        type(change, "confirmation", QStringLiteral("Novo123"));
        click(change, "ok");
        stayedOpenOnMismatch = change.isVisible();
        type(change, "confirmation", QStringLiteral("Novo1234"));
        click(change, "ok");
    });
    click(dialog, "change");

    EXPECT_TRUE(stayedOpenOnMismatch);
    EXPECT_TRUE(told_.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.loggedIn());
    EXPECT_EQ(dialog.loggedIn()->code, 1);
    EXPECT_TRUE(db::confirmaLoginSenha(data(), QStringLiteral("admin"), QStringLiteral("novo1234")));
    EXPECT_FALSE(db::confirmaLoginSenha(data(), QStringLiteral("ADMIN"), QStringLiteral("Segredo1")));
}

// The current password must be right: a wrong one gives the usual refusal and nobody is logged in.
TEST_F(LoginDialog, changeButton_withAWrongCurrentPasswordOpensNothing) {
    TFormAcesso dialog(data(), recordingBoxes());
    type(dialog, "login", QStringLiteral("ADMIN"));
    type(dialog, "password", QStringLiteral("errada"));
    click(dialog, "change");
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().text, QStringLiteral("Login inexistente ou senha incorreta"));
    EXPECT_FALSE(dialog.loggedIn());
}

// On success runLogin returns true and makes the logged-in operator current. A cancelled dialog
// returns false.
TEST_F(LoginDialog, startUpLogin_makesTheOperatorCurrent) {
    QString caption;
    whenModal<TFormAcesso>([&](TFormAcesso& dialog) {
        caption = db::sourceText(dialog.windowTitle());
        type(dialog, "login", QStringLiteral("admin"));
        type(dialog, "password", QStringLiteral("Segredo1"));
        click(dialog, "ok");
    });
    EXPECT_TRUE(runLogin(data()));
    EXPECT_EQ(caption, QStringLiteral("Login"));
    EXPECT_EQ(data().currentOperator().code, 1);

    // The current operator is reset so the check after cancelling proves nothing was set.
    data().setCurrentOperator({});
    whenModal<TFormAcesso>([](TFormAcesso& dialog) { click(dialog, "cancel"); });
    EXPECT_FALSE(runLogin(data()));
    EXPECT_EQ(data().currentOperator().code, 0);
}

} // namespace
} // namespace vxp::app
