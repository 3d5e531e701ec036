#pragma once
// The panel's side of the serial cable and the modem line: cuts the program's
// panel frames (0x02, stuffed message and CRC, 0x03) out of a byte stream
// that arrives in chunks of any size, undoing the 0x10 stuffing, and skips
// whatever is not a frame with a right length and CRC.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace vxp::sim {

struct ParsedPanelFrames {
    std::vector<QByteArray> messages; // length byte, command, payload; in arrival order
    std::uint64_t crcErrors = 0;      // whole frames whose length or CRC did not hold
    std::uint64_t bytesDiscarded = 0; // bytes outside frames, and frames cut short
};

class PanelFrameParser {
  public:
    ParsedPanelFrames feed(QByteArrayView chunk);
    // Forgets a partly received frame (a new call starts clean).
    void reset();

  private:
    void takeByte(std::uint8_t byte, ParsedPanelFrames& result);
    void endFrame(ParsedPanelFrames& result);

    bool inFrame_ = false;
    bool escaped_ = false;
    QByteArray body_; // unstuffed message and CRC so far
};

} // namespace vxp::sim
