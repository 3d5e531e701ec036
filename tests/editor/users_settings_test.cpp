/*
 * Tests the users page against a large-panel working copy: loadUsersSettings turns password slots
 * and per-user maps into fixed passwords plus one row per user, saveUsersSettings writes the page
 * back, and reloading the saved copy must give the same page. Master, duress, installer and
 * remote-configuration passwords sit in slots 0, 3997, 3998 and 3999. The last test checks
 * verificaPaginaSenhas, which yields the first refusal text or nullopt.
 */
#include "editor/users/users_settings.h"
#include "large_panel.h"
#include "shown_text.h"

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// Per-user maps, user u at bit (u - 1) mod 8 of byte (u - 1) div 8.
constexpr int kPartitionH = 29440 + 7 * 512;
constexpr int kMayArm = 33536;
constexpr int kBypass = 34560;
constexpr int kPermanent = 43264;
constexpr int kPatrol = 253728;
// Expiry hours take two bytes per user, high byte first, at kExpiry + 2*(u-1): user 5 is at offset
// 8, and 0x01 0x2C is 300.
constexpr int kExpiry = 35072;

// Slots 7 and 9 hold bytes starting 0xFF and 0x00, and user 7's Ronda bit and user 9's bypass bit
// are set, so the tests can show what load and save do with slots that get no row.
WorkingCopy storedUsers() {
    WorkingCopy copy(kLargePanel, 0);
    copy.setUserPassword(0, {0x12, 0x34, 0xAA});
    copy.setUserPassword(3998, {0x43, 0x21, 0xAA});
    copy.setUserPassword(3999, {0x12, 0x34, 0x56});
    copy.setUserPassword(5, {0x56, 0x78, 0xAA});
    copy.setUserPassword(7, {0xFF, 0x11, 0x11});
    copy.setUserPassword(9, {0x00, 0x11, 0x11});
    copy.setUserPassword(12, {0x9A, 0xA1, 0xAA});
    copy.setByte(kExpiry + 2 * 4, 0x01); // user 5: 300 hours
    copy.setByte(kExpiry + 2 * 4 + 1, 0x2C);
    copy.setByte(kMayArm, 0x10);        // user 5
    copy.setByte(kPartitionH, 0x10);    // user 5
    copy.setByte(kPatrol, 0x10 | 0x40); // users 5 and 7
    copy.setByte(kBypass + 1, 0x01);    // user 9
    return copy;
}

TEST(UsersSettings, load_givesARowToEverySlotWithAPassword) {
    const WorkingCopy copy = storedUsers();
    const UsersSettings page = loadUsersSettings(copy);
    EXPECT_EQ(page.fixedPassword(FixedUser::Master), QStringLiteral("1234"));
    EXPECT_EQ(page.fixedPassword(FixedUser::Duress), QString());
    EXPECT_EQ(page.fixedPassword(FixedUser::Installer), QStringLiteral("4321"));
    EXPECT_EQ(page.fixedPassword(FixedUser::RemoteConfiguration), QStringLiteral("123456"));
    // Only users 5 and 12 become rows; user 12 has no expiry bytes and reads as 0 hours, and its
    // slot bytes read as 9001.
    ASSERT_EQ(page.users.count(), 2);
    UserSettings five{QStringLiteral("5678"), QStringLiteral("300"), {}};
    for (UserPermission p :
         {UserPermission::PermiteAtivar, UserPermission::PartitionH, UserPermission::Ronda})
        five.setPermits(p, true);
    EXPECT_EQ(page.users.rows()[0], (UserRow{5, five}));
    EXPECT_EQ(page.users.rows()[1], (UserRow{12, {QStringLiteral("9001"), QStringLiteral("0"), {}}}));
}

// Setting bit 4 of byte 675 makes each password read six digits, so the 0xAA byte after four
// digits comes out as 00.
TEST(UsersSettings, load_readsSixDigitsWithTheOption) {
    WorkingCopy copy = storedUsers();
    copy.setBit(675, 4, true);
    const UsersSettings page = loadUsersSettings(copy);
    EXPECT_EQ(page.fixedPassword(FixedUser::Master), QStringLiteral("123400"));
    EXPECT_EQ(page.users.rows()[0].settings.password, QStringLiteral("567800"));
}

