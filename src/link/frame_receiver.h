#pragma once
// Cuts the byte stream of a link into frames for a FrameListener; one
// receiver per framing (serial/modem panel frames, TCP network frames).
#include <QByteArrayView>

namespace vxp::link {

class FrameReceiver {
  public:
    virtual ~FrameReceiver() = default;
    // A chunk may hold part of a frame or several frames.
    virtual void receive(QByteArrayView chunk) = 0;
};

} // namespace vxp::link
