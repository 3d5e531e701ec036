/*
 * Tests the operator list TFormUsuarios, its editor TFormEdUsuario and the rights check in
 * openOperatorList, with operator 1 as the current administrator. Helpers save operators directly
 * through db::saveOperator, read the list grid back as pipe-joined text, and try a login in a
 * fresh TFormAcesso to prove which password is stored. Editor steps run in whenModal callbacks
 * registered before the click that opens the editor. Messages and questions are kept in told_ and
 * asked_, and answer_ sets the reply given to questions.
 */
#include "dialog_fixture.h"

#include "app/operators/login_dialog.h"
#include "app/operators/operator_edit_dialog.h"
#include "app/operators/operator_list_dialog.h"
#include "db/history.h"
#include "db/operator_login.h"
#include "db/operators.h"
#include "ui/find_dialog.h"

#include <QComboBox>
#include <QTableWidget>

namespace vxp::app {
namespace {

class OperatorDialogs : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // openOperatorList checks the current operator's profile, so an administrator is set
        // before every test.
        data().setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
    }
    // Code 0 asks for a new record. The returned code is the one the save assigned, and a failed
    // save reports its message.
    int add(const char* name, const char* login, const char* password, db::Profile profile) {
        const db::SaveOutcome saved = db::saveOperator(data(), {0, name, login, password, profile});
        EXPECT_TRUE(saved.saved) << saved.message.toStdString();
        return saved.code;
    }
    // The grid's rows as "code|name|login|profile".
    static QStringList rows(TFormUsuarios& list) {
        QTableWidget* grid = child<QTableWidget>(list, "grid");
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column)
                cells << db::sourceText(grid->item(row, column)->text());
            texts << cells.join(u'|');
        }
        return texts;
    }
    static void select(TFormUsuarios& list, int row) { child<QTableWidget>(list, "grid")->selectRow(row); }
    // Used to prove which password is stored after a save.
    bool logsIn(const char* login, const char* password) {
        TFormAcesso dialog(data(), recordingBoxes());
        type(dialog, "login", QString::fromUtf8(login));
        type(dialog, "password", QString::fromUtf8(password));
        click(dialog, "ok");
        return dialog.loggedIn().has_value();
    }
};

// profile is what the current operator is given for the case.
struct RightsCase {
    int code; // 0: nobody logged in
    db::Profile profile;
    const char* message; // nullptr: refused without a message
};

// With code 0 the list is refused without a message. Each of the three lower profiles with a code
// gets the authorization error.
TEST_F(OperatorDialogs, operatorList_isRefusedBelowAdministrator) {
    const RightsCase cases[] = {
        {0, db::Profile::Monitor, nullptr},
        {5, db::Profile::Supervisor, "Usuário não possui autorização de acesso à esta função"},
        {6, db::Profile::Operador, "Usuário não possui autorização de acesso à esta função"},
        {7, db::Profile::Monitor, "Usuário não possui autorização de acesso à esta função"},
    };
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(c.code);
        told_.clear();
        data().setCurrentOperator({c.code, QStringLiteral("Alguém"), c.profile});
        EXPECT_FALSE(openOperatorList(data(), recordingBoxes()));
        if (!c.message) {
            EXPECT_TRUE(told_.isEmpty());
            continue;
        }
        ASSERT_EQ(told_.size(), 1);
        EXPECT_EQ(told_.first().caption, QStringLiteral("Erro"));
        EXPECT_EQ(told_.first().text, QString::fromUtf8(c.message));
    }
}

TEST_F(OperatorDialogs, newOperator_isCheckedSavedListedAndCanLogIn) {
    TFormUsuarios list(data(), recordingBoxes());
    list.load(1);
    // A new operator starts as Operador. Login "Admin" is refused as taken although the stored
    // login is ADMIN, so the check ignores case. Both refusals leave the editor open for the next
    // try.
    whenModal<TFormEdUsuario>([](TFormEdUsuario& editor) {
        EXPECT_EQ(db::sourceText(child<QComboBox>(editor, "profile")->currentText()),
                  QStringLiteral("Operador"));
        type(editor, "name", QStringLiteral("Beatriz"));
        type(editor, "login", QStringLiteral("Admin"));
        type(editor, "password", QStringLiteral("bia2024"));
        type(editor, "confirmation", QStringLiteral("bia2024"));
        click(editor, "ok"); // the built-in administrator's login: refused, stays open
        type(editor, "login", QStringLiteral("bia"));
        click(editor, "ok"); // too short
        type(editor, "login", QStringLiteral("beatriz"));
        // Index 1 is saved as Supervisor, as the list row below shows.
        child<QComboBox>(editor, "profile")->setCurrentIndex(1);
        click(editor, "ok");
    });
    click(list, "add");

    ASSERT_EQ(told_.size(), 2);
    EXPECT_EQ(told_.at(0).text, QStringLiteral("Este login já está sendo usado por outro usuário"));
    EXPECT_EQ(
        told_.at(1).text,
        QStringLiteral("Informe um identificador contendo pelo menos 4 caracteres para login do usuário"));
    EXPECT_EQ(told_.at(1).caption, QStringLiteral("Erro"));
    EXPECT_EQ(told_.at(1).icon, ui::MessageIcon::Critical);
    const int code =
        scalar(QStringLiteral("SELECT USU_CODIGO FROM USUARIO WHERE USU_LOGIN = 'beatriz'")).toInt();
    ASSERT_GT(code, 1);
    EXPECT_EQ(rows(list), (QStringList{QStringLiteral("1|Administrador|ADMIN|Administrador"),
                                       QStringLiteral("%1|Beatriz|beatriz|Supervisor").arg(code)}));
    // After saving, the list shows the new operator and puts the current row on it.
    EXPECT_EQ(child<QTableWidget>(list, "grid")->currentRow(), 1);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{32, code, 0, 1}));
    EXPECT_TRUE(logsIn("beatriz", "bia2024"));
}

