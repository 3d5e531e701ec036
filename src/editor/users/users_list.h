#pragma once
// The numbered users of the large panel's "Senhas" page, one row per user in
// ascending order of number, and how the add and remove dialogs' ranges
// change them.
#include "editor/users/users_range_rules.h"

#include <QString>

#include <array>
#include <set>
#include <vector>

namespace vxp::editor {

// The tick columns of a user row, in the grid's order.
enum class UserPermission {
    PermiteAtivar,
    PermiteDesativar,
    Bypass,
    Stay,
    Ronda,
    PartitionA,
    PartitionB,
    PartitionC,
    PartitionD,
    PartitionE,
    PartitionF,
    PartitionG,
    PartitionH,
    Permanente,
};
inline constexpr int kUserPermissions = 14;

struct UserSettings {
    QString password; // digits
    QString expiry;   // hours
    std::array<bool, kUserPermissions> permissions{};

    bool permits(UserPermission p) const { return permissions[static_cast<std::size_t>(p)]; }
    void setPermits(UserPermission p, bool on) { permissions[static_cast<std::size_t>(p)] = on; }

    friend bool operator==(const UserSettings&, const UserSettings&) = default;
};

struct UserRow {
    int number;
    UserSettings settings;

    friend bool operator==(const UserRow&, const UserRow&) = default;
};

class UserList {
  public:
    const std::vector<UserRow>& rows() const { return rows_; }
    int count() const { return static_cast<int>(rows_.size()); }
    std::set<int> numbers() const;

    // "&Novo" and "&Apagar" (and the Insert and Delete keys) act while these hold.
    bool canAdd() const { return count() < kNumberedUsers; }
    bool canRemove() const { return count() > 0; }

    // Appends a row read from the panel; rows come in ascending order.
    void append(UserRow row) { rows_.push_back(std::move(row)); }
    UserRow& row(int index) { return rows_.at(static_cast<std::size_t>(index)); }

    // Adds a row with `settings` for each number of the range (the first
    // alone without a last) that has no row yet, each before the first row
    // with a higher number. Returns the index of the last row written (-1
    // when nothing was added).
    int add(const UserRange& range, const UserSettings& settings);
    // Removes the row of the first number, or with a last number every row
    // from the first number's through the last one not above it. Returns the
    // number of rows removed.
    int remove(const UserRange& range);

  private:
    std::vector<UserRow> rows_;
};

} // namespace vxp::editor
