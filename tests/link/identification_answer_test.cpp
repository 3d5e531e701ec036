/*
 * Checks the identification request bytes, and how a received answer is judged complete and
 * whether it carries a MAC address.
 */
#include "link/identification_answer.h"

#include "recording_frame_listener.h"

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

using testing::hexBytes;

TEST(IdentificationRequest, bytes_areRelayFrame01C43A) {
    EXPECT_EQ(identificationRequest(), hexBytes("01 C4 3A"));
}

TEST(IdentificationAnswer, receivedBytes_settleAndCarryMacAsExpected) {
    // An answer settles once its second byte shows another command, while a C4 answer settles only
    // at eight bytes. The six MAC bytes come back in uppercase, separated by dashes, and any later
    // bytes are ignored.
    const struct {
        const char* name;
        const char* bytes;
        bool complete;
        std::optional<QString> mac;
    } cases[] = {
        {"nothingYet", "", false, std::nullopt},
        {"countOnly", "01", false, std::nullopt},
        {"otherCommand", "01 C5", true, std::nullopt},
        {"otherCommandLong", "01 C5 AA BB CC DD EE FF 00", true, std::nullopt},
        {"sixBytes", "00 C4 11 22 33 44", false, std::nullopt},
        {"sevenBytesMacCut", "01 C4 11 22 33 44 55", false, std::nullopt},
        {"eightBytes", "01 C4 0a 1b 2c 3d 4e 5f", true, QStringLiteral("0A-1B-2C-3D-4E-5F")},
        {"trailingBytes", "01 C4 AA BB CC DD EE FF 00 01", true, QStringLiteral("AA-BB-CC-DD-EE-FF")},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = hexBytes(c.bytes);
        EXPECT_EQ(answerComplete(bytes), c.complete) << c.name;
        EXPECT_EQ(answerMac(bytes), c.mac) << c.name;
    }
}

} // namespace
} // namespace vxp::link
