#include "network_frame_parser.h"

#include "link/crc16.h"
#include "link/frames.h"

namespace vxp::sim {
namespace {

// count = message length byte + 4, and a message has at least a command byte.
constexpr int kMinCount = 5;
// Bytes of a frame besides the count byte's value: the count byte and the check byte.
constexpr int kCountAndCheck = 2;

} // namespace

ParsedChunk NetworkFrameParser::feed(QByteArrayView chunk) {
    pending_.append(chunk);
    ParsedChunk result;
    const auto byte = [this](qsizetype index) { return static_cast<std::uint8_t>(pending_[index]); };

    // On anything that cannot start a frame, drop one byte and look again, so
    // a real frame behind garbage (or behind a damaged frame) is still found.
    qsizetype start = 0;
    while (start < pending_.size()) {
        const qsizetype available = pending_.size() - start;
        const int count = byte(start);
        if (count < kMinCount) {
            ++start;
            ++result.bytesDiscarded;
            continue;
        }
        if (available < 2) break;
        if (byte(start + 1) != link::kNetworkMarker) {
            ++start;
            ++result.bytesDiscarded;
            continue;
        }
        if (available < count + kCountAndCheck) break;
        // Message from offset 2, CRC at offsets count-1 and count; the check
        // byte after it is not needed once the CRC holds.
        const int lengthByte = byte(start + 2);
        if (lengthByte != count - 4) {
            ++start;
            ++result.bytesDiscarded;
            continue;
        }
        const QByteArray message = pending_.mid(start + 2, lengthByte + 1);
        const std::uint16_t sentCrc =
            static_cast<std::uint16_t>(byte(start + count - 1) << 8 | byte(start + count));
        if (link::crc16(message) != sentCrc) {
            ++start;
            ++result.crcErrors;
            continue;
        }
        result.messages.push_back(message);
        start += count + kCountAndCheck;
    }
    pending_.remove(0, start);
    return result;
}

} // namespace vxp::sim
