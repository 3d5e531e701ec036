#pragma once
// The checks of the dialogs that add and remove ranges of the large panel's
// numbered users (TFormEdUsuarioORX, TFormDelUsuarioORX): what the operator
// typed as the first and last number, and the first rule it breaks.
#include <QString>

#include <optional>
#include <set>

namespace vxp::editor {

// Users 1..3996 are numbered; Master, Coação, Instalador and Cfg Remota are not.
inline constexpr int kNumberedUsers = 3996;

// A first number and, for a range, a last one.
struct UserRange {
    int first = 0;
    std::optional<int> last;

    friend bool operator==(const UserRange&, const UserRange&) = default;
};

// The trimmed box texts as whole numbers (a text that is no number counts as
// 0); an empty last box gives no last number.
UserRange userRangeOf(const QString& firstText, const QString& lastText);

// The message of the first rule the range breaks, or an empty text. Adding:
// the first number from 1 to 3996 and not present; a last number from 1 to
// 3996, not present and above the first. Removing: the same with the numbers
// present. `present` holds the numbers of the list's numbered users.
QString addRangeRefusal(const QString& firstText, const QString& lastText, const std::set<int>& present);
QString removeRangeRefusal(const QString& firstText, const QString& lastText, const std::set<int>& present);

// What the remove dialog's first box starts with for the selected row's first
// cell: the cell when it is a number the box takes, else nothing (the fixed
// rows show a name).
QString firstNumberBoxText(const QString& cell);

} // namespace vxp::editor
