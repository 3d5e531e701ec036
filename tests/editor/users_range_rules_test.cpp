/*
 * Checks the refusal text of the add and remove user-range dialogs against a fixed set of present
 * users, the reading of box texts as whole numbers, and which cell text the remove dialog copies
 * into its first box. Expected messages go through shownText before comparing, and an empty
 * message stands for an accepted range.
 */
#include "editor/users/users_range_rules.h"
#include "shown_text.h"

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

enum class Dialog { Add, Remove };

TEST(UserRangeRules, dialogs_refuseTheFirstBrokenRule) {
    // Users 10, 12, 15, 20, 30 and 3996 exist. The first box is judged before the last, so with 15
    // and 20 both present only 15 is named. A valid first box narrows the last box to
    // first+1..3996: first 7 with last 5000 or 0 reports 8 to 3996, while 25 then 11 gets the
    // ordering message instead.
    const std::set<int> present{10, 12, 15, 20, 30, 3996};
    const struct {
        Dialog dialog;
        const char* first;
        const char* last;
        const char* message;
    } cases[]{
        {Dialog::Add, "16", "19", ""},
        {Dialog::Add, "11", "", ""},
        {Dialog::Add, " 7 ", " ", ""},
        {Dialog::Add, "5", "25", ""}, // numbers between need not be free
        {Dialog::Add, "", "20", "[Informe um número (entre 1 e 3996) para o usuário]"},
        {Dialog::Add, "0", "", "[Informe um número (entre 1 e 3996) para o usuário]"},
        {Dialog::Add, "3997", "", "[Informe um número (entre 1 e 3996) para o usuário]"},
        {Dialog::Add, "x", "", "[Informe um número (entre 1 e 3996) para o usuário]"},
        {Dialog::Add, "15", "20", "[Usuário] 15 [já existe]"},
        {Dialog::Add, "7", "5000", "Informe um número (entre 8 e 3996) para o usuário"},
        {Dialog::Add, "7", "0", "Informe um número (entre 8 e 3996) para o usuário"},
        {Dialog::Add, "11", "30", "[Usuário] 30 [já existe]"},
        {Dialog::Add, "25", "11", "[Usuário final deve ser maior que usuário inicial]"},
        {Dialog::Add, "25", "25", "[Usuário final deve ser maior que usuário inicial]"},
        {Dialog::Remove, "10", "20", ""}, // numbers between need not be there
        {Dialog::Remove, "12", "", ""},
        {Dialog::Remove, "", "", "[Informe um número (entre 1 e 3996) para o usuário]"},
        {Dialog::Remove, "4000", "", "[Informe um número (entre 1 e 3996) para o usuário]"},
        {Dialog::Remove, "31", "", "[Usuário] 31 [não existe]"},
        {Dialog::Remove, "10", "4000", "Informe um número (entre 11 e 3996) para o usuário"},
        {Dialog::Remove, "10", "16", "[Usuário] 16 [não existe]"},
        {Dialog::Remove, "20", "10", "[Usuário final deve ser maior que usuário inicial]"},
    };
    for (const auto& c : cases) {
        const QString expected = shownText(c.message);
        const QString first = QString::fromUtf8(c.first);
        const QString last = QString::fromUtf8(c.last);
        // The streamed dialog name and both box texts tell which case failed.
        EXPECT_EQ(c.dialog == Dialog::Add ? addRangeRefusal(first, last, present)
                                          : removeRangeRefusal(first, last, present),
                  expected)
            << (c.dialog == Dialog::Add ? "add " : "remove ") << c.first << " - " << c.last;
    }
}

// Surrounding spaces are ignored, leading zeros dropped, an empty last box gives nullopt and a
// non-number reads as 0.
TEST(UserRangeRules, boxTexts_readAsWholeNumbers) {
    EXPECT_EQ(userRangeOf(QStringLiteral(" 12 "), QString()), (UserRange{12, std::nullopt}));
    EXPECT_EQ(userRangeOf(QStringLiteral("7"), QStringLiteral("0020")), (UserRange{7, 20}));
    EXPECT_EQ(userRangeOf(QStringLiteral("a"), QStringLiteral("b")), (UserRange{0, 0}));
}

// Only the cell 150 is copied; the names and 12345 leave the box empty.
TEST(UserRangeRules, removeDialogsFirstBox_takesOnlyANumberCell) {
    EXPECT_EQ(firstNumberBoxText(QStringLiteral("150")), QStringLiteral("150"));
    EXPECT_EQ(firstNumberBoxText(QStringLiteral("Instalador")), QString());
    EXPECT_EQ(firstNumberBoxText(QStringLiteral("Cfg Remota")), QString());
    EXPECT_EQ(firstNumberBoxText(QStringLiteral("12345")), QString());
}

} // namespace
} // namespace vxp::editor
