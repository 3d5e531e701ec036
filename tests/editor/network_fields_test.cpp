/*
 * Checks the codecs that turn network bytes in a working copy into shown text and back: IPv4
 * addresses, fixed-width text fields, four-digit PINs, packed phone numbers and the list of SMS
 * phones. Each test puts known bytes into a blank copy, reads or writes through a codec, and
 * compares the bytes with bytesAt. A guard byte just past each field shows that nothing spills
 * beyond it.
 */
#include "editor/communicator/sms_phones.h"
#include "editor/core/network_fields.h"

#include "network_page_testing.h"

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

constexpr catalog::ModelCode kModel = 50;

// An octet above 255 reads as 255, missing parts read as 0, a non-numeric part reads as 0 while
// the other parts still count, and parts after the fourth are dropped.
TEST(Ipv4Text, typedAddresses_readAsFourOctets) {
    const struct {
        const char* text;
        Ipv4Address ip;
    } cases[]{
        {"192.168.0.1", {192, 168, 0, 1}},
        {"10.0.300.1", {10, 0, 255, 1}},
        {"1.2", {1, 2, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"a.b.7.d", {0, 0, 7, 0}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ipv4FromText(QString::fromLatin1(c.text)), c.ip) << c.text;
    EXPECT_EQ(ipv4Text({200, 1, 0, 255}), QStringLiteral("200.1.0.255"));
}

// The fifth byte 'e' is never read. Reading stops at the first zero inside the four bytes, and
// surrounding spaces are trimmed, so " x " with a zero gives "x".
TEST(TextFields, storedText_loadsUpToTheFirstZeroWithinTheFieldAndTrimmed) {
    const TextField field{1222, 4};
    const struct {
        std::vector<std::uint8_t> stored; // field and the byte after it
        const char* shown;
    } cases[]{
        {{'a', 'b', 'c', 'd', 'e'}, "abcd"},
        {{' ', 'x', ' ', 0, 'e'}, "x"},
        {{'a', 0, 'c', 'd', 'e'}, "a"},
        {{0, 'b', 'c', 'd', 'e'}, ""},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(kModel, 0);
        putBytes(copy, field.address, c.stored);
        EXPECT_EQ(readTextField(copy, field), QString::fromLatin1(c.shown));
    }
}

// The field's four bytes are zero-filled before writing. Text longer than the width is cut to 4
// bytes, and the byte after the field (0x77) is never touched.
TEST(TextFields, savedText_clearsTheFieldAndFitsWithin) {
    const TextField field{1222, 4};
    const struct {
        const char* text;
        std::vector<std::uint8_t> stored; // field and the byte after it
    } cases[]{
        {"ab", {'a', 'b', 0, 0, 0x77}},
        {"abcdef", {'a', 'b', 'c', 'd', 0x77}},
        {"", {0, 0, 0, 0, 0x77}},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(kModel, 0);
        putBytes(copy, field.address, {9, 9, 9, 9, 0x77});
        writeTextField(copy, field, QString::fromLatin1(c.text));
        EXPECT_EQ(bytesAt(copy, field.address, 5), c.stored) << c.text;
    }
}

// On load each byte shows as its digit, and a zero or non-digit byte shows as '0', so "12x4" reads
// "1204". On save spaces are trimmed and a non-digit is stored as 0 at its own position, so "1a3"
// stores '1', 0, '3', 0; digits past four are dropped.
TEST(Pins, storedBytes_showAsDigitsAndSaveEachDigitAtItsPosition) {
    const int at = 1288;
    const struct {
        std::vector<std::uint8_t> stored;
        const char* shown;
    } loads[]{{{0, 0, 0, 0}, "0000"}, {{'1', '2', 'x', '4'}, "1204"}, {{'9', '8', '7', '6'}, "9876"}};
    for (const auto& c : loads) {
        WorkingCopy copy(kModel, 0);
        putBytes(copy, at, c.stored);
        EXPECT_EQ(readPin(copy, at), QString::fromLatin1(c.shown));
    }
    const struct {
        const char* typed;
        std::vector<std::uint8_t> stored;
    } saves[]{{"0000", {'0', '0', '0', '0'}},
              {" 12 ", {'1', '2', 0, 0}},
              {"1a3", {'1', 0, '3', 0}},
              {"123456", {'1', '2', '3', '4'}}};
    for (const auto& c : saves) {
        WorkingCopy copy(kModel, 0);
        putBytes(copy, at, {7, 7, 7, 7, 0x55});
        writePin(copy, at, QString::fromLatin1(c.typed));
        EXPECT_EQ(bytesAt(copy, at, 4), c.stored) << c.typed;
        EXPECT_EQ(copy.byte(at + 4), 0x55);
    }
}

// Each character is a nibble, high nibble first. From the cases, '0' is 0xA, ',' 0xD, '*' 0xE and
// '#' 0xF, so "0,1*" packs into 0xAD 0x1E. The ten bytes hold 20 characters, so a 22-character
// phone is cut to 20, and zero nibbles after the last character read back as nothing.
TEST(PhoneSlots, phones_encodeTwoCharactersPerByteHighNibbleFirst) {
    const int at = smsPhoneAddress(1);
    const struct {
        const char* phone;
        std::vector<std::uint8_t> stored;
        const char* readBack;
    } cases[]{
        {"0,1*", {0xAD, 0x1E, 0, 0, 0, 0, 0, 0, 0, 0}, "0,1*"},
        {"#9", {0xF9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "#9"},
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
        {"1234567890123456789012",
         {0x12, 0x34, 0x56, 0x78, 0x9A, 0x12, 0x34, 0x56, 0x78, 0x9A},
         "12345678901234567890"},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(kModel, 0);
        copy.setByte(at + kPhoneSlotBytes, 0x33);
        writePhoneSlot(copy, at, QString::fromLatin1(c.phone));
        EXPECT_EQ(bytesAt(copy, at, kPhoneSlotBytes), c.stored) << c.phone;
        EXPECT_EQ(readPhoneSlot(copy, at), QString::fromLatin1(c.readBack));
        EXPECT_EQ(copy.byte(at + kPhoneSlotBytes), 0x33) << "the next slot stays";
    }
    // With 10-byte slots, slot 5 at 1544 puts slot 1 at 1504, matching the five slots 1504..1553
    // that the next test fills.
    EXPECT_EQ(smsPhoneAddress(5), 1544);
    // Only digits, ',', '#' and '*' survive; brackets, spaces, dashes and letters are dropped.
    EXPECT_EQ(phoneCharactersOnly(QStringLiteral("(11) 9-87a,#*")), QStringLiteral("11987,#*"));
}

// Every slot first holds 0x99. Empty rows and a row of spaces are dropped, the two phones move up
// to slots 1 and 2, and slots 3 to 5 are written as zeros, which read back as empty rows.
TEST(SmsPhones, rowsWithGaps_closeUpTowardsSlot1) {
    WorkingCopy copy(kModel, 0);
    for (int a = 1504; a <= 1553; ++a)
        copy.setByte(a, 0x99);
    writeSmsPhones(
        copy, {QString(), QStringLiteral("123"), QStringLiteral("  "), QStringLiteral("456"), QString()});
    EXPECT_EQ(readSmsPhones(copy),
              (SmsPhoneRows{QStringLiteral("123"), QStringLiteral("456"), QString(), QString(), QString()}));
    for (int a = smsPhoneAddress(3); a <= 1553; ++a)
        EXPECT_EQ(copy.byte(a), 0) << a;
}

} // namespace
} // namespace vxp::editor
