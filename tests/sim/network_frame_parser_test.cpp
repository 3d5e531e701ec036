/*
 * Feeds byte streams built by link::networkFrame into a NetworkFrameParser and checks the
 * ParsedChunk each feed returns: the message bytes found, plus counts of CRC errors and discarded
 * bytes. The parser keeps partial input between feed calls. The tests therefore vary chunk sizes
 * and mix in garbage, damaged frames and a misleading header, expecting framing to recover each
 * time.
 */
#include "network_frame_parser.h"

#include "link/frames.h"

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

// A read with a three-byte payload and a bare refresh, so the stream mixes frame lengths.
const link::Message kRead(0x12, QByteArray("\x01\x00\x20", 3));
const link::Message kRefresh(0x10);

// Flips one bit of the second-to-last byte, which the damaged-CRC row relies on to produce a CRC
// error.
QByteArray withCrcDamaged(QByteArray frame) {
    frame[frame.size() - 2] = static_cast<char>(frame[frame.size() - 2] ^ 0x01);
    return frame;
}

TEST(NetworkFrameParser, frameInChunksOfAnySize_yieldsTheMessageOnce) {
    const QByteArray stream = link::networkFrame(kRead) + link::networkFrame(kRefresh);
    // Every chunk size from 1 to the whole stream is tried, so frame boundaries fall inside chunks
    // at every offset, and both messages must still come out exactly once.
    for (qsizetype chunkSize = 1; chunkSize <= stream.size(); ++chunkSize) {
        SCOPED_TRACE(chunkSize);
        NetworkFrameParser parser;
        std::vector<QByteArray> messages;
        for (qsizetype at = 0; at < stream.size(); at += chunkSize) {
            const ParsedChunk parsed = parser.feed(stream.mid(at, chunkSize));
            EXPECT_EQ(parsed.crcErrors + parsed.bytesDiscarded, 0u);
            messages.insert(messages.end(), parsed.messages.begin(), parsed.messages.end());
        }
        EXPECT_EQ(messages, (std::vector<QByteArray>{kRead.bytes(), kRefresh.bytes()}));
    }
}

TEST(NetworkFrameParser, garbageAndDamagedFrames_areSkippedAndCounted) {
    const QByteArray good = link::networkFrame(kRead);
    QByteArray wrongCheckByte = link::networkFrame(kRefresh);
    // Inverts the last byte. The row using this frame still expects one message and no errors, so
    // that byte is not what the parser validates.
    wrongCheckByte[wrongCheckByte.size() - 1] = static_cast<char>(wrongCheckByte.back() ^ 0xFF);
    const struct {
        const char* name;
        QByteArray stream;
        std::size_t messages;
        std::uint64_t crcErrors;
        std::uint64_t discarded;
    } cases[] = {
        {"garbage before a frame", QByteArray("\x00\x01\x04\x99\x07", 5) + good, 1, 0, 5},
        {"count without the marker", QByteArray("\x09\x12", 2) + good, 1, 0, 2},
        {"damaged CRC, then a good frame", withCrcDamaged(good) + good, 1, 1,
         static_cast<std::uint64_t>(good.size() - 1)},
        {"length byte disagreeing with the count", QByteArray("\x06\xE7\x01\x10\x06\x60\x00\x00", 8) + good,
         1, 0, 8},
        {"wrong check byte, right CRC", wrongCheckByte, 1, 0, 0},
        {"a lone count byte and marker", QByteArray("\xFF\xE7", 2), 0, 0, 0},
    };
    // A damaged CRC counts one error and discards good.size()-1 bytes before the following good
    // frame is found. A lone 0xFF 0xE7 header is neither a message nor discarded, because the
    // parser is still waiting for the rest of the frame it announces.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkFrameParser parser;
        const ParsedChunk parsed = parser.feed(c.stream);
        EXPECT_EQ(parsed.messages.size(), c.messages);
        EXPECT_EQ(parsed.crcErrors, c.crcErrors);
        EXPECT_EQ(parsed.bytesDiscarded, c.discarded);
    }
}

TEST(NetworkFrameParser, headerOfGarbage_waitsThenFindsTheFrameBehindIt) {
    // 0xFF 0xE7 announces a 257-byte frame; once that many bytes are in and
    // they turn out to be no frame, the parser slides on and finds the real
    // frames inside them.
    NetworkFrameParser parser;
    QByteArray stream("\xFF\xE7", 2);
    const QByteArray good = link::networkFrame(kRead);
    while (stream.size() < 300)
        stream += good;
    std::size_t found = 0;
    // Feeding 7 bytes at a time makes the announced frame complete only partway through a later
    // chunk.
    for (qsizetype at = 0; at < stream.size(); at += 7)
        found += parser.feed(stream.mid(at, 7)).messages.size();
    // The loop stops at 300 bytes or more, so the stream is the two header bytes plus whole copies
    // of the frame. Every copy must be found, including those inside the 257 bytes first taken as
    // one frame.
    EXPECT_EQ(found, static_cast<std::size_t>((stream.size() - 2) / good.size()));
}

} // namespace
} // namespace vxp::sim
