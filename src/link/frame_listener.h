#pragma once
// What the frame receivers hand on: the session engine acts on replies, the
// connection log writes one record per received frame.
#include "link/link_state.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace vxp::link {

// The arguments of one connection-log record.
struct ConnectionLogRecord {
    QString name;                        // "RX", "RX: ", "RX (formato incorreto)", ...
    std::span<const std::uint8_t> bytes; // bytes to dump; valid only during the call
    std::uint16_t crc = 0;
    bool hasCrc = false;
    std::uint8_t code = 0;
};

// Serial answer to a request coded 0x00: 20 bytes from its start byte on,
// zero past its end byte; queued with tag 16.
using SerialStatusReply = std::array<std::uint8_t, 20>;

class FrameListener {
  public:
    virtual ~FrameListener() = default;

    // A frame with a right CRC. The listener clears awaiting reply and sets the
    // reply status as its dispatch decides; it may send again from here.
    virtual void onValidMessage(const WorkBuffer& message) = 0;
    // The receiver has already cleared awaiting reply and set the reply status.
    virtual void onSerialStatusReply(const SerialStatusReply& reply) = 0;
    // The receiver has already moved the wanted flag to received.
    virtual void onCloudAcknowledged() = 0;
    // True while a refresh waits for its acceptance; only then does a serial
    // 0xFF accept.
    virtual bool isWaitingRefreshAcceptance() const = 0;
    virtual void onLogRecord(const ConnectionLogRecord& record) = 0;
};

} // namespace vxp::link
