/*
 * A byte-at-a-time state machine whose state (inside a frame, escape pending, body so far)
 * survives between feed calls, so one frame may be split across chunks; each completed body goes
 * to endFrame, which keeps it only when its length byte and CRC agree.
 */
#include "panel_frame_parser.h"

#include "link/crc16.h"
#include "link/frames.h"

namespace vxp::sim {
namespace {

// Length byte, command byte and the two CRC bytes.
constexpr qsizetype kMinBody = 4;
// The longest message (255 + its length byte) and its CRC.
constexpr qsizetype kMaxBody = 256 + 2;

} // namespace

ParsedPanelFrames PanelFrameParser::feed(QByteArrayView chunk) {
    ParsedPanelFrames result;
    for (const char byte : chunk)
        takeByte(static_cast<std::uint8_t>(byte), result);
    return result;
}

void PanelFrameParser::reset() {
    inFrame_ = false;
    escaped_ = false;
    body_.clear();
}

void PanelFrameParser::takeByte(std::uint8_t byte, ParsedPanelFrames& result) {
    if (!inFrame_) {
        if (byte == link::kFrameStart)
            inFrame_ = true;
        else
            ++result.bytesDiscarded;
        return;
    }
    if (escaped_) {
        // The byte after an escape is stored as it is, so stuffed start, end and escape bytes land
        // in the body as data.
        escaped_ = false;
    } else if (byte == link::kFrameEscape) {
        escaped_ = true;
        return;
    } else if (byte == link::kFrameEnd) {
        endFrame(result);
        return;
    } else if (byte == link::kFrameStart) {
        // An unstuffed start byte inside a frame: the frame before it was cut short.
        result.bytesDiscarded += body_.size() + 1;
        body_.clear();
        return;
    }
    body_.append(static_cast<char>(byte));
    // A body longer than the longest legal message cannot end well, so it is counted as discarded
    // together with its start byte, and the parser waits for a new start.
    if (body_.size() > kMaxBody) {
        result.bytesDiscarded += body_.size() + 1;
        reset();
    }
}

void PanelFrameParser::endFrame(ParsedPanelFrames& result) {
    const QByteArray body = body_;
    reset();
    const qsizetype messageSize = body.size() - 2;
    // The length byte counts the bytes after itself: length 5 means a 6-byte message and an 8-byte
    // body once the CRC is added.
    if (body.size() < kMinBody || static_cast<std::uint8_t>(body[0]) + 1 != messageSize) {
        ++result.crcErrors;
        return;
    }
    const QByteArray message = body.first(messageSize);
    // The CRC arrives high byte first.
    const auto sent = static_cast<std::uint16_t>(static_cast<std::uint8_t>(body[messageSize]) << 8 |
                                                 static_cast<std::uint8_t>(body[messageSize + 1]));
    if (link::crc16(message) != sent) {
        ++result.crcErrors;
        return;
    }
    result.messages.push_back(message);
}

} // namespace vxp::sim
