/*
 * Tests reading and rebuilding the large panel's user password list. The list holds 5-byte entries
 * from 8960: three password bytes, then the slot as four panel digits, where nibble 0xA is the
 * digit 0. A little-endian count less one sits at 3866, and a stamp byte per slot starts at
 * 241048. Rebuilding a WorkingCopy writes the sorted list, fills the rest of its 20480 bytes with
 * zeros, writes the count, and stamps each listed slot with the argument given to rebuildImage.
 * Reading turns the entries back into 4000 slots, and a seeded random test checks that any list
 * survives an open and a rebuild as a valid, stable list.
 */
#include "editor/core/user_password_list.h"
#include "image_pattern.h"
#include "large_panel.h"
#include "user_list_entries.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

namespace vxp::editor {
namespace {

constexpr int kList = 8960;
constexpr int kCount = 3866;
constexpr int kStamps = 241048;

using Bytes = std::vector<std::uint8_t>;

QByteArray bytes(const Bytes& values) {
    QByteArray out;
    for (std::uint8_t b : values)
        out.append(static_cast<char>(b));
    return out;
}

// The image is filled with zeros outside the list, so a list that ends there is followed by an
// all-zero entry, which ends it.
QByteArray imageWithList(const Bytes& list) {
    QByteArray image(kLargeImageSize, '\0');
    image.replace(kList, static_cast<qsizetype>(list.size()), bytes(list));
    return image;
}

TEST(UserPasswordList, slotsWithPasswords_rebuildIntoASortedListWithCountAndStamps) {
    const struct {
        const char* name;
        std::map<int, PasswordBytes> passwords;
        Bytes list;
        Bytes count;
        std::set<int> stamped;
    } cases[]{
        {"no password", {}, {}, {0, 0}, {}},
        {"slots 5 and 12, sorted by the third byte first",
         {{5, {0x12, 0x34, 0x00}}, {12, {0x56, 0x78, 0x9A}}},
         {0x56, 0x78, 0x9A, 0xAA, 0x12, 0x12, 0x34, 0xAA, 0xAA, 0xA5},
         {1, 0},
         {5, 12}},
        {"a 4-digit password gets 0xAA as its third byte",
         {{7, {0x43, 0x21, 0x00}}},
         {0x43, 0x21, 0xAA, 0xAA, 0xA7},
         {0, 0},
         {7}},
        {"a 0 nibble is the digit 0 and sorts after 9",
         {{1, {0x11, 0x11, 0x05}}, {2, {0x11, 0x11, 0x95}}},
         {0x11, 0x11, 0x95, 0xAA, 0xA2, 0x11, 0x11, 0xA5, 0xAA, 0xA1},
         {1, 0},
         {1, 2}},
        {"then the second and the first byte",
         {{30, {0x21, 0x11, 0x11}}, {31, {0x12, 0x11, 0x11}}, {32, {0x11, 0x12, 0x11}}},
         {0x12, 0x11, 0x11, 0xAA, 0x31, 0x21, 0x11, 0x11, 0xAA, 0x3A, 0x11, 0x12, 0x11, 0xAA, 0x32},
         {2, 0},
         {30, 31, 32}},
        {"master and remote configuration numbers",
         {{0, {0x12, 0x34, 0xAA}}, {3999, {0x12, 0x34, 0x56}}},
         {0x12, 0x34, 0x56, 0x39, 0x99, 0x12, 0x34, 0xAA, 0xAA, 0xAA},
         {1, 0},
         {0, 3999}},
        {"first byte 0 or 0xFF holds no password",
         {{8, {0x00, 0x12, 0x34}}, {9, {0xFF, 0x12, 0x34}}, {10, {0xF1, 0x11, 0x11}}},
         {0xF1, 0x11, 0x11, 0xAA, 0x1A},
         {0, 0},
         {10}},
    };
    // Slot 5 is written 0xAA 0xA5 (digits 0, 0, 0, 5), and its third password byte 0x00 becomes
    // 0xAA. Because 0x9A sorts below 0xAA, slot 12 comes first, and two entries give a count of 1.
    for (const auto& c : cases) {
        WorkingCopy copy(kLargePanel, 0);
        for (const auto& [slot, password] : c.passwords)
            copy.setUserPassword(slot, password);
        // 42 is the stamp each listed slot gets.
        const QByteArray rebuilt = copy.rebuildImage(42);

        EXPECT_EQ(rebuilt.mid(kList, static_cast<qsizetype>(c.list.size())), bytes(c.list)) << c.name;
        // The rest of the 20480-byte list area must be zero.
        const auto rest = 20480 - static_cast<qsizetype>(c.list.size());
        EXPECT_EQ(rebuilt.mid(kList + static_cast<qsizetype>(c.list.size()), rest), QByteArray(rest, '\0'))
            << c.name;
        EXPECT_EQ(rebuilt.mid(kCount, 2), bytes(c.count)) << c.name;
        // All 4096 stamp bytes are checked: only the listed slots hold 42, and every other slot
        // holds 0.
        for (int s = 0; s < 4096; ++s)
            ASSERT_EQ(at(rebuilt, kStamps + s), c.stamped.contains(s) ? 42 : 0) << c.name << " slot " << s;
    }
}

TEST(UserPasswordList, writing_replacesWhatTheListAndStampsHeld) {
    QByteArray image = patternImage(kLargeImageSize);
    // Writing no passwords over a patterned image clears exactly the list, the stamps and the
    // count, and the bytes just outside them keep the pattern.
    writeUserPasswords(std::vector<PasswordBytes>(kUserSlots, kNoUserPassword), 0, image);
    EXPECT_EQ(image.mid(kList, 20480), QByteArray(20480, '\0'));
    EXPECT_EQ(image.mid(kStamps, 4096), QByteArray(4096, '\0'));
    EXPECT_EQ(image.mid(kCount, 2), bytes({0, 0}));
    EXPECT_EQ(at(image, kList - 1), patternByte(kList - 1));
    EXPECT_EQ(at(image, kList + 20480), patternByte(kList + 20480));
    EXPECT_EQ(at(image, kStamps - 1), patternByte(kStamps - 1));
    EXPECT_EQ(at(image, kStamps + 4096), patternByte(kStamps + 4096));
}

TEST(UserPasswordList, count_isLittleEndian) {
    WorkingCopy copy(kLargePanel, 0);
    for (int slot = 0; slot < 300; ++slot)
        copy.setUserPassword(slot, {0x11, 0x22, 0x33});
    const QByteArray rebuilt = copy.rebuildImage(0);
    // 300 entries give a count of 299, which is 0x012B, stored low byte first.
    EXPECT_EQ(rebuilt.mid(kCount, 2), bytes({0x2B, 0x01})); // 299
}

TEST(UserPasswordList, entries_giveTheirPasswordsToTheSlotsTheyName) {
    const PasswordBytes none = kNoUserPassword;
    const struct {
        const char* name;
        Bytes list;
        std::map<int, PasswordBytes> passwords;
    } cases[]{
        {"slot 12", {0x12, 0x34, 0xAA, 0xAA, 0x12}, {{12, {0x12, 0x34, 0xAA}}}},
        {"zero-numbered first entry ends the list",
         {0x12, 0x34, 0xAA, 0x00, 0x00, 0x56, 0x78, 0x9A, 0xAA, 0x12},
         {}},
        {"slot 0", {0x12, 0x34, 0xAA, 0xAA, 0xAA}, {{0, {0x12, 0x34, 0xAA}}}},
        {"slot 3999", {0x65, 0x43, 0x21, 0x39, 0x99}, {{3999, {0x65, 0x43, 0x21}}}},
        {"4000 and 9999 are skipped, the list goes on",
         {0x11, 0x11, 0x11, 0x4A, 0xAA, 0x22, 0x22, 0x22, 0x99, 0x99, 0x33, 0x33, 0x33, 0xAA, 0xA3},
         {{3, {0x33, 0x33, 0x33}}}},
        {"non-digit nibbles are left out", {0x11, 0x11, 0x11, 0xB1, 0xF2}, {{12, {0x11, 0x11, 0x11}}}},
        {"nibble 0 is no digit either", {0x11, 0x11, 0x11, 0x00, 0x05}, {{5, {0x11, 0x11, 0x11}}}},
        {"no digit at all reads slot 0", {0x11, 0x11, 0x11, 0xBB, 0xFF}, {{0, {0x11, 0x11, 0x11}}}},
        {"a later entry of a slot wins",
         {0x11, 0x11, 0x11, 0xAA, 0xA7, 0x22, 0x22, 0x22, 0xAA, 0xA7},
         {{7, {0x22, 0x22, 0x22}}}},
    };
    // Nibble 0xA reads as 0, and a zero number ends the list. The slots 4000 and 9999 are skipped,
    // but reading goes on past them. Nibbles 0 and 0xB to 0xF are dropped, so 0xB1 0xF2 reads as
    // 12, and an entry with no digit at all reads as slot 0. When a slot appears twice, the later
    // entry wins.
    for (const auto& c : cases) {
        const std::vector<PasswordBytes> passwords = readUserPasswords(imageWithList(c.list));
        // Reading always returns 4000 slots, whatever the list holds.
        ASSERT_EQ(passwords.size(), 4000u) << c.name;
        for (int s = 0; s < 4000; ++s) {
            const PasswordBytes expected = c.passwords.contains(s) ? c.passwords.at(s) : none;
            ASSERT_EQ(passwords[static_cast<std::size_t>(s)], expected) << c.name << " slot " << s;
        }
    }
}

TEST(UserPasswordList, reading_stopsAfter4000Entries) {
    Bytes list;
    for (int entry = 0; entry < 4000; ++entry)
        list.insert(list.end(), {0x11, 0x11, 0x11, 0xAA, 0xA1});
    // The 4001st entry names slot 2, and reading stops before it.
    list.insert(list.end(), {0x22, 0x22, 0x22, 0xAA, 0xA2});
    const std::vector<PasswordBytes> passwords = readUserPasswords(imageWithList(list));
    EXPECT_EQ(passwords[1], (PasswordBytes{0x11, 0x11, 0x11}));
    EXPECT_EQ(passwords[2], kNoUserPassword);
}

TEST(UserPasswordList, shortImages_readZeroPastTheirEnd) {
    QByteArray image = imageWithList({0x12, 0x34, 0xAA, 0xAA, 0x12, 0x56, 0x78, 0x9A, 0xAA, 0x13});
    // Cutting the image at 8968 keeps the second entry's password bytes but not its number. The
    // missing bytes read as zero, so that entry ends the list and slot 13 stays empty.
    image.truncate(kList + 8);
    const std::vector<PasswordBytes> passwords = readUserPasswords(image);
    EXPECT_EQ(passwords[12], (PasswordBytes{0x12, 0x34, 0xAA}));
    EXPECT_EQ(passwords[13], kNoUserPassword);
}

TEST(UserPasswordList, listsOfAnyBytes_openAndSaveAsAValidSortedList) {
    // A fixed seed makes every round the same on each run.
    std::mt19937 random(4000);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> digit(0, 15);
    for (int round = 0; round < 20; ++round) {
        Bytes list(20480);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool numberByte = i % 5 >= 3;
            // Number bytes mostly of digits and small numbers, so that many
            // entries name real slots, repeat them and pass 4000.
            list[i] = numberByte && round % 2 == 0
                          ? static_cast<std::uint8_t>((i % 5 == 3 ? digit(random) % 5 : digit(random)) << 4 |
                                                      digit(random))
                          : static_cast<std::uint8_t>(byte(random));
        }
        // In odd rounds every byte is random. In even rounds the number bytes are mostly digits,
        // so many entries name real slots.
        const WorkingCopy copy = openedLargePanel(imageWithList(list));
        const QByteArray rebuilt = copy.rebuildImage(9);
        const std::vector<ListEntry> entries = userListEntries(rebuilt);

        std::set<int> listed;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const ListEntry& entry = entries[e];
            for (std::uint8_t b : entry)
                ASSERT_TRUE((b >> 4) != 0 && (b & 0x0F) != 0) << "round " << round << " entry " << e;
            const int slot = userListSlot(entry);
            ASSERT_GE(slot, 0) << "round " << round << " entry " << e;
            ASSERT_LT(slot, 4000);
            ASSERT_TRUE(listed.insert(slot).second) << "slot " << slot << " twice";
            ASSERT_EQ(at(rebuilt, kStamps + slot), 9);
            if (e == 0) continue;
            // Keys must rise strictly, which also keeps two entries from sharing a key.
            EXPECT_LT(userListKey(entries[e - 1]), userListKey(entry)) << "round " << round << " entry " << e;
        }
        // The count is one less than the number of entries, and 0 when the list is empty.
        EXPECT_EQ(userListCount(rebuilt), entries.empty() ? 0 : static_cast<int>(entries.size()) - 1);
        // Exactly the listed slots carry a stamp, so every other stamp byte stays zero.
        EXPECT_EQ(rebuilt.mid(kStamps, 4096).count('\0'), 4096 - static_cast<qsizetype>(listed.size()));
        std::set<int> withPassword;
        for (int s = 0; s < 4000; ++s)
            if (copy.userPassword(s)[0] != 0 && copy.userPassword(s)[0] != 0xFF) withPassword.insert(s);
        EXPECT_EQ(listed, withPassword) << "round " << round;
        // Even rounds must list more than 100 slots and odd rounds at least one, so the checks
        // above run on real entries.
        EXPECT_GT(listed.size(), round % 2 == 0 ? 100u : 0u) << "round " << round;
        // Opening the rebuilt image and rebuilding it again must give the same bytes.
        EXPECT_EQ(openedLargePanel(rebuilt).rebuildImage(9), rebuilt) << "round " << round;
    }
}

} // namespace
} // namespace vxp::editor
