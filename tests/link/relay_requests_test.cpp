/*
 * Checks the byte frames built for relay requests against expected hex, the four-digit account
 * text, and how parseMacText reads loosely typed MAC text into six bytes. Both tables name their
 * cases, and the last argument of each instantiation turns that name into the test's suffix.
 */
#include "link/relay_requests.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vxp::link {
namespace {

std::string hex(const QByteArray& bytes) {
    return bytes.toHex(' ').toUpper().toStdString();
}

// Shared by the cloud link frames and the MAC parsing cases, so both check the same six bytes.
const MacAddress kMac{0x00, 0x1A, 0x3F, 0xFF, 0x0B, 0xC2};

// build is called inside the test body rather than when the table is made.
struct RequestCase {
    const char* name;
    std::function<QByteArray()> build;
    const char* frame;
};

class RelayRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RelayRequestTest, builtRequest_isTheRelayFrame) {
    // Both sides are compared as spaced upper-case hex, so a mismatch shows which frame byte
    // differs.
    EXPECT_EQ(hex(GetParam().build()), GetParam().frame);
}

// Company codes always take five bytes: "123" is padded with zeros, "1234567" loses its last two
// characters, and an empty code gives five zeros. The two cloud requests differ only in their last
// two bytes, first attempt against second.
INSTANTIATE_TEST_SUITE_P(
    Requests, RelayRequestTest,
    ::testing::Values(
        RequestCase{"applicationId", [] { return applicationIdRequest(); }, "02 E0 01 1C"},
        RequestCase{"verifyAccount12AB", [] { return accountVerifyRequest(kFirstPathCode, 0x12AB); },
                    "06 E3 45 31 32 41 42 5F"},
        RequestCase{"setLinkLastPath", [] { return setLinkRequest(kLastPathCode, 0x0001); },
                    "06 E4 48 30 30 30 31 54"},
        RequestCase{"shortCompanyCode", [] { return companyCodeRequest(QStringLiteral("123")); },
                    "06 EA 31 32 33 00 00 23"},
        RequestCase{"longCompanyCode", [] { return companyCodeRequest(QStringLiteral("1234567")); },
                    "06 EA 31 32 33 34 35 22"},
        RequestCase{"emptyCompanyCode", [] { return companyCodeRequest({}); }, "06 EA 00 00 00 00 00 13"},
        RequestCase{"cloudFirstAttempt", [] { return cloudLinkRequest(kMac, true); },
                    "12 E5 04 00 00 00 00 00 00 00 00 00 1A 3F FF 0B C2 00 45 5A"},
        RequestCase{"cloudSecondAttempt", [] { return cloudLinkRequest(kMac, false); },
                    "12 E5 04 00 00 00 00 00 00 00 00 00 1A 3F FF 0B C2 00 46 59"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers leading zeros (0 gives "0000") and the top of the 16-bit range.
TEST(AccountTextTest, accountValue_isFourUpperCaseHexDigits) {
    EXPECT_EQ(accountText(0x12AB), "12AB");
    EXPECT_EQ(accountText(0x00A0), "00A0");
    EXPECT_EQ(accountText(0), "0000");
    EXPECT_EQ(accountText(0xFFFF), "FFFF");
}

struct MacCase {
    const char* name;
    const char* text;
    MacAddress bytes;
};

class MacTextTest : public ::testing::TestWithParam<MacCase> {};

TEST_P(MacTextTest, macText_givesSixBytes) {
    EXPECT_EQ(parseMacText(QString::fromUtf8(GetParam().text)), GetParam().bytes);
}

// Each part is read as one hex byte after its blanks are trimmed. A part with a 0x prefix, a sign,
// an inner blank, a non-hex or non-ASCII digit, or a value above FF reads as 0, while "001A" reads
// as 1A. Missing parts read as 0, and parts after the sixth are ignored.
INSTANTIATE_TEST_SUITE_P(
    Texts, MacTextTest,
    ::testing::Values(
        MacCase{"plain", "00:1A:3F:FF:0B:C2", kMac},
        MacCase{"lowerCaseAndBlanks", " 00 :1a: 3f:ff :0b:c2 ", kMac},
        MacCase{"nonHexPartReadsZero", "00:1A:ZZ:FF:0B:C2", {0x00, 0x1A, 0x00, 0xFF, 0x0B, 0xC2}},
        MacCase{"prefixSignOrInnerBlankReadZero", "0x1A:+1A:1 A:1A:1A:1A", {0, 0, 0, 0x1A, 0x1A, 0x1A}},
        MacCase{"partAboveAByteReadsZero", "1FF:001A:1:2:3:4", {0, 0x1A, 1, 2, 3, 4}},
        MacCase{"blankMaskReadsZeros", ":  :  :  :  :", {}},
        MacCase{"missingPartsReadZero", "AA:BB", {0xAA, 0xBB, 0, 0, 0, 0}},
        MacCase{"partsAfterTheSixthIgnored", "1:2:3:4:5:6:7", {1, 2, 3, 4, 5, 6}},
        MacCase{"nonLatinDigitReadsZero", "١:2:3:4:5:6", {0, 2, 3, 4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vxp::link
