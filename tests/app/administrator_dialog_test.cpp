/*
 * Runs the administrator account prompt through its modal dialog in three scenarios. Each checks
 * that the password box is masked, that exactly one information message explains the request, and
 * which account comes back.
 */
#include "dialog_fixture.h"

#include "app/operators/administrator_dialog.h"

namespace vxp::app {
namespace {

using AdministratorPrompt = DialogFixture;

TEST_F(AdministratorPrompt, prompt_tellsWhyThenReturnsTheTypedAccountOrNothing) {
    const db::ServerAccount current{QStringLiteral("SYSDBA"), QStringLiteral("tulipvane")};
    const struct {
        const char* scenario;
        const char* button;
        std::optional<QString> user; // nothing: left as offered
        std::optional<QString> password;
        std::optional<db::ServerAccount> expected;
    } cases[] = {
        {"as offered", "ok", {}, {}, current},
        {"quotes refused", "ok", QStringLiteral("ad'm\"in"), QStringLiteral("s\"e'nha"),
         db::ServerAccount{QStringLiteral("admin"), QStringLiteral("senha")}},
        {"cancelled", "cancel", QStringLiteral("outro"), {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        // Cleared for each case, so the single-message check applies to that scenario alone.
        told_.clear();
        bool masked = false;
        // The dialog actions are set up before the prompt is called, since the prompt waits in the
        // modal dialog until a button is clicked.
        whenModal<TFormSysAcc>([&](TFormSysAcc& dialog) {
            masked = child(dialog, "password")->echoMode() == QLineEdit::Password;
            if (c.user) type(dialog, "user", *c.user);
            if (c.password) type(dialog, "password", *c.password);
            click(dialog, c.button);
        });
        const std::optional<db::ServerAccount> answer =
            administratorPromptDialog(nullptr, recordingBoxes())(current);

        EXPECT_TRUE(masked);
        // The explanation is expected even when the dialog is cancelled.
        ASSERT_EQ(told_.size(), 1);
        EXPECT_EQ(told_.first().caption, QStringLiteral("Informação"));
        EXPECT_TRUE(told_.first().text.contains(QStringLiteral("registrar-se como usuário")));
        ASSERT_EQ(answer.has_value(), c.expected.has_value());
        // A cancel returns no account, so only its absence is compared.
        if (!answer) continue;
        EXPECT_EQ(answer->user, c.expected->user);
        EXPECT_EQ(answer->password, c.expected->password);
    }
}

} // namespace
} // namespace vxp::app
