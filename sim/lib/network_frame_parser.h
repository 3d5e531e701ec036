#pragma once
// The panel's side of the TCP link: cuts the program's network frames
// (count, 0xE7, message, CRC, check byte) out of a byte stream that arrives
// in chunks of any size, and skips whatever is not a frame with a right CRC.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace vxp::sim {

struct ParsedChunk {
    std::vector<QByteArray> messages; // length byte, command, payload; in arrival order
    std::uint64_t crcErrors = 0;      // whole frames whose CRC did not match
    std::uint64_t bytesDiscarded = 0; // bytes skipped while looking for a frame
};

class NetworkFrameParser {
  public:
    // Takes the next chunk of the stream; a frame may span any number of chunks.
    ParsedChunk feed(QByteArrayView chunk);
    // Forgets a partly received frame (a new connection starts clean).
    void reset() { pending_.clear(); }

  private:
    QByteArray pending_; // never more than one frame's worth after feed() returns
};

} // namespace vxp::sim
