/*
 * Tests the communicator's remote access. The password and confirmation are checked in order, and
 * each case expects the message of the first failed check, or none. The password is packed two
 * digits per byte, with zero written as A. The account is kept as text in a field padded with
 * zeros. Spaces around typed text are dropped before any check or store.
 */
#include "communicator_access_cases.h"
#include "editor/communicator/communicator_access.h"
#include "shown_text.h"

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

TEST(CommunicatorAccess, checks_stopAtTheFirstFailure) {
    for (const CommunicatorAccessCase& c : kCommunicatorAccessCases) {
        // Each case keeps its message in "[source]" form, so it is converted the same way the
        // editor would show it before comparing.
        const QString expected = shownText(c.message);
        const auto problem =
            communicatorAccessProblem({QString::fromLatin1(c.password), QString::fromLatin1(c.confirmation),
                                       QString::fromLatin1(c.account)});
        // A passing case returns no problem; value_or maps that to an empty text, which matches
        // the converted empty message.
        EXPECT_EQ(problem.value_or(QString()), expected) << c.password << " / " << c.account;
    }
    // Spaces at the ends are ignored when comparing, so these two texts do not count as different.
    EXPECT_FALSE(confirmationDiffers(QStringLiteral("123456 "), QStringLiteral(" 123456")));
    EXPECT_TRUE(confirmationDiffers(QStringLiteral("123456"), QStringLiteral("12345")));
}

TEST(CommunicatorAccess, password_isStoredTwoDigitsPerByteWithZeroAsA) {
    const struct {
        const char* typed;
        std::uint8_t bytes[3];
        const char* loaded;
    } cases[]{
        {"123456", {0x12, 0x34, 0x56}, "123456"},
        {"102030", {0x1A, 0x2A, 0x3A}, "102030"},
        {" 98 ", {0x98, 0x00, 0x00}, "98"},
        {"", {0x00, 0x00, 0x00}, ""},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(81, 0);
        // The 0xFF at the third byte must be cleared by every save. With " 98 ", the trimmed "98"
        // fills only the first byte, so the other two must read 0x00.
        copy.setByte(kCommunicatorPasswordAddress + 2, 0xFF); // cleared by every save
        writeCommunicatorPassword(copy, QString::fromLatin1(c.typed));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(copy.byte(kCommunicatorPasswordAddress + i), c.bytes[i]) << c.typed << " byte " << i;
        // Reading reverses the packing. For {0x1A,0x2A,0x3A}, the nibbles 1,A,2,A,3,A read as
        // "102030".
        EXPECT_EQ(readCommunicatorPassword(copy), QString::fromLatin1(c.loaded)) << c.typed;
    }
    // Nibbles 1–9 and A give digits, while F and 0 give none. So 0x1F then 0xA0 reads as 1 and 0,
    // which is "10".
    WorkingCopy mixed(81, 0);
    mixed.setByte(kCommunicatorPasswordAddress, 0x1F);
    mixed.setByte(kCommunicatorPasswordAddress + 1, 0xA0);
    EXPECT_EQ(readCommunicatorPassword(mixed), QStringLiteral("10"));
}

TEST(CommunicatorAccess, account_isAZeroPaddedText) {
    WorkingCopy copy(81, 0);
    // The field is filled with 'F' first, so any byte the write leaves alone would show up as 'F'
    // instead of the expected zero padding.
    for (int i = 0; i < kCommunicatorAccountField; ++i)
        copy.setByte(kCommunicatorAccountAddress + i, 'F');
    // " 1B2 " is trimmed to "1B2" and stored as '1','B','2',0,0 across the field.
    writeCommunicatorAccount(copy, QStringLiteral(" 1B2 "));
    const std::uint8_t expected[]{'1', 'B', '2', 0, 0};
    for (int i = 0; i < kCommunicatorAccountField; ++i)
        EXPECT_EQ(copy.byte(kCommunicatorAccountAddress + i), expected[i]) << i;
    EXPECT_EQ(readCommunicatorAccount(copy), QStringLiteral("1B2"));
}

} // namespace
} // namespace vxp::editor
