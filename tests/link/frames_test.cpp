/*
 * Checks the framing functions byte for byte. Each case builds a frame with panelFrame,
 * networkFrame or relayFrame and compares it with fixed wire bytes. The limit cases check that a
 * payload too large for a frame's single count byte throws std::length_error, while the largest
 * payload that fits sets that count byte to exactly 0xFF.
 */
#include "link/frames.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace vxp::link {
namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

struct FrameCase {
    const char* name;
    std::function<QByteArray()> build;
    QByteArray frame;
};

class FramesTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FramesTest, builtFrame_matchesWireBytes) {
    // Comparing toHex(' ') strings rather than raw arrays makes a failure print as readable,
    // spaced hex.
    EXPECT_EQ(GetParam().build().toHex(' '), GetParam().frame.toHex(' '));
}

// Fifteen payload bytes plus the code make the panel count byte 0x10, which must then be stuffed.
const QByteArray fifteenBytes = hex("202122232425262728292A2B2C2D2E");

// In panel frames, 02 opens and 03 closes, and any 02, 03 or 10 between them is preceded by 10.
// The refresh frame 02 01 10 10 06 60 03 carries count 01, code 10 doubled, then CRC 06 60.
// Network frames carry a count of everything from E7 through the CRC (05 for the refresh), and
// nothing in them is stuffed.
INSTANTIATE_TEST_SUITE_P(
    Wire, FramesTest,
    ::testing::Values(FrameCase{"refreshAsPanelFrame", [] { return panelFrame(Message(0x10)); },
                                hex("02 01 10 10 06 60 03")},
                      FrameCase{"refreshAsNetworkFrame", [] { return networkFrame(Message(0x10)); },
                                hex("05 E7 01 10 06 60 6A")},
                      FrameCase{"applicationIdAsRelayFrame", [] { return relayFrame(0xE0, hex("01")); },
                                hex("02 E0 01 1C")},
                      FrameCase{"lengthByte10Stuffed", [] { return panelFrame(Message(0x92, fifteenBytes)); },
                                hex("02 10 10 92 202122232425262728292A2B2C2D2E 17 EF 03")},
                      FrameCase{"lengthByte02Stuffed", [] { return panelFrame(Message(0x92, hex("41"))); },
                                hex("02 10 02 92 41 6D A4 03")},
                      FrameCase{"crcHigh03Stuffed", [] { return panelFrame(Message(0x80, hex("81"))); },
                                hex("02 10 02 80 81 10 03 24 03")},
                      FrameCase{"crcLow03Stuffed", [] { return panelFrame(Message(0x80, hex("8F"))); },
                                hex("02 10 02 80 8F 83 10 03 03")},
                      FrameCase{"crcLow10Stuffed", [] { return panelFrame(Message(0x80, hex("77"))); },
                                hex("02 10 02 80 77 01 10 10 03")},
                      FrameCase{"networkFrameNeverStuffed",
                                [] { return networkFrame(Message(0x80, hex("81"))); },
                                hex("06 E7 02 80 81 03 24 3A")}),
    [](const auto& info) { return std::string(info.param.name); });

struct TooLongCase {
    const char* name;
    std::function<void()> build;
};

class FramesTooLongTest : public ::testing::TestWithParam<TooLongCase> {};

TEST_P(FramesTooLongTest, payloadBeyondItsCountByte_throws) {
    EXPECT_THROW(GetParam().build(), std::length_error);
}

// Message itself refuses 255 payload bytes, since the code byte would push its count past 0xFF.
// Relay counts likewise cover command plus payload. The network count also covers E7, the message
// count, the code and two CRC bytes, so its payload limit drops to 250.
INSTANTIATE_TEST_SUITE_P(
    Limits, FramesTooLongTest,
    ::testing::Values(TooLongCase{"message255", [] { Message(0x12, QByteArray(255, 'a')); }},
                      TooLongCase{"networkPayload251",
                                  [] { networkFrame(Message(0x12, QByteArray(251, 'a'))); }},
                      TooLongCase{"relayPayload255", [] { relayFrame(0xE0, QByteArray(255, 'a')); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each largest payload fills its count byte exactly: 254 plus the code for panel and relay frames,
// and 250 plus 5 for network frames. The panel count sits at index 1, after the opening 02.
TEST(Frames, longestPayloads_fitTheirCountBytes) {
    EXPECT_EQ(panelFrame(Message(0x12, QByteArray(254, 'a'))).at(1), char(0xFF));
    EXPECT_EQ(networkFrame(Message(0x12, QByteArray(250, 'a'))).at(0), char(0xFF));
    EXPECT_EQ(relayFrame(0xE0, QByteArray(254, 'a')).at(0), char(0xFF));
}

} // namespace
} // namespace vxp::link
