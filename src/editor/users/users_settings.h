#pragma once
// The large panel's "Senhas" page as data: the passwords of the four fixed
// users and the rows of the numbered ones, read from and written into the
// working copy, and the check that guards every save and send.
//
// Slots: 0 "Master", 3997 "Coação", 3998 "Instalador", 3999 "Cfg Remota";
// 1..3996 the numbered users, each with an expiry (hours, 16 bits big-endian
// from 35072) and a bit u - 1 in each per-user map.
#include "editor/core/setting_descriptor.h"
#include "editor/core/working_copy.h"
#include "editor/users/users_list.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace vxp::editor {

enum class FixedUser { Master, Duress, Installer, RemoteConfiguration };
inline constexpr int kFixedUsers = 4;

struct UsersSettings {
    std::array<QString, kFixedUsers> fixedPasswords;
    UserList users;
    bool sixDigits = false; // "Senha com 6 dígitos"

    // The digits of a password: 6 for "Cfg Remota" and with the option, else 4.
    int passwordLength(bool remote) const { return remote || sixDigits ? 6 : 4; }

    QString& fixedPassword(FixedUser user) { return fixedPasswords[static_cast<std::size_t>(user)]; }
    const QString& fixedPassword(FixedUser user) const {
        return fixedPasswords[static_cast<std::size_t>(user)];
    }
};

int fixedUserSlot(FixedUser user);
// The name a fixed user's row shows ("Master", "Coação", "Instalador", "Cfg Remota").
QString fixedUserTitle(FixedUser user);
// The first cells of the grid's rows: the fixed users' names, then the
// numbers of the numbered users.
QStringList userRowTitles(const UserList& users);

// Passwords read 6 digits with "Senha com 6 dígitos" (675 bit 4) ticked, else
// 4; "Cfg Remota" always 6. A numbered user has a row when its slot holds a
// password.
UsersSettings loadUsersSettings(const WorkingCopy& copy);

// "Senha com 6 dígitos" clicked: every password but "Cfg Remota"'s that is
// not empty is padded with "0" to 6 digits when the option is now on, cut to
// its first 4 when off.
void applySixDigitOption(UsersSettings& page, bool sixDigits);

// Whether two copies hold the same setting behind a cell: the password of any
// slot, the expiry or a permission bit of a numbered user.
bool sameUserPassword(const WorkingCopy& a, const WorkingCopy& b, int slot);
bool sameUserExpiry(const WorkingCopy& a, const WorkingCopy& b, int user);
bool sameUserPermission(const WorkingCopy& a, const WorkingCopy& b, int user, UserPermission permission);

// The panel bits of a numbered user's expiry and of its bit in a permission's map.
std::vector<PanelBits> userExpiryPlaces(int user);
PanelBits userPermissionPlace(int user, UserPermission permission);

// Clears every password slot, the partition, "Permite Ativar", "Permite
// Desativar", "Bypass", "Stay" and "Permanente" maps and the expiries, then
// writes the page; each row sets or clears its own "Ronda" bit, the others
// keep theirs.
void saveUsersSettings(const UsersSettings& page, WorkingCopy& copy);

// The first problem of the page as its message, or nothing: the passwords of
// "Master", "Instalador" and "Cfg Remota" need more than 3 characters, and no
// password may repeat.
std::optional<QString> verificaPaginaSenhas(const UsersSettings& page);

} // namespace vxp::editor