TEST(UsersSettings, save_rewritesSlotsMapsAndExpiriesKeepingOtherRondaBits) {
    WorkingCopy copy = storedUsers();
    UsersSettings page = loadUsersSettings(copy);
    page.users.remove({12, std::nullopt});
    UserSettings added{QStringLiteral("2468"), QStringLiteral("1000"), {}};
    added.setPermits(UserPermission::Permanente, true);
    page.users.add({3996, std::nullopt}, added);
    page.fixedPassword(FixedUser::Duress) = QStringLiteral("1357");
    saveUsersSettings(page, copy);

    // Removed user 12 and the rowless slots 7 and 9 are zeroed, while the new duress password
    // lands in slot 3997 and user 3996 in its own slot.
    const struct {
        int slot;
        PasswordBytes bytes;
    } expectedSlots[]{
        {0, {0x12, 0x34, 0xAA}},
        {3997, {0x13, 0x57, 0xAA}},
        {3998, {0x43, 0x21, 0xAA}},
        {3999, {0x12, 0x34, 0x56}},
        {5, {0x56, 0x78, 0xAA}},
        {3996, {0x24, 0x68, 0xAA}},
        {7, {0, 0, 0}},
        {9, {0, 0, 0}},
        {12, {0, 0, 0}},
    };
    for (const auto& s : expectedSlots)
        EXPECT_EQ(copy.userPassword(s.slot), s.bytes) << s.slot;
    EXPECT_EQ(copy.byte(kExpiry + 8), 0x01);
    EXPECT_EQ(copy.byte(kExpiry + 9), 0x2C);
    // User 3996 is at offset 2*3995; 1000 hours is 0x03E8.
    EXPECT_EQ(copy.byte(kExpiry + 2 * 3995), 0x03); // 1000 hours
    EXPECT_EQ(copy.byte(kExpiry + 2 * 3995 + 1), 0xE8);
    EXPECT_EQ(copy.byte(kMayArm), 0x10);
    EXPECT_EQ(copy.byte(kPartitionH), 0x10);
    EXPECT_EQ(copy.byte(kBypass + 1), 0) << "user 9 has no row: its bit is cleared";
    // User 3996 is bit 3995 mod 8 = 3 of byte 3995 div 8 = 499, hence 0x08.
    EXPECT_EQ(copy.byte(kPermanent + 499), 0x08) << "user 3996";
    // Unlike the bypass map, the Ronda map keeps bit 6 for user 7 although user 7 has no row.
    EXPECT_EQ(copy.byte(kPatrol), 0x10 | 0x40) << "user 7's Ronda bit stays";

    // Reloading shows the written bytes decode back to the edited rows and fixed passwords.
    const UsersSettings reloaded = loadUsersSettings(copy);
    EXPECT_EQ(reloaded.users.rows(), page.users.rows());
    EXPECT_EQ(reloaded.fixedPasswords, page.fixedPasswords);
}

TEST(UsersSettings, check_wantsTheFixedPasswordsAndNoRepeats) {
    // Fixed texts are in the order master, duress, installer, remote configuration. Master 123 and
    // installer " 43 " count as not defined, duress and user passwords may be empty, and a repeat
    // among fixed and user passwords is refused naming the repeated text.
    const struct {
        const char* name;
        std::array<const char*, 4> fixed;
        std::vector<const char*> users;
        const char* message;
    } cases[]{
        {"all well", {"1234", "", "4321", "123456"}, {"1111", "", ""}, ""},
        {"no master", {"123", "", "4321", "123456"}, {}, "[Senha Master deve ser definida]"},
        {"no installer", {"1234", "", " 43 ", "123456"}, {}, "[Senha Instalador deve ser definida]"},
        {"no remote configuration",
         {"1234", "", "4321", ""},
         {},
         "[Senha Configuração Remota deve ser definida]"},
        {"a user repeats the master",
         {"1234", "", "4321", "123456"},
         {"5555", "1234"},
         "[Senha] 1234 [não deve ser repetida]"},
        {"duress repeats the installer",
         {"1234", "4321", "4321", "123456"},
         {},
         "[Senha] 4321 [não deve ser repetida]"},
    };
    for (const auto& c : cases) {
        UsersSettings page;
        for (std::size_t i = 0; i < c.fixed.size(); ++i)
            page.fixedPasswords[i] = QString::fromUtf8(c.fixed[i]);
        int number = 1;
        for (const char* password : c.users)
            page.users.append({number++, {QString::fromUtf8(password), QString(), {}}});
        // An empty message means the page passes, so nullopt is expected.
        const std::optional<QString> expected =
            *c.message == '\0' ? std::nullopt : std::optional(shownText(c.message));
        EXPECT_EQ(verificaPaginaSenhas(page), expected) << c.name;
    }
}

} // namespace
} // namespace vxp::editor
