/*
 * Tests how passwords and expiry hours are turned into bytes and back, and where each kind of slot
 * lives in the working copy's memory. A password takes three bytes and an expiry two big-endian
 * bytes, and decoding pads or cuts the digits to the length asked for. Each address function maps
 * a 1-based number to a byte offset and gives -1 outside its range. The last test writes values
 * through the write helpers and reads them back with the pega* decoders. It also checks the raw
 * bytes of one expiry.
 */
#include "editor/core/password_code.h"

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// An all-zero slot reads as empty at any length. Otherwise the digits are padded with zeros or cut
// to the length asked for, so {0x12, 0x34, 0xAA} gives "1234" at length 4 and "123400" at length
// 6.
TEST(PasswordCode, slotBytes_decodeToDigitsCutAndPaddedToTheLength) {
    const struct {
        PasswordBytes bytes;
        int length;
        const char* text;
    } cases[]{
        {{0x12, 0x34, 0xAA}, 4, "1234"},   {{0x12, 0x34, 0xAA}, 6, "123400"},
        {{0x00, 0x00, 0x00}, 4, ""},       {{0x00, 0x00, 0x00}, 6, ""},
        {{0x12, 0x30, 0xAA}, 4, "1230"},   {{0x12, 0x30, 0xAA}, 6, "123000"},
        {{0x1B, 0x2A, 0xFF}, 6, "120000"}, {{0xA1, 0x23, 0x45}, 6, "012345"},
        {{0x12, 0x34, 0x56}, 4, "1234"},   {{0xFF, 0xFF, 0xF7}, 4, "7000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodePassword(c.bytes, c.length), QString::fromLatin1(c.text))
            << c.text << " / " << c.length;
}

// Two digits go into each byte, and unused positions are filled so that "1234" ends in 0xAA and
// "123" leaves 0x30 then 0xAA. Blank or empty text gives all zeros. Surrounding blanks are
// trimmed, text is cut after six digits, and a non-digit such as the "a" in "12a4" is stored as 0.
TEST(PasswordCode, texts_encodeTwoDigitsPerByteFromAnAllZeroDigitsSlot) {
    const struct {
        const char* text;
        PasswordBytes bytes;
    } cases[]{
        {"", {0x00, 0x00, 0x00}},     {"   ", {0x00, 0x00, 0x00}},     {"1234", {0x12, 0x34, 0xAA}},
        {"123", {0x12, 0x30, 0xAA}},  {"012345", {0xA1, 0x23, 0x45}},  {" 98 ", {0x98, 0xAA, 0xAA}},
        {"12a4", {0x12, 0x04, 0xAA}}, {"1234567", {0x12, 0x34, 0x56}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodePassword(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

// The high byte comes first: 0x03, 0xE8 is 3 × 256 + 232 = 1000. Parsing caps values above 65535,
// as with "999999", but text that does not read as a number, a negative value or the 23-digit
// string all give 0.
TEST(PasswordCode, expiry_decodesBigEndianAndKeepsTo16Bits) {
    EXPECT_EQ(decodeExpiry(0x03, 0xE8), QStringLiteral("1000"));
    EXPECT_EQ(decodeExpiry(0x00, 0x00), QStringLiteral("0"));
    EXPECT_EQ(decodeExpiry(0xFF, 0xFF), QStringLiteral("65535"));
    const struct {
        const char* text;
        std::uint16_t hours;
    } cases[]{{"", 0},
              {"0", 0},
              {" 12 ", 12},
              {"5000", 5000},
              {"65535", 65535},
              {"999999", 65535},
              {"99999999999999999999999", 0},
              {"-5", 0},
              {"x1", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(expiryFromText(QString::fromLatin1(c.text)), c.hours) << c.text;
}

// Addresses grow by a fixed stride: password slots by 3 (slot 64 is 63 × 3 = 189), temporary
// passwords by 3 from 8192 (60 gives 8369), expiries by 2 from 8372 (60 gives 8490) and PGM
// passwords by 3 from 8556 (19 gives 8610). Number 0 and numbers past the last slot give -1.
TEST(PasswordCode, dataAddresses_coverTheirNumbersOnly) {
    const struct {
        int (*address)(int);
        int number;
        int expected;
    } cases[]{
        {passwordSlotAddress, 1, 0},         {passwordSlotAddress, 64, 189},
        {passwordSlotAddress, 65, -1},       {passwordSlotAddress, 0, -1},
        {temporaryPasswordAddress, 1, 8192}, {temporaryPasswordAddress, 60, 8369},
        {temporaryPasswordAddress, 61, -1},  {expiryAddress, 1, 8372},
        {expiryAddress, 60, 8490},           {expiryAddress, 0, -1},
        {pgmPasswordAddress, 1, 8556},       {pgmPasswordAddress, 19, 8610},
        {pgmPasswordAddress, 20, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.address(c.number), c.expected) << c.number;
}

// Expiry 2 sits at 8372 + 2 = 8374, and 300 is 0x012C, hence bytes 0x01 and 0x2C. Reading slot 62
// at length 6 pads "4321" to "432100", and reading the temporary password at length 4 cuts
// "777777" to "7777". An out-of-range expiry reads "0", while an out-of-range password reads as a
// null string.
TEST(PasswordCode, workingCopyDecoders_readTheirSlots) {
    WorkingCopy copy(65, 0x50);
    writePassword(copy, passwordSlotAddress(62), QStringLiteral("4321"));
    writePassword(copy, temporaryPasswordAddress(3), QStringLiteral("777777"));
    writePassword(copy, pgmPasswordAddress(19), QStringLiteral("0009"));
    writeExpiry(copy, expiryAddress(2), QStringLiteral("300"));
    EXPECT_EQ(pegaSenhaUsuario(copy, 62, 6), QStringLiteral("432100"));
    EXPECT_EQ(pegaSenhaTMPUsuario(copy, 3, 4), QStringLiteral("7777"));
    EXPECT_EQ(pegaSenhaPGM(copy, 19, 4), QStringLiteral("0009"));
    EXPECT_EQ(pegaTMPExpiraUsuario(copy, 2), QStringLiteral("300"));
    EXPECT_EQ(copy.byte(8374), 0x01);
    EXPECT_EQ(copy.byte(8375), 0x2C);
    EXPECT_EQ(pegaTMPExpiraUsuario(copy, 61), QStringLiteral("0"));
    EXPECT_EQ(pegaSenhaUsuario(copy, 0, 4), QString());
}

} // namespace
} // namespace vxp::editor
