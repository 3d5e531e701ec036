/*
 * Parameterised checks for the relay frame parser, which cuts a stream into whole frames, both
 * relay frames and network frames. Each ParserCase holds a stream, the frames expected from it and
 * the bad-frame and discard counts. The single test feeds every two-chunk split of the stream to a
 * new parser, joins the frames and sums the counters.
 */
#include "relay_frame_parser.h"

#include "link/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vxp::sim {
namespace {

// A relay frame with command 0xE0 and one data byte.
const QByteArray kIdentify = link::relayFrame(0xE0, QByteArray(1, '\x01'));
// A network frame carrying the 0x10 message, which the parser returns as a frame of its own.
const QByteArray kForward = link::networkFrame(link::Message(0x10));

struct ParserCase {
    const char* name;
    QByteArray stream;
    std::vector<QByteArray> frames;
    std::uint64_t badFrames;
    std::uint64_t bytesDiscarded;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const ParserCase& c, std::ostream* os) {
    *os << c.name;
}

class RelayFrameParserTest : public ::testing::TestWithParam<ParserCase> {};

// Every way of cutting the stream into two chunks gives the same frames.
TEST_P(RelayFrameParserTest, streamInAnyChunks_givesItsFramesInOrder) {
    const ParserCase& c = GetParam();
    // Cut 0 and cut size each leave one chunk empty.
    for (qsizetype cut = 0; cut <= c.stream.size(); ++cut) {
        RelayFrameParser parser;
        ParsedRelayChunk first = parser.feed(QByteArrayView(c.stream).first(cut));
        const ParsedRelayChunk second = parser.feed(QByteArrayView(c.stream).sliced(cut));
        first.frames.insert(first.frames.end(), second.frames.begin(), second.frames.end());
        EXPECT_EQ(first.frames, c.frames) << "cut at " << cut;
        EXPECT_EQ(first.badFrames + second.badFrames, c.badFrames) << "cut at " << cut;
        EXPECT_EQ(first.bytesDiscarded + second.bytesDiscarded, c.bytesDiscarded) << "cut at " << cut;
    }
}

// Damages the last byte by flipping its lowest bit.
QByteArray withWrongCheckByte(QByteArray frame) {
    frame.back() = static_cast<char>(frame.back() ^ 0x01);
    return frame;
}

// Three zero bytes are discarded. A damaged relay frame counts as one bad frame and discards three
// bytes. The two bytes 02 05 are dropped without a bad frame. An unfinished network frame gives
// nothing and discards nothing. The last argument names each case after ParserCase::name.
INSTANTIATE_TEST_SUITE_P(
    Streams, RelayFrameParserTest,
    ::testing::Values(
        ParserCase{"requestThenForward", kIdentify + kForward, {kIdentify, kForward}, 0, 0},
        ParserCase{"zeroBytesBetween", QByteArray(3, '\0') + kIdentify, {kIdentify}, 0, 3},
        // Then none of the damaged frame's other bytes starts a frame.
        ParserCase{"wrongCheckByteSkipped", withWrongCheckByte(kIdentify) + kForward, {kForward}, 1, 3},
        ParserCase{"unknownCommandSkipped", QByteArray::fromHex("0205") + kIdentify, {kIdentify}, 0, 2},
        ParserCase{"unfinishedFrameKept", kIdentify + kForward.first(4), {kIdentify}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vxp::sim
