/*
 * Tests operator login and password handling. SetUp adds joao through saveOperator, Maria with a
 * password in the older protected form, and row 51 whose stored password is damaged. The tests
 * cover confirmaLoginSenha, the dialog check verificaUsuario, storeOperatorPassword, and how a
 * stored profile number maps to rights at login.
 */
#include "database_fixture.h"

#include "catalog/text_protection.h"
#include "db/operator_login.h"
#include "db/operators.h"
#include "db/password_hash.h"

namespace vxp::db {
namespace {

class OperatorLogin : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        joao_ = saveOperator(data(), {0, QStringLiteral("João"), QStringLiteral("joao"),
                                      QStringLiteral("Abc123"), Profile::Supervisor})
                    .code;
        // Code 1 belongs to the built-in administrator, so a new operator gets a higher code.
        ASSERT_GT(joao_, 1);
        const QString phrase = data().protectionPassPhrase();
        // The INSERT names no columns, so its values follow the table's order: code, name, login,
        // password, profile.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO USUARIO VALUES (?, ?, ?, ?, ?)"),
                         {50, QStringLiteral("Maria"), QStringLiteral("Maria"),
                          catalog::protect(QStringLiteral("xyz789"), phrase), 3}));
        // A damaged stored value that reads back as empty text.
        ASSERT_TRUE(
            exec(QStringLiteral("INSERT INTO USUARIO VALUES (51, 'Bad', 'bad', '!!not base64!!', 3)")));
    }
    QString storedPassword(int code) {
        return scalar(QStringLiteral("SELECT USU_SENHA FROM USUARIO WHERE USU_CODIGO = ?"), {code})
            .toString();
    }
    int joao_ = 0;
};

struct LoginCase {
    const char* login;
    const char* password;
    int expectedCode; // 0: refused
};

// Only the built-in administrator ignores case, in both login and password. Every other login and
// password must match exactly, so "joao " with a trailing space is refused, and the damaged row 51
// refuses every password.
TEST_F(OperatorLogin, loginAndPassword_matchExactlyExceptTheBuiltInAdministratorsPassword) {
    const LoginCase cases[] = {
        {"ADMIN", "Segredo1", 1},
        {"admin", "SEGREDO1", 1},
        {"AdMiN", "segredo1", 1},
        {"admin", "Segredo2", 0},
        {"admin", "", 0},
        {"joao", "Abc123", -1},
        {"JOAO", "Abc123", 0},
        {"joao", "abc123", 0},
        {"joao", "", 0},
        {"joao ", "Abc123", 0},
        {"Maria", "xyz789", 50},
        {"maria", "xyz789", 0},
        {"Maria", "XYZ789", 0},
        {"bad", "", 0},
        {"bad", "x", 0},
        {"nobody", "x", 0},
        {"' OR '1'='1", "' OR '1'='1", 0},
    };
    for (const LoginCase& c : cases) {
        // -1 stands for joao's code, which is only known after SetUp.
        const int expected = c.expectedCode == -1 ? joao_ : c.expectedCode;
        const std::optional<CurrentOperator> accepted =
            confirmaLoginSenha(data(), QString::fromUtf8(c.login), QString::fromUtf8(c.password));
        EXPECT_EQ(accepted ? accepted->code : 0, expected) << c.login << " / " << c.password;
    }
    const std::optional<CurrentOperator> joao = confirmaLoginSenha(data(), "joao", "Abc123");
    ASSERT_TRUE(joao);
    EXPECT_EQ(joao->name, QStringLiteral("João"));
    EXPECT_EQ(joao->profile, Profile::Supervisor);
}

// A wrong password leaves the protected value in place. The first correct login replaces it with a
// hash, and later logins check against that hash, still case-sensitive.
TEST_F(OperatorLogin, olderProtectedPassword_isReplacedByAHashAtLogin) {
    EXPECT_FALSE(isPasswordHash(storedPassword(50)));
    EXPECT_FALSE(confirmaLoginSenha(data(), "Maria", "wrong"));
    EXPECT_FALSE(isPasswordHash(storedPassword(50)));
    EXPECT_TRUE(confirmaLoginSenha(data(), "Maria", "xyz789"));
    EXPECT_TRUE(isPasswordHash(storedPassword(50)));
    EXPECT_TRUE(confirmaLoginSenha(data(), "Maria", "xyz789"));
    EXPECT_FALSE(confirmaLoginSenha(data(), "Maria", "XYZ789"));
}

struct DialogCase {
    const char* login;
    const char* password;
    const char* message;
    LoginField focus;
};

// Checks run in order: blank login, then blank password, then no match, which moves focus back to
// Login. Spaces around both entries are trimmed, so " joao " with " Abc123 " is accepted with an
// empty message.
TEST_F(OperatorLogin, dialogCheck_tellsTheFirstProblemAndWhereToType) {
    const DialogCase cases[] = {
        {"  ", "x", "Informe o nome do usuário", LoginField::Login},
        {"joao", "  ", "Informe a senha do usuário", LoginField::Password},
        {"joao", "nope", "Login inexistente ou senha incorreta", LoginField::Login},
        {" joao ", " Abc123 ", "", LoginField::Login},
    };
    for (const DialogCase& c : cases) {
        const LoginCheck check =
            verificaUsuario(data(), QString::fromUtf8(c.login), QString::fromUtf8(c.password));
        const QString expected = QString::fromUtf8(c.message);
        EXPECT_EQ(sourceText(check.message), expected) << c.login;
        EXPECT_EQ(check.focus, c.focus) << c.login;
        EXPECT_EQ(check.accepted.has_value(), expected.isEmpty()) << c.login;
    }
}

// A blank password is refused and the old one keeps working. New passwords are trimmed, so "
// Nova#9 " logs in as "Nova#9". The administrator's new password is still matched without case,
// and unknown code 999 is refused.
TEST_F(OperatorLogin, passwordChange_takesEffectAndRefusesAnEmptyPassword) {
    EXPECT_FALSE(storeOperatorPassword(data(), joao_, QStringLiteral("   ")));
    EXPECT_TRUE(confirmaLoginSenha(data(), "joao", "Abc123"));
    EXPECT_TRUE(storeOperatorPassword(data(), joao_, QStringLiteral(" Nova#9 ")));
    EXPECT_FALSE(confirmaLoginSenha(data(), "joao", "Abc123"));
    EXPECT_TRUE(confirmaLoginSenha(data(), "joao", "Nova#9"));
    EXPECT_TRUE(storeOperatorPassword(data(), 1, QStringLiteral("Outra")));
    EXPECT_TRUE(confirmaLoginSenha(data(), "admin", "OUTRA"));
    EXPECT_FALSE(storeOperatorPassword(data(), 999, QStringLiteral("x")));
}

TEST_F(OperatorLogin, storedProfileNamingNone_logsInWithTheFewestRights) {
    const QString phrase = data().protectionPassPhrase();
    // Profiles 0 and 9 are stored under codes 60 and 69, and both log in as Monitor.
    for (const int stored : {0, 9}) {
        const int code = 60 + stored;
        const QString login = QStringLiteral("perfil%1").arg(stored);
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO USUARIO VALUES (?, 'Sem perfil', ?, ?, ?)"),
                         {code, login, catalog::protect(QStringLiteral("senha1"), phrase), stored}));
        const std::optional<CurrentOperator> accepted = confirmaLoginSenha(data(), login, "senha1");
        ASSERT_TRUE(accepted) << stored;
        EXPECT_EQ(accepted->code, code);
        EXPECT_EQ(accepted->profile, Profile::Monitor) << stored;
    }
}

} // namespace
} // namespace vxp::db
