/*
 * Drives one GridSearch through a scripted run of searches over a three-row table and checks the
 * cell each step returns. All steps share the search object's state, so their order matters.
 * Repeating the same text with the same options continues after the previous hit. A miss, a new
 * text or new options start again from the top.
 */
#include "ui/grid_search.h"

#include <gtest/gtest.h>

namespace vxp::app {
namespace {

// Cells are addressed as {row, column}. "admin" matches the start of the name cell in row 0 as
// well as the login cell.
const QList<QStringList> kRows{
    {QStringLiteral("1"), QStringLiteral("Administrador"), QStringLiteral("ADMIN")},
    {QStringLiteral("7"), QStringLiteral("Ana Maria"), QStringLiteral("ana")},
    {QStringLiteral("9"), QStringLiteral("Mariana"), QStringLiteral("mari")},
};

struct Search {
    const char* text;
    ui::SearchOptions options;
    std::optional<ui::CellPosition> expected;
};

TEST(GridSearch, searches_continueForTheSameTextAndRestartForANewOne) {
    // The first option flag makes case matter: lower-case "admin" then misses, while "ADMIN" still
    // hits column 2. The second flag asks for whole words.
    const Search steps[] = {
        {"admin", {}, ui::CellPosition{0, 1}},
        {"admin", {}, ui::CellPosition{0, 2}},
        {"admin", {}, std::nullopt},
        {"admin", {}, ui::CellPosition{0, 1}}, // after nothing found: from the top
        {"admin", {true, false}, std::nullopt},
        {"ADMIN", {true, false}, ui::CellPosition{0, 2}},
        {"ana", {}, ui::CellPosition{1, 1}},
        {"ana", {}, ui::CellPosition{1, 2}},
        {"ana", {}, ui::CellPosition{2, 1}},
        {"ana", {false, true}, ui::CellPosition{1, 1}}, // new options: from the top
        {"ana", {false, true}, ui::CellPosition{1, 2}},
        {"ana", {false, true}, std::nullopt}, // "Mariana" holds no whole word "ana"
        {"mari", {false, true}, ui::CellPosition{2, 2}},
        {"a.a", {}, std::nullopt}, // the text is no pattern
        {"", {}, std::nullopt},
    };
    ui::GridSearch search;
    for (const Search& step : steps) {
        SCOPED_TRACE(step.text);
        EXPECT_EQ(search.next(kRows, QString::fromUtf8(step.text), step.options), step.expected);
    }
}

} // namespace
} // namespace vxp::app
