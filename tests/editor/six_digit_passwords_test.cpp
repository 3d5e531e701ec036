// "Senha com 6 dígitos" of "Geral 1" reaches the password grid of the open
// editor at once: the passwords take the new length, and a password typed
// afterwards is stored with it.
#include "editor/frame/programming_frame.h"
#include "editor/geral1/geral1_page.h"
#include "editor/geral1/geral1_settings.h"
#include "editor/passwords/passwords_page.h"
#include "editor_fixture.h"

#include <QCheckBox>

namespace vxp::editor {
namespace {

constexpr int kPasswordColumn = 1;

class SixDigitPasswords : public EditorFixture {};

QString shownPassword(TFrameProgramacao& editor, int row) {
    const PasswordTableModel& grid = editor.passwordsPage()->grid();
    return grid.data(grid.index(row - 1, kPasswordColumn), Qt::DisplayRole).toString();
}

// Master 1234 (slot 1 at 0), installer 5678 (slot 63 at 186), remote
// configuration 246810 (slot 64 at 189), user 01 1357 (slot 2 at 3); every
// 4-digit password keeps 0xAA in its third byte. Option off (675 bit 4 clear).
WorkingCopy storedPasswords(catalog::ModelCode model) {
    WorkingCopy copy(model, 0x50);
    const std::pair<int, std::uint8_t> bytes[]{{0, 0x12},   {1, 0x34},   {2, 0xAA},   {186, 0x56},
                                               {187, 0x78}, {188, 0xAA}, {189, 0x24}, {190, 0x68},
                                               {191, 0x1A}, {3, 0x13},   {4, 0x57},   {5, 0xAA}};
    for (const auto& [address, value] : bytes)
        copy.setByte(address, value);
    return copy;
}

TEST_F(SixDigitPasswords, tickingTheBox_reformatsTheGridAndTypedPasswordsKeepTheirLength) {
    for (catalog::ModelCode model : {catalog::ModelCode{24}, catalog::ModelCode{65}}) {
        WorkingCopy copy = storedPasswords(model);
        auto editor = openEditor(copy);
        auto* geral1 = editor->findChild<Geral1Page*>();
        ASSERT_NE(geral1, nullptr);
        QCheckBox& sixDigits = geral1->box(kSixDigitPasswords);
        ASSERT_FALSE(sixDigits.isChecked());

        sixDigits.click();
        EXPECT_EQ(shownPassword(*editor, 1), QStringLiteral("123400")) << int(model);
        EXPECT_EQ(shownPassword(*editor, 4), QStringLiteral("246810")) << int(model);
        EXPECT_EQ(shownPassword(*editor, 5), QStringLiteral("135700")) << int(model);
        PasswordTableModel& grid = editor->passwordsPage()->grid();
        ASSERT_TRUE(grid.setData(grid.index(5, kPasswordColumn), QStringLiteral("975310"), Qt::EditRole))
            << int(model);
        EXPECT_TRUE(editor->configurationChanged());

        ASSERT_TRUE(editor->salvaPaginas()) << messages_.join(u'\n').toStdString();
        EXPECT_TRUE(copy.bit(675, 4)) << int(model);
        // User 02, slot 3 at 6: all six digits, two per byte.
        EXPECT_EQ(copy.byte(6), 0x97) << int(model);
        EXPECT_EQ(copy.byte(7), 0x53) << int(model);
        EXPECT_EQ(copy.byte(8), 0x1A) << int(model);

        sixDigits.click();
        EXPECT_EQ(shownPassword(*editor, 6), QStringLiteral("9753")) << int(model);
        EXPECT_EQ(shownPassword(*editor, 4), QStringLiteral("246810")) << int(model);
        EXPECT_FALSE(grid.setData(grid.index(5, kPasswordColumn), QStringLiteral("975310"), Qt::EditRole))
            << "six digits are refused, not cut, once the option is off";
        EXPECT_EQ(shownPassword(*editor, 6), QStringLiteral("9753")) << int(model);
    }
}

} // namespace
} // namespace vxp::editor