// The editor shows the login but leaves the password box empty. Saving with it still empty keeps
// the stored password, which still logs in.
TEST_F(OperatorDialogs, editingWithoutAPassword_keepsTheStoredOne) {
    const int code = add("Carlos", "carlos", "senha99", db::Profile::Operador);
    TFormUsuarios list(data(), recordingBoxes());
    list.load(code);
    bool passwordShown = true;
    whenModal<TFormEdUsuario>([&](TFormEdUsuario& editor) {
        passwordShown = !child(editor, "password")->text().isEmpty();
        EXPECT_EQ(child(editor, "login")->text(), QStringLiteral("carlos"));
        type(editor, "name", QStringLiteral("Carlos Souza"));
        child<QComboBox>(editor, "profile")->setCurrentIndex(1);
        click(editor, "ok");
    });
    click(list, "edit");

    EXPECT_FALSE(passwordShown);
    EXPECT_TRUE(told_.isEmpty());
    EXPECT_EQ(rows(list).at(1), QStringLiteral("%1|Carlos Souza|carlos|Supervisor").arg(code));
    EXPECT_EQ(lastHistoryRow(), (QVariantList{34, code, 0, 1}));
    EXPECT_TRUE(logsIn("carlos", "senha99"));
}

// Stored profiles 0 and 9 have no name in the list and show as empty text. For every case the
// editor opens with no profile chosen, and saving without choosing one writes 4, listed as
// Monitor.
TEST_F(OperatorDialogs, profileTheListDoesNotOffer_isShownAsStoredAndKeptAsObeyed) {
    const struct {
        int stored;
        const char* listed; // the profile text of the list
        const char* kept;   // after editing without choosing a profile
        int storedAfter;
    } cases[] = {
        {4, "Monitor", "Monitor", 4},
        {0, "", "Monitor", 4},
        {9, "", "Monitor", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Code and login come from the stored value so that each case adds a distinct operator;
        // for example, stored 9 gives code 109 and login vigia9.
        const int code = 100 + c.stored;
        // The values follow the order code, name, login, password, profile.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO USUARIO VALUES (?, 'Vigia', ?, 'x', ?)"),
                         {code, QStringLiteral("vigia%1").arg(c.stored), c.stored}));
        TFormUsuarios list(data(), recordingBoxes());
        list.load(code);
        EXPECT_TRUE(rows(list).contains(
            QStringLiteral("%1|Vigia|vigia%2|%3").arg(code).arg(c.stored).arg(QString::fromUtf8(c.listed))));
        whenModal<TFormEdUsuario>([](TFormEdUsuario& editor) {
            EXPECT_EQ(child<QComboBox>(editor, "profile")->currentIndex(), -1);
            type(editor, "name", QStringLiteral("Vigia Noturno"));
            click(editor, "ok");
        });
        click(list, "edit");
        EXPECT_TRUE(told_.isEmpty());
        EXPECT_TRUE(rows(list).contains(QStringLiteral("%1|Vigia Noturno|vigia%2|%3")
                                            .arg(code)
                                            .arg(c.stored)
                                            .arg(QString::fromUtf8(c.kept))));
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT USU_PERFIL FROM USUARIO WHERE USU_CODIGO = ?"), {code}).toInt(),
            c.storedAfter);
    }
}

