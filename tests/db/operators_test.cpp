/*
 * Tests saving, removing, reading and listing operators. SetUp makes the administrator the current
 * operator, so history rows carry operator 1. The add helper saves a new operator with password
 * senha1 and returns its code. The tests cover the rule that keeps at least one administrator,
 * login uniqueness, validation order, password keeping on edit, and the profile numbers.
 */
#include "database_fixture.h"

#include "db/history.h"
#include "db/operator_login.h"
#include "db/operators.h"

namespace vxp::db {
namespace {

class Operators : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        data().setCurrentOperator({1, QStringLiteral("Administrador"), Profile::Administrador});
    }
    int add(const char* name, const char* login, Profile profile) {
        const SaveOutcome saved = saveOperator(data(), {0, name, login, QStringLiteral("senha1"), profile});
        EXPECT_TRUE(saved.saved) << login << ": " << saved.message.toStdString();
        return saved.code;
    }
};

// With a second administrator, removing code 1 is allowed and logged as event 33 with item 1. Its
// name still resolves afterwards. Then the second becomes the last administrator, so removing or
// demoting it is refused, each with its own message.
TEST_F(Operators, lastAdministrator_cannotBeDeletedOrDemoted) {
    const QString refusal = QStringLiteral("Este usuário não pode ser excluido pois é necessário pelo menos "
                                           "um usuário com perfil administrador.");
    EXPECT_EQ(sourceText(removeOperator(data(), 1).message), refusal);

    const int second = add("Chefe", "chefe", Profile::Administrador);
    ASSERT_TRUE(removeOperator(data(), 1).removed);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{33, 1, 0, 1}));
    EXPECT_EQ(operatorName(data(), 1), QStringLiteral("Administrador"));

    EXPECT_EQ(sourceText(removeOperator(data(), second).message), refusal);
    // The empty password here leaves the stored password unchanged.
    const SaveOutcome demoted = saveOperator(data(), {second, "Chefe", "chefe", {}, Profile::Supervisor});
    EXPECT_FALSE(demoted.saved);
    EXPECT_EQ(sourceText(demoted.message),
              QStringLiteral("É necessário pelo menos um usuário com perfil administrador."));
    EXPECT_EQ(readOperator(data(), second)->profile, Profile::Administrador);
}

struct LoginCase {
    int editedCode; // 0 new, -1 the operator "joao"
    const char* login;
    bool accepted;
};

// Logins clash whatever the case, but an operator may change the case of its own login. After the
// cases before it, joao holds "JOAO" and code 1 holds "Admin", so joao cannot take "admin".
TEST_F(Operators, logins_areUniqueWithoutRegardToCase) {
    const int joao = add("João", "joao", Profile::Operador);
    const LoginCase cases[] = {
        {0, "JOAO", false}, {0, "Joao", false}, {0, "admin", false},  {0, "AdMiN", false},
        {-1, "JOAO", true}, {1, "Admin", true}, {-1, "admin", false}, {0, "joao2", true},
    };
    for (const LoginCase& c : cases) {
        const int code = c.editedCode == -1 ? joao : c.editedCode;
        const SaveOutcome saved = saveOperator(
            data(), {code, "Nome", c.login, "abcd", code == 1 ? Profile::Administrador : Profile::Operador});
        EXPECT_EQ(saved.saved, c.accepted) << c.login;
        EXPECT_EQ(sourceText(saved.message),
                  c.accepted ? QString() : QStringLiteral("Este login já está sendo usado por outro usuário"))
            << c.login;
    }
}

struct RuleCase {
    OperatorEdit edit;
    const char* message;
};

