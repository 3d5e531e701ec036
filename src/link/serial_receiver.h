#pragma once
// Cuts the byte stream of the serial cable or the modem into the panel's
// acknowledgement byte and panel frames, undoing the 0x10 stuffing.
#include "link/frame_listener.h"
#include "link/frame_receiver.h"
#include "link/link_state.h"

#include <QByteArrayView>

#include <cstdint>

namespace vxp::link {

class SerialReceiver final : public FrameReceiver {
  public:
    SerialReceiver(LinkState& state, FrameListener& listener);

    // A chunk may end anywhere, also right after an escape byte.
    void receive(QByteArrayView chunk) override;

  private:
    void receiveByte(std::uint8_t byte);
    void decideReplyClass(std::uint8_t byte);
    void collectFrame(std::uint8_t byte, bool escaped);
    void collectStatusReply(std::uint8_t byte, bool escaped);
    void finishMessageFrame(std::uint8_t byte, bool escaped);
    void log(const QString& name, std::uint8_t code, std::uint16_t crc = 0, bool hasCrc = false);

    LinkState& state_;
    FrameListener& listener_;
    WorkBuffer work_{};
};

} // namespace vxp::link
