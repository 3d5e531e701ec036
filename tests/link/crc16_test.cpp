/*
 * Checks the 16-bit CRC against fixed vectors, and checks that a message followed by its own CRC,
 * high byte first, runs the register back to zero.
 */
#include "link/crc16.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

struct CrcCase {
    const char* name;
    QByteArray data;
    std::uint16_t crc;
};

class Crc16Test : public ::testing::TestWithParam<CrcCase> {};

TEST_P(Crc16Test, knownData_givesPublishedCrc) {
    EXPECT_EQ(crc16(GetParam().data), GetParam().crc);
}

// The empty case yields 0x0000, so the register starts at zero and an empty message adds nothing
// to it.
INSTANTIATE_TEST_SUITE_P(Vectors, Crc16Test,
                         ::testing::Values(CrcCase{"checkString", QByteArray("123456789"), 0xFEE8},
                                           CrcCase{"refreshMessage", QByteArray::fromHex("0110"), 0x0660},
                                           CrcCase{"empty", QByteArray(), 0x0000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The receiver may verify by running the register over message and CRC.
TEST(Crc16, messageFollowedByItsCrc_leavesZero) {
    for (const char* hex : {"0110", "029241", "10922021222324252627", "023132333435363738393A"}) {
        QByteArray data = QByteArray::fromHex(hex);
        const std::uint16_t crc = crc16(data);
        // The CRC is appended high byte first, the order in which the register's residue must
        // cancel to zero.
        data.append(char(crc >> 8)).append(char(crc & 0xFF));
        EXPECT_EQ(crc16(data), 0) << hex;
    }
}

} // namespace
} // namespace vxp::link
