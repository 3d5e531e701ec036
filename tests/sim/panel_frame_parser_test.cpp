/*
 * Checks that the panel frame parser rebuilds messages from a byte stream fed in pieces, and that
 * it skips noise and damaged frames while counting CRC errors and discarded bytes. Each check
 * builds frames with link::panelFrame, feeds them to a fresh parser, and compares the collected
 * message bytes and counters with what is expected.
 */
#include "panel_frame_parser.h"

#include "link/frames.h"

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

// A write request whose address, data and CRC hold the three marked bytes.
const link::Message kStuffed(0x13, QByteArray::fromHex("0010020310031002"));
// A request with a command and no data; it is the good frame that follows each damaged input
// below.
const link::Message kRefresh(0x10);

TEST(PanelFrameParser, frameInChunksOfAnySize_yieldsTheMessageOnce) {
    const QByteArray frame = link::panelFrame(kStuffed);
    ASSERT_GT(frame.size(), kStuffed.bytes().size() + 4) << "the example must need stuffing";
    // The cut runs from 0 to frame.size() inclusive, so the first chunk and the second chunk are
    // each empty once, and every split point inside a stuffed byte pair is tried.
    for (qsizetype cut = 0; cut <= frame.size(); ++cut) {
        // A new parser for each cut, so bytes buffered for one split cannot carry into the next.
        PanelFrameParser parser;
        ParsedPanelFrames first = parser.feed(QByteArrayView(frame).first(cut));
        const ParsedPanelFrames second = parser.feed(QByteArrayView(frame).sliced(cut));
        first.messages.insert(first.messages.end(), second.messages.begin(), second.messages.end());
        EXPECT_EQ(first.messages, std::vector{kStuffed.bytes()}) << "cut " << cut;
        // Counters are summed over both feeds because a fault could be counted in either one.
        EXPECT_EQ(first.crcErrors + second.crcErrors + first.bytesDiscarded + second.bytesDiscarded, 0u);
    }
}

TEST(PanelFrameParser, garbageAndDamagedFrames_areSkippedAndCounted) {
    const QByteArray good = link::panelFrame(kRefresh);
    QByteArray badCrc = good;
    // Flipping one bit after the first byte keeps the frame's shape but spoils its content; the
    // table expects one CRC error and no discarded bytes.
    badCrc[3] = static_cast<char>(badCrc[3] ^ 0x01);
    // The case table expects this input to count as one CRC error with nothing discarded, and the
    // good frame after it still to parse.
    const QByteArray badLength = QByteArray::fromHex("0205100606") + QByteArray(1, '\x03');
    // The expected discard counts follow the inputs: six noise characters, three bytes before the
    // good frame, and one start byte plus 300 filler bytes, giving 301.
    const struct {
        const char* name;
        QByteArray input;
        std::uint64_t crcErrors;
        std::uint64_t discarded;
    } cases[] = {
        {"noise before", QByteArray("+++~~~") + good, 0, 6},
        {"crc wrong", badCrc + good, 1, 0},
        {"length wrong", badLength + good, 1, 0},
        {"start inside a frame", QByteArray::fromHex("020190") + good, 0, 3},
        {"endless frame", QByteArray(1, '\x02') + QByteArray(300, 'x') + good, 0, 301},
    };
    // Each case uses a new parser and a single feed, so the counters describe that input alone.
    for (const auto& c : cases) {
        PanelFrameParser parser;
        const ParsedPanelFrames parsed = parser.feed(c.input);
        EXPECT_EQ(parsed.messages, std::vector{kRefresh.bytes()}) << c.name;
        EXPECT_EQ(parsed.crcErrors, c.crcErrors) << c.name;
        EXPECT_EQ(parsed.bytesDiscarded, c.discarded) << c.name;
    }
}

} // namespace
} // namespace vxp::sim
