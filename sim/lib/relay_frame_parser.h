#pragma once
// The relay's side of the program's TCP connection: cuts frames of the shape
// count, command, count-1 payload bytes, check byte (the bitwise NOT of the
// XOR of the bytes before it) out of a byte stream that arrives in chunks of
// any size. Relay requests and forwarded network frames (command 0xE7) share
// that shape. Bytes that cannot start a frame (a zero count, a command no
// relay knows) and frames whose check byte fails are skipped one byte at a
// time, so a real frame behind garbage is still found.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace vxp::sim {

struct ParsedRelayChunk {
    std::vector<QByteArray> frames;   // whole frames, count byte to check byte, in arrival order
    std::uint64_t badFrames = 0;      // frames whose check byte did not match
    std::uint64_t bytesDiscarded = 0; // bytes skipped that could not start a frame
};

class RelayFrameParser {
  public:
    ParsedRelayChunk feed(QByteArrayView chunk);

  private:
    QByteArray pending_; // never more than one frame's worth after feed() returns
};

} // namespace vxp::sim