// Name, login and password are each trimmed and checked for at least 4 characters, in that order:
// " abc " counts as 3. A short non-empty password is refused even when editing code 1. Profiles 0
// and 5 and unknown code 777 get the general message.
TEST_F(Operators, editorRules_areCheckedInOrder) {
    const RuleCase cases[] = {
        {{0, " ", "abcd", "abcd", Profile::Operador}, "Informe um nome para o usuário"},
        {{0, "Ana", " abc ", "abcd", Profile::Operador},
         "Informe um identificador contendo pelo menos 4 caracteres para login do usuário"},
        {{0, "Ana", "anab", "abc", Profile::Operador},
         "Informe uma senha contendo pelo menos 4 caracteres para o usuário"},
        {{0, "Ana", "anab", "", Profile::Operador},
         "Informe uma senha contendo pelo menos 4 caracteres para o usuário"},
        {{1, "Ana", "ADMIN", "abc", Profile::Administrador},
         "Informe uma senha contendo pelo menos 4 caracteres para o usuário"},
        {{0, "Ana", "anab", "abcd", static_cast<Profile>(0)},
         "Não foi possível salvar informações do usuário"},
        {{0, "Ana", "anab", "abcd", static_cast<Profile>(5)},
         "Não foi possível salvar informações do usuário"},
        {{777, "Ana", "anab", "abcd", Profile::Operador}, "Não foi possível salvar informações do usuário"},
    };
    for (const RuleCase& c : cases) {
        const SaveOutcome saved = saveOperator(data(), c.edit);
        EXPECT_FALSE(saved.saved) << c.message;
        EXPECT_EQ(sourceText(saved.message), QString::fromUtf8(c.message));
    }
    // No case was saved, so the administrator is still the only operator.
    EXPECT_EQ(listOperators(data())->size(), 1);
}

// Creating logs event 32 and editing logs event 34, both with client 0 even though client 5 is
// open. Name and login are trimmed, and a blank password keeps senha1.
TEST_F(Operators, editing_keepsTheStoredPasswordWhenTheBoxIsEmptyAndRecordsHistory) {
    const int code = add("Ana", "anab", Profile::Operador);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{32, code, 0, 1}));

    data().setOpenClient(5);
    ASSERT_TRUE(saveOperator(data(), {code, " Ana Paula ", " anapaula ", "  ", Profile::Supervisor}).saved);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{34, code, 0, 1}));
    const std::optional<OperatorRow> row = readOperator(data(), code);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, QStringLiteral("Ana Paula"));
    EXPECT_EQ(row->login, QStringLiteral("anapaula"));
    EXPECT_EQ(row->profile, Profile::Supervisor);
    EXPECT_TRUE(confirmaLoginSenha(data(), "anapaula", "senha1"));

    ASSERT_TRUE(saveOperator(data(), {code, "Ana", "anapaula", "nova1", Profile::Supervisor}).saved);
    EXPECT_FALSE(confirmaLoginSenha(data(), "anapaula", "senha1"));
    EXPECT_TRUE(confirmaLoginSenha(data(), "anapaula", "nova1"));
}

// The administrator is named Administrador, so it sorts between Bia and Zé.
TEST_F(Operators, list_isOrderedByName) {
    add("Zé", "zeze", Profile::Operador);
    add("Bia", "biab", Profile::Monitor);
    const std::optional<QList<OperatorRow>> rows = listOperators(data());
    ASSERT_TRUE(rows);
    QStringList names;
    for (const OperatorRow& row : *rows)
        names.append(row.name);
    EXPECT_EQ(names, (QStringList{"Administrador", "Bia", "Zé"}));
}

// Profiles are stored as 1 to 4. Stored values outside that range read back with no profile at
// all, where login maps them to Monitor.
TEST_F(Operators, profiles_areStoredAsTheirNumbersAndOtherNumbersReadAsNone) {
    const std::pair<Profile, int> written[] = {
        {Profile::Administrador, 1}, {Profile::Supervisor, 2}, {Profile::Operador, 3}, {Profile::Monitor, 4}};
    for (const auto& [profile, stored] : written) {
        const int code = add("Novo", QStringLiteral("novo%1").arg(stored).toLatin1().constData(), profile);
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT USU_PERFIL FROM USUARIO WHERE USU_CODIGO = ?"), {code}).toInt(),
            stored);
    }

    const struct {
        int stored;
        std::optional<Profile> read;
    } cases[] = {
        {1, Profile::Administrador}, {2, Profile::Supervisor}, {3, Profile::Operador},
        {4, Profile::Monitor},       {0, std::nullopt},        {9, std::nullopt},
    };
    for (const auto& c : cases) {
        const int code = 100 + c.stored;
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO USUARIO VALUES (?, 'Outro', ?, 'x', ?)"),
                         {code, QStringLiteral("login%1").arg(code), c.stored}));
        const std::optional<OperatorRow> row = readOperator(data(), code);
        ASSERT_TRUE(row) << c.stored;
        EXPECT_EQ(row->profile, c.read) << c.stored;
    }
}

} // namespace
} // namespace vxp::db
