// The "Senhas" page refuses a password two users share, names both rows as
// the grid titles them and selects the first, where the installer starts.
#include "editor/passwords/passwords_page.h"
#include "shown_text.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// Row numbers here are 1-based grid rows. Model 24's row 30 is titled 26, and model 65's rows 64
// and 83 are titled 60 and PGM 19, which is what the expected messages show.
TEST(PasswordsPage, repeatedPassword_namesBothRowsAndSelectsTheFirst) {
    const struct {
        const char* name;
        catalog::ModelCode model;
        int firstRow; // grid rows as the description numbers them
        int secondRow;
        const char* message;
    } cases[]{
        {"two users", 24, 9, 16, "[Senha] 3030 [não deve ser repetida] (05 [e] 12)"},
        {"user and installer", 24, 3, 30, "[Senha] 3030 [não deve ser repetida] ([Instalador] [e] 26)"},
        {"user and PGM of 65", 65, 64, 83, "[Senha] 3030 [não deve ser repetida] (60 [e] [PGM] 19)"},
    };
    // Each case builds a fresh copy, so passwords typed in one case do not carry over into the
    // next.
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, 0x50);
        PasswordsPage page(copy, copy);
        page.load();
        page.show();
        PasswordTableModel& grid = page.grid();
        // Column 1 holds the password, and the 1-based row becomes a 0-based model index.
        const auto type = [&](int row, const char* password) {
            ASSERT_TRUE(grid.setData(grid.index(row - 1, 1), QString::fromLatin1(password), Qt::EditRole))
                << c.name << " row " << row;
        };
        // Master, installer and remote configuration are set so that the repeated 3030 is the only
        // problem check can find.
        type(1, "1111");
        type(3, "3333");
        type(4, "444444");
        type(c.firstRow, "3030");
        type(c.secondRow, "3030");
        auto* view = page.findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        // The current index is moved to the first row so that the test can see check move it to
        // the repeated password's first row.
        view->setCurrentIndex(grid.index(0, 1));

        const std::optional<PasswordProblem> problem = page.check();

        ASSERT_TRUE(problem.has_value()) << c.name;
        EXPECT_EQ(passwordProblemMessage(*problem), shownText(c.message)) << c.name;
        EXPECT_EQ(view->currentIndex().row(), c.firstRow - 1) << c.name;
        EXPECT_TRUE(view->selectionModel()->isSelected(grid.index(c.firstRow - 1, 1))) << c.name;
    }
}

} // namespace
} // namespace vxp::editor
