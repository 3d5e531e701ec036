/*
 * Exercises UserList on its own, without widgets: lists are built from plain numbers whose rows
 * all carry one fixed set of settings, then ranges are added or removed and the resulting numbers,
 * counts and settings are compared. Range rows get a different set of settings, so each row shows
 * whether it was already present or newly written. The last test ties the add and remove
 * conditions to the 3996-user limit.
 */
#include "editor/users/users_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace vxp::editor {
namespace {

UserSettings presentSettings() {
    return {QStringLiteral("1234"), QStringLiteral("5"), {}};
}

UserList listOf(std::initializer_list<int> numbers) {
    UserList list;
    for (int n : numbers)
        list.append({n, presentSettings()});
    return list;
}

std::vector<int> numbersOf(const UserList& list) {
    std::vector<int> numbers;
    for (const UserRow& row : list.rows())
        numbers.push_back(row.number);
    return numbers;
}

// Empty password, expiry "48" and two permits differ from presentSettings in every part, so a
// present row overwritten by add would be caught.
UserSettings rangeSettings() {
    UserSettings settings{QString(), QStringLiteral("48"), {}};
    settings.setPermits(UserPermission::PermiteAtivar, true);
    settings.setPermits(UserPermission::PartitionH, true);
    return settings;
}

TEST(UserList, addedRanges_goInNumberOrderAndSkipPresentNumbers) {
    // lastWritten is the row index of the last number the range wrote: in "10..20 around 15" the
    // rows become 1, 10..20, 40, so 20 sits at index 11; in the last case 12 is already present,
    // so the last written is 11 at index 1.
    const struct {
        const char* name;
        std::initializer_list<int> present;
        UserRange range;
        std::vector<int> numbers;
        int lastWritten;
    } cases[]{
        {"into an empty list", {}, {5, std::nullopt}, {5}, 0},
        {"between rows", {3, 8}, {5, std::nullopt}, {3, 5, 8}, 1},
        {"appended", {3, 8}, {9, std::nullopt}, {3, 8, 9}, 2},
        {"10..20 around 15", {1, 15, 40}, {10, 20}, {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 40}, 11},
        {"a range ending on a present number", {12}, {10, 12}, {10, 11, 12}, 1},
    };
    for (const auto& c : cases) {
        UserList list = listOf(c.present);
        EXPECT_EQ(list.add(c.range, rangeSettings()), c.lastWritten) << c.name;
        EXPECT_EQ(numbersOf(list), c.numbers) << c.name;
        EXPECT_EQ(list.count(), static_cast<int>(c.numbers.size())) << c.name;
        for (const UserRow& row : list.rows()) {
            const bool old = std::find(c.present.begin(), c.present.end(), row.number) != c.present.end();
            // Present numbers inside a range keep their own settings; only new rows take the
            // range's.
            EXPECT_EQ(row.settings, old ? presentSettings() : rangeSettings()) << c.name << " " << row.number;
        }
    }
}

TEST(UserList, removedRanges_takeEveryRowBetweenTheirNumbers) {
    // removed counts only rows that existed: 10..20 over 10, 12 and 20 removes 3, and an absent 11
    // removes 0.
    const struct {
        const char* name;
        std::initializer_list<int> present;
        UserRange range;
        std::vector<int> numbers;
        int removed;
    } cases[]{
        {"one user", {3, 8}, {3, std::nullopt}, {8}, 1},
        {"10..20 with 10, 12, 20", {5, 10, 12, 20, 21}, {10, 20}, {5, 21}, 3},
        {"to the end", {10, 12, 20}, {12, 3996}, {10}, 2},
        {"a number not there", {10}, {11, std::nullopt}, {10}, 0},
    };
    for (const auto& c : cases) {
        UserList list = listOf(c.present);
        EXPECT_EQ(list.remove(c.range), c.removed) << c.name;
        EXPECT_EQ(numbersOf(list), c.numbers) << c.name;
    }
}

TEST(UserList, buttons_actWhileThereIsRoomAndAUser) {
    UserList list;
    EXPECT_TRUE(list.canAdd());
    EXPECT_FALSE(list.canRemove());
    // 1..3996 fills every numbered slot, so no room is left to add.
    list.add({1, 3996}, rangeSettings());
    EXPECT_EQ(list.count(), 3996);
    EXPECT_FALSE(list.canAdd());
    EXPECT_TRUE(list.canRemove());
    // Removing a single user leaves one slot free, which is enough for canAdd.
    list.remove({3996, std::nullopt});
    EXPECT_TRUE(list.canAdd());
}

} // namespace
} // namespace vxp::editor
