/*
 * Keeps rows_ in ascending order of number. add inserts each new number before the first row at or
 * above it, and remove erases a contiguous run that starts at the first number's row; both find
 * their place by a linear scan.
 */
#include "editor/users/users_list.h"

#include <algorithm>

namespace vxp::editor {
namespace {

// Relies on the ascending order; returns end when every row's number is below `number`.
auto firstAtOrAbove(std::vector<UserRow>& rows, int number) {
    return std::find_if(rows.begin(), rows.end(),
                        [number](const UserRow& row) { return row.number >= number; });
}

} // namespace

std::set<int> UserList::numbers() const {
    std::set<int> numbers;
    for (const UserRow& row : rows_)
        numbers.insert(row.number);
    return numbers;
}

int UserList::add(const UserRange& range, const UserSettings& settings) {
    int written = -1;
    const int last = range.last.value_or(range.first);
    for (int number = range.first; number <= last; ++number) {
        auto at = firstAtOrAbove(rows_, number);
        // A number that already has a row is skipped, so its settings stay as they were.
        if (at != rows_.end() && at->number == number) continue;
        at = rows_.insert(at, UserRow{number, settings});
        // Numbers ascend, so the last insertion is the highest new number; range 5..7 with 6
        // present returns the index of 7's row.
        written = static_cast<int>(at - rows_.begin());
    }
    return written;
}

int UserList::remove(const UserRange& range) {
    const auto from = firstAtOrAbove(rows_, range.first);
    // Nothing is removed unless the first number itself has a row.
    if (from == rows_.end() || from->number != range.first) return 0;
    const int last = range.last.value_or(range.first);
    // Stops at the first row above last. With rows 2, 4 and 9, range 2..5 removes 2 and 4 and
    // returns 2.
    const auto to = std::find_if(from, rows_.end(), [last](const UserRow& row) { return row.number > last; });
    const auto removed = static_cast<int>(to - from);
    rows_.erase(from, to);
    return removed;
}

} // namespace vxp::editor