// A new operator gets a login typed; an existing one is loaded. Any difference between password
// and confirmation is refused, including a case-only difference and a confirmation typed with no
// password. The editor stays unaccepted with the confirmation focused and selected, and nothing is
// stored.
TEST_F(OperatorDialogs, passwordWithoutItsConfirmation_isRefusedAndNothingStored) {
    const int code = add("Carlos", "carlos", "senha99", db::Profile::Operador);
    const struct {
        const char* scenario;
        int editedCode; // 0: a new operator
        const char* password;
        const char* confirmation;
    } cases[] = {
        {"new operator, confirmation differs", 0, "bia2024", "bia2025"},
        {"new operator, no confirmation", 0, "bia2024", ""},
        {"new password of an operator, confirmation differs", code, "nova1234", "Nova1234"},
        {"only a confirmation typed", code, "", "nova1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        told_.clear();
        TFormEdUsuario editor(data(), recordingBoxes());
        if (c.editedCode)
            ASSERT_TRUE(editor.load(c.editedCode));
        else
            type(editor, "login", QStringLiteral("beatriz"));
        type(editor, "name", QStringLiteral("Beatriz"));
        type(editor, "password", QString::fromUtf8(c.password));
        type(editor, "confirmation", QString::fromUtf8(c.confirmation));
        click(editor, "ok");

        ASSERT_EQ(told_.size(), 1);
        EXPECT_EQ(told_.first().caption, QStringLiteral("Erro"));
        EXPECT_EQ(told_.first().text, QStringLiteral("A confirmação não é igual à senha informada"));
        EXPECT_EQ(editor.result(), 0);
        EXPECT_EQ(editor.focusWidget(), child(editor, "confirmation"));
        EXPECT_EQ(child(editor, "confirmation")->selectedText(), QString::fromUtf8(c.confirmation));
        // Two rows: operator 1 and the one added above, with its name and password unchanged.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt(), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT USU_NOME FROM USUARIO WHERE USU_CODIGO = ?"), {code}),
                  QStringLiteral("Carlos"));
        EXPECT_TRUE(logsIn("carlos", "senha99"));
    }
}

// Operator 1 is the only administrator, so removal is refused with an information message before
// any confirmation is asked.
TEST_F(OperatorDialogs, deletingTheLastAdministrator_isRefusedBeforeAsking) {
    TFormUsuarios list(data(), recordingBoxes());
    list.load(1);
    click(list, "remove");
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().caption, QStringLiteral("Informação"));
    EXPECT_EQ(told_.first().icon, ui::MessageIcon::Warning);
    EXPECT_EQ(told_.first().text, QStringLiteral("Este usuário não pode ser excluido pois é necessário pelo "
                                                 "menos um usuário com perfil administrador."));
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_EQ(rows(list).size(), 1);
}

// A second administrator can be removed. With answer_ false both rows stay. With answer_ true the
// row goes and a history row is written, and db::operatorName still resolves the removed
// operator's name.
TEST_F(OperatorDialogs, deleting_onNoKeepsAndOnYesRemovesWithHistory) {
    const int code = add("Zé", "zeze", "senha1", db::Profile::Administrador);
    TFormUsuarios list(data(), recordingBoxes());
    list.load(code);
    answer_ = false;
    click(list, "remove");
    // Each question is kept as caption|text.
    EXPECT_EQ(asked_, QStringList{QStringLiteral("Confirmação|Confirma exclusão de Zé ?")});
    EXPECT_EQ(rows(list).size(), 2);

    answer_ = true;
    click(list, "remove");
    EXPECT_TRUE(told_.isEmpty());
    EXPECT_EQ(rows(list), QStringList{QStringLiteral("1|Administrador|ADMIN|Administrador")});
    EXPECT_EQ(lastHistoryRow(), (QVariantList{33, code, 0, 1}));
    EXPECT_EQ(db::operatorName(data(), code), QStringLiteral("Zé"));
}

// The find dialog is created as a child of the list. A hit moves the current cell to the login
// column of the matching row; a miss gives one no-match warning.
TEST_F(OperatorDialogs, findButton_selectsTheFoundCellOrSaysThereIsNone) {
    add("Zé", "zeze", "senha1", db::Profile::Operador);
    TFormUsuarios list(data(), recordingBoxes());
    list.load(1);
    click(list, "find");
    auto* find = list.findChild<ui::GridFindDialog*>();
    ASSERT_NE(find, nullptr);
    QTableWidget* grid = child<QTableWidget>(list, "grid");

    type(*find, "text", QStringLiteral("zeze"));
    click(*find, "find");
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_TRUE(told_.isEmpty());

    type(*find, "text", QStringLiteral("ninguem"));
    click(*find, "find");
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().caption, QStringLiteral("Informação"));
    EXPECT_EQ(told_.first().text, QStringLiteral("Nenhuma ocorrência encontrada"));
    EXPECT_EQ(told_.first().icon, ui::MessageIcon::Warning);
}

} // namespace
} // namespace vxp::app
