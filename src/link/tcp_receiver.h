#pragma once
// Cuts the byte stream of a TCP link into network frames (panel messages) and
// relay frames (answers of an IP receiver or the cloud relay, taken only while
// the link state wants a relay answer).
#include "link/frame_listener.h"
#include "link/frame_receiver.h"
#include "link/link_state.h"

#include <QByteArrayView>

#include <cstdint>

namespace vxp::link {

class TcpReceiver final : public FrameReceiver {
  public:
    TcpReceiver(LinkState& state, FrameListener& listener);

    void receive(QByteArrayView chunk) override;

  private:
    void receiveByte(std::uint8_t byte);
    void finishNetworkFrame(std::size_t count);
    void finishRelayFrame(std::size_t count);
    void dropForeignFrame();
    void log(const QString& name, std::uint8_t code, std::uint16_t crc = 0, bool hasCrc = false);

    LinkState& state_;
    FrameListener& listener_;
    WorkBuffer work_{};
};

} // namespace vxp::link
