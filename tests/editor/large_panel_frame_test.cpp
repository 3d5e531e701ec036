// The large panel's editor: its pages, their transfer numbers, the users page
// guarding every save, the PGM user grids following the users, and a version
// of the whole image stored.
#include "editor/users/users_add_dialog.h"
#include "editor/users/users_page.h"
#include "editor_fixture.h"
#include "large_panel.h"
#include "modal_wait.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace vxp::editor {
namespace {

// Editor fixture over the large panel's copy. SetUp gives users 0, 3998, 3999 and 7 passwords
// before any test opens an editor.
class LargePanelFrame : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // Stops SetUp when the base fixture has already failed fatally, so no passwords are
        // written into it.
        ASSERT_FALSE(HasFatalFailure());
        copy_.setUserPassword(0, {0x12, 0x34, 0xAA});    // "Master"
        copy_.setUserPassword(3998, {0x43, 0x21, 0xAA}); // "Instalador"
        copy_.setUserPassword(3999, {0x65, 0x43, 0x21}); // "Cfg Remota"
        // User 7 is the row the PGM user grid shows after its first four rows.
        copy_.setUserPassword(7, {0x77, 0x77, 0xAA});
    }

    // Each tab title is passed through db::sourceText and trimmed, so it compares against the
    // Portuguese titles below.
    QStringList tabTexts(TFrameProgramacao& editor) {
        QStringList texts;
        for (int i = 0; i < editor.pager().count(); ++i)
            texts << db::sourceText(editor.pager().tabText(i)).trimmed();
        return texts;
    }

    WorkingCopy copy_{kLargePanel, 0};
};

TEST_F(LargePanelFrame, showsItsPagesInOrderWithTheirTransferNumbers) {
    auto editor = openEditor(copy_);
    const QStringList administrator{"Geral 1",    "Geral 2",          "Geral 3",  "Zonas",
                                    "Senhas",     "Comunicação",      "PGM",      "PGM de usuário",
                                    "Bloco PGM",  "Monitoramento IP", "Ethernet", "GPRS/3G",
                                    "Atv/Dtv",    "Fuso horário",     "Ronda",    "PGM Programada",
                                    "Barramento", "Comentários"};
    EXPECT_EQ(tabTexts(*editor), administrator) << tabTexts(*editor).join(u'|').toStdString();
    // A page's transfer number is what currentPageTabIndex returns while that page is the current
    // tab; pages not listed are checked only by title.
    const std::pair<EditorPageId, int> numbered[]{{EditorPageId::Geral1, 1},
                                                  {EditorPageId::Zonas, 4},
                                                  {EditorPageId::Senhas, 5},
                                                  {EditorPageId::Comunicacao, 7},
                                                  {EditorPageId::Pgm, 8},
                                                  {EditorPageId::BlocoPgm, 10},
                                                  {EditorPageId::PgmUsuario, 11},
                                                  {EditorPageId::Gprs, 15},
                                                  {EditorPageId::AtvDtv, 16},
                                                  {EditorPageId::Ronda, 19},
                                                  {EditorPageId::PgmProgramada, 20},
                                                  {EditorPageId::Barramento, 21}};
    for (const auto& [id, number] : numbered) {
        ASSERT_NE(editor->page(id), nullptr) << number;
        editor->pager().setCurrentWidget(editor->page(id));
        EXPECT_EQ(editor->currentPageTabIndex(), number);
    }

    // A Supervisor opens a second editor that lacks the Senhas tab and has no users page, with
    // every other page kept in order.
    data().setCurrentOperator({2, QStringLiteral("Supervisor"), db::Profile::Supervisor});
    WorkingCopy other{kLargePanel, 0};
    auto supervisors = openEditor(other);
    QStringList withoutUsers = administrator;
    withoutUsers.removeAll(QStringLiteral("Senhas"));
    EXPECT_EQ(tabTexts(*supervisors), withoutUsers);
    EXPECT_EQ(supervisors->usersPage(), nullptr);
}

TEST_F(LargePanelFrame, saveIsRefusedWithoutTheMasterPasswordAndStoresTheWholeImageOtherwise) {
    // A master password of 0xFF 0xFF 0xFF counts as unset, so salvaPaginas fails and shows exactly
    // one message.
    copy_.setUserPassword(0, {0xFF, 0xFF, 0xFF});
    auto editor = openEditor(copy_);
    EXPECT_FALSE(editor->salvaPaginas());
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(db::sourceText(messages_[0]), QStringLiteral("Senha Master deve ser definida"));

    copy_.setUserPassword(0, {0x12, 0x34, 0xAA});
    // Pages are reloaded from the copy so the restored master password is seen before saving
    // again.
    editor->carregaPaginas(kAllPages);
    ASSERT_TRUE(editor->salvaPaginas());
    editor->setConfigurationChanged();
    ASSERT_TRUE(editor->salvarConfiguracoes());
    // The stored binary must hold the whole image, 254241 bytes, the same as kLargeImageSize.
    EXPECT_EQ(scalar(QStringLiteral("SELECT OCTET_LENGTH(CFG_BINDADOS) FROM CONFIGORX WHERE CFG_CODIGO = ?"),
                     {editor->version()})
                  .toInt(),
              254241);
    EXPECT_EQ(lastHistoryRow().value(0).toInt(), 67);
}

TEST_F(LargePanelFrame, usersAddedOnSenhasBecomeRowsOfThePgmUserGrids) {
    auto editor = openEditor(copy_);
    const auto firstColumn = [&] {
        auto* grid = editor->page(EditorPageId::PgmUsuario)->findChild<QTableView*>();
        QStringList titles;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            titles << db::sourceText(grid->model()->index(row, 0).data().toString());
        return titles;
    };
    // Past the first four rows there is one row per user with a password, and at the start that is
    // only user 7.
    EXPECT_EQ(firstColumn().mid(4), QStringList{QStringLiteral("7")});

    // The handler is registered before the click that opens the dialog. It enters first 20 and
    // last 22 and presses ok, and the range adds users 20, 21 and 22.
    test_support::whenModal<TFormEdUsuarioORX>([](TFormEdUsuarioORX& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("first"))->setText(QStringLiteral("20"));
        dialog.findChild<QLineEdit*>(QStringLiteral("last"))->setText(QStringLiteral("22"));
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    editor->usersPage()->findChild<QPushButton*>(QStringLiteral("novo"))->click();
    // The new users become grid rows after 7 without reopening the page, and the editor reports
    // the configuration as changed.
    EXPECT_EQ(firstColumn().mid(4), (QStringList{"7", "20", "21", "22"}));
    EXPECT_TRUE(editor->configurationChanged());
}

} // namespace
} // namespace vxp::editor
