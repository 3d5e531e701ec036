/*
 * Converts the "Senhas" page between the working copy's bytes and UsersSettings. loadUsersSettings
 * reads the six-digit bit and each fixed slot's password. For each numbered slot that holds a
 * password, it also reads a two-byte expiry and one bit per permission map. saveUsersSettings
 * wipes the password slots, every map but "Ronda" and the whole expiry block, then writes the page
 * back, so what the page lacks ends up cleared. The same* and *Place helpers compute the same
 * addresses per cell, so a grid can compare two copies or point at a cell's bits.
 * verificaPaginaSenhas is the check run on the page as a whole.
 */
#include "editor/users/users_settings.h"

#include "catalog/language.h"
#include "editor/core/password_code.h"
#include "editor/core/user_password_list.h"

#include <set>
#include <vector>

namespace vxp::editor {
namespace {

constexpr int kSixDigitAddress = 675;
constexpr int kSixDigitBit = 4;
constexpr int kExpiries = 35072;
// 43263 - 35072 + 1 = 8192 bytes, two per user number, so the block runs past the last numbered
// user's expiry; saving zeroes all of it.
constexpr int kExpiryBytes = 43263 - kExpiries + 1;
// 512 bytes hold 4096 bits, one per user number at bit number - 1.
constexpr int kUserMapBytes = 512;
// Kept as a named constant because saving recognises this map by value and leaves it uncleared.
constexpr int kPatrolMap = 253728;

// The per-user map of each tick column, in the order of UserPermission.
constexpr std::array<int, kUserPermissions> kPermissionMaps{
    33536,                     // Permite Ativar
    34048,                     // Permite Desativar
    34560,                     // Bypass
    44288,                     // Stay
    kPatrolMap,                // Ronda
    29440,                     // partition A
    29440 + kUserMapBytes,     // B
    29440 + 2 * kUserMapBytes, // C
    29440 + 3 * kUserMapBytes, // D
    29440 + 4 * kUserMapBytes, // E
    29440 + 5 * kUserMapBytes, // F
    29440 + 6 * kUserMapBytes, // G
    29440 + 7 * kUserMapBytes, // H
    43264,                     // Permanente
};

// Indexed by FixedUser, so this order must match the enum and fixedPasswords.
constexpr std::array<int, kFixedUsers> kFixedSlots{0, 3997, 3998, 3999};
constexpr std::array<const char*, kFixedUsers> kFixedTitles{
    catalog::programText("Master"), catalog::programText("Coação"), catalog::programText("Instalador"),
    catalog::programText("Cfg Remota")};

// Two bytes per user from 1: user 1 reads 35072 and 35073, user 2 reads 35074 and 35075.
int userExpiryAddress(int user) {
    return kExpiries + 2 * (user - 1);
}

// Zeroes count bytes starting at first; a count of 0 writes nothing.
void clearBytes(WorkingCopy& copy, int first, int count) {
    for (int address = first; address < first + count; ++address)
        copy.setByte(address, 0);
}

} // namespace

int fixedUserSlot(FixedUser user) {
    return kFixedSlots[static_cast<std::size_t>(user)];
}

QString fixedUserTitle(FixedUser user) {
    return catalog::lookup(kFixedTitles[static_cast<std::size_t>(user)]);
}

// Fixed names first, then each row's number in the list's own order, matching the grid's rows.
QStringList userRowTitles(const UserList& users) {
    QStringList titles;
    titles.reserve(kFixedUsers + users.count());
    for (FixedUser user :
         {FixedUser::Master, FixedUser::Duress, FixedUser::Installer, FixedUser::RemoteConfiguration})
        titles << fixedUserTitle(user);
    for (const UserRow& row : users.rows())
        titles << QString::number(row.number);
    return titles;
}

UsersSettings loadUsersSettings(const WorkingCopy& copy) {
    UsersSettings page;
    page.sixDigits = copy.bit(kSixDigitAddress, kSixDigitBit);
    // Numbered users never use the "Cfg Remota" length, so it is computed once outside the loop.
    const int length = page.passwordLength(false);
    for (std::size_t i = 0; i < kFixedSlots.size(); ++i) {
        const bool remote = static_cast<FixedUser>(i) == FixedUser::RemoteConfiguration;
        page.fixedPasswords[i] =
            decodePassword(copy.userPassword(kFixedSlots[i]), page.passwordLength(remote));
    }
    for (int user = 1; user <= kNumberedUsers; ++user) {
        const PasswordBytes password = copy.userPassword(user);
        // Slots without a password get no row, so their expiries and map bits are never read.
        if (!holdsUserPassword(password)) continue;
        UserRow row{user, {decodePassword(password, length), {}, {}}};
        row.settings.expiry =
            decodeExpiry(copy.byte(userExpiryAddress(user)), copy.byte(userExpiryAddress(user) + 1));
        for (std::size_t p = 0; p < kPermissionMaps.size(); ++p)
            row.settings.permissions[p] = copy.mapBit(kPermissionMaps[p], user - 1);
        page.users.append(std::move(row));
    }
    return page;
}

void applySixDigitOption(UsersSettings& page, bool sixDigits) {
    page.sixDigits = sixDigits;
    const int length = page.passwordLength(false);
    // With the option on, "1234" becomes "123400"; with it off, "123456" becomes "1234". Empty
    // passwords stay empty, so unset slots do not gain zeros.
    const auto reformat = [length](QString& password) {
        if (password.size() > length)
            password.truncate(length);
        else if (!password.isEmpty())
            password = password.leftJustified(length, u'0');
    };
    // "Cfg Remota" is left out because its length is 6 whatever the option says.
    for (FixedUser user : {FixedUser::Master, FixedUser::Duress, FixedUser::Installer})
        reformat(page.fixedPassword(user));
    for (int row = 0; row < page.users.count(); ++row)
        reformat(page.users.row(row).settings.password);
}

bool sameUserPassword(const WorkingCopy& a, const WorkingCopy& b, int slot) {
    return a.userPassword(slot) == b.userPassword(slot);
}

bool sameUserExpiry(const WorkingCopy& a, const WorkingCopy& b, int user) {
    const int address = userExpiryAddress(user);
    return a.byte(address) == b.byte(address) && a.byte(address + 1) == b.byte(address + 1);
}

bool sameUserPermission(const WorkingCopy& a, const WorkingCopy& b, int user, UserPermission permission) {
    const int map = kPermissionMaps[static_cast<std::size_t>(permission)];
    return a.mapBit(map, user - 1) == b.mapBit(map, user - 1);
}

std::vector<PanelBits> userExpiryPlaces(int user) {
    return wholeBytes(userExpiryAddress(user), 2);
}

PanelBits userPermissionPlace(int user, UserPermission permission) {
    return mapBitPlace(kPermissionMaps[static_cast<std::size_t>(permission)], user - 1);
}

void saveUsersSettings(const UsersSettings& page, WorkingCopy& copy) {
    for (int slot = 0; slot < kUserSlots; ++slot)
        copy.setUserPassword(slot, {0, 0, 0});
    for (std::size_t p = 0; p < kPermissionMaps.size(); ++p)
        if (kPermissionMaps[p] != kPatrolMap) clearBytes(copy, kPermissionMaps[p], kUserMapBytes);
    clearBytes(copy, kExpiries, kExpiryBytes);

    // Every slot was zeroed above, so a fixed user with an empty password is written only through
    // encodePassword of that empty text.
    for (std::size_t i = 0; i < kFixedSlots.size(); ++i)
        copy.setUserPassword(kFixedSlots[i], encodePassword(page.fixedPasswords[i]));
    for (const UserRow& row : page.users.rows()) {
        copy.setUserPassword(row.number, encodePassword(row.settings.password));
        writeExpiry(copy, userExpiryAddress(row.number), row.settings.expiry);
        for (std::size_t p = 0; p < kPermissionMaps.size(); ++p)
            copy.setMapBit(kPermissionMaps[p], row.number - 1, row.settings.permissions[p]);
    }
}

// Returns at the first failure, so only one message is shown even when several rules fail.
std::optional<QString> verificaPaginaSenhas(const UsersSettings& page) {
    const struct {
        FixedUser user;
        const char* message;
    } required[]{
        {FixedUser::Master, catalog::programText("Senha Master deve ser definida")},
        {FixedUser::Installer, catalog::programText("Senha Instalador deve ser definida")},
        {FixedUser::RemoteConfiguration, catalog::programText("Senha Configuração Remota deve ser definida")},
    };
    for (const auto& r : required)
        if (page.fixedPassword(r.user).trimmed().size() <= 3) return catalog::lookup(r.message);

    // In grid order: Master, Coação, Instalador, Cfg Remota, then the users.
    std::vector<QString> passwords(page.fixedPasswords.begin(), page.fixedPasswords.end());
    for (const UserRow& row : page.users.rows())
        passwords.push_back(row.settings.password);
    std::set<QString> seen;
    // Blank passwords are skipped, so any number of empty slots is allowed. The first password
    // seen twice, in grid order, is named in the message.
    for (const QString& password : passwords) {
        const QString trimmed = password.trimmed();
        if (!trimmed.isEmpty() && !seen.insert(trimmed).second)
            return catalog::lookup("Senha") + u' ' + trimmed + u' ' +
                   catalog::lookup("não deve ser repetida");
    }
    return std::nullopt;
}

} // namespace vxp::editor
