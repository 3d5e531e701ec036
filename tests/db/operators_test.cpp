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
        data().setCurrentOperator({1, QStringLiteral("Administrador"), 1});
    }
    int add(const char* name, const char* login, int profile) {
        const SaveOutcome saved = saveOperator(data(), {0, name, login, QStringLiteral("senha1"), profile});
        EXPECT_TRUE(saved.saved) << login << ": " << saved.message.toStdString();
        return saved.code;
    }
};

TEST_F(Operators, lastAdministrator_cannotBeDeletedOrDemoted) {
    const QString refusal = QStringLiteral("Este usuário não pode ser excluido pois é necessário pelo menos "
                                           "um usuário com perfil administrador.");
    EXPECT_EQ(sourceText(removeOperator(data(), 1).message), refusal);

    const int second = add("Chefe", "chefe", 1);
    ASSERT_TRUE(removeOperator(data(), 1).removed);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{33, 1, 0, 1}));
    EXPECT_EQ(operatorName(data(), 1), QStringLiteral("Administrador"));

    EXPECT_EQ(sourceText(removeOperator(data(), second).message), refusal);
    const SaveOutcome demoted = saveOperator(data(), {second, "Chefe", "chefe", {}, 2});
    EXPECT_FALSE(demoted.saved);
    EXPECT_EQ(sourceText(demoted.message),
              QStringLiteral("É necessário pelo menos um usuário com perfil administrador."));
    EXPECT_EQ(readOperator(data(), second)->profile, 1);
}

struct LoginCase {
    int editedCode; // 0 new, -1 the operator "joao"
    const char* login;
    bool accepted;
};

TEST_F(Operators, logins_areUniqueWithoutRegardToCase) {
    const int joao = add("João", "joao", 3);
    const LoginCase cases[] = {
        {0, "JOAO", false}, {0, "Joao", false}, {0, "admin", false},  {0, "AdMiN", false},
        {-1, "JOAO", true}, {1, "Admin", true}, {-1, "admin", false}, {0, "joao2", true},
    };
    for (const LoginCase& c : cases) {
        const int code = c.editedCode == -1 ? joao : c.editedCode;
        const SaveOutcome saved = saveOperator(data(), {code, "Nome", c.login, "abcd", code == 1 ? 1 : 3});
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

TEST_F(Operators, editorRules_areCheckedInOrder) {
    const RuleCase cases[] = {
        {{0, " ", "abcd", "abcd", 3}, "Informe um nome para o usuário"},
        {{0, "Ana", " abc ", "abcd", 3},
         "Informe um identificador contendo pelo menos 4 caracteres para login do usuário"},
        {{0, "Ana", "anab", "abc", 3}, "Informe uma senha contendo pelo menos 4 caracteres para o usuário"},
        {{0, "Ana", "anab", "", 3}, "Informe uma senha contendo pelo menos 4 caracteres para o usuário"},
        {{1, "Ana", "ADMIN", "abc", 1}, "Informe uma senha contendo pelo menos 4 caracteres para o usuário"},
        {{0, "Ana", "anab", "abcd", 0}, "Não foi possível salvar informações do usuário"},
        {{0, "Ana", "anab", "abcd", 5}, "Não foi possível salvar informações do usuário"},
        {{777, "Ana", "anab", "abcd", 3}, "Não foi possível salvar informações do usuário"},
    };
    for (const RuleCase& c : cases) {
        const SaveOutcome saved = saveOperator(data(), c.edit);
        EXPECT_FALSE(saved.saved) << c.message;
        EXPECT_EQ(sourceText(saved.message), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(listOperators(data())->size(), 1);
}

TEST_F(Operators, editing_keepsTheStoredPasswordWhenTheBoxIsEmptyAndRecordsHistory) {
    const int code = add("Ana", "anab", 3);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{32, code, 0, 1}));

    data().setOpenClient(5);
    ASSERT_TRUE(saveOperator(data(), {code, " Ana Paula ", " anapaula ", "  ", 2}).saved);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{34, code, 0, 1}));
    const std::optional<OperatorRow> row = readOperator(data(), code);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, QStringLiteral("Ana Paula"));
    EXPECT_EQ(row->login, QStringLiteral("anapaula"));
    EXPECT_EQ(row->profile, 2);
    EXPECT_TRUE(confirmaLoginSenha(data(), "anapaula", "senha1"));

    ASSERT_TRUE(saveOperator(data(), {code, "Ana", "anapaula", "nova1", 2}).saved);
    EXPECT_FALSE(confirmaLoginSenha(data(), "anapaula", "senha1"));
    EXPECT_TRUE(confirmaLoginSenha(data(), "anapaula", "nova1"));
}

TEST_F(Operators, list_isOrderedByName) {
    add("Zé", "zeze", 3);
    add("Bia", "biab", 4);
    const std::optional<QList<OperatorRow>> rows = listOperators(data());
    ASSERT_TRUE(rows);
    QStringList names;
    for (const OperatorRow& row : *rows)
        names.append(row.name);
    EXPECT_EQ(names, (QStringList{"Administrador", "Bia", "Zé"}));
}

} // namespace
} // namespace vxp::db
