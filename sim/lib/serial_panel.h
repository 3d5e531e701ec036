#pragma once
// The simulated panel on the serial cable or behind the modem: every request
// frame gets the acknowledgement byte 0x06 and then the reply as a panel
// frame, as PanelBehaviour decides it. A hang-up request ends the exchange
// once its reply is out.
#include "panel_behaviour.h"
#include "panel_frame_parser.h"
#include "pty_pair.h"
#include "sim_counters.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace vxp::sim {

inline constexpr char kSerialAck = '\x06';

struct SerialPanelOutput {
    QByteArray bytes;    // what goes back to the program
    bool hangUp = false; // the panel hung up after these bytes; later requests were ignored
};

class SerialPanel {
  public:
    SerialPanel(PanelBehaviour& behaviour, SimCounters& counters);

    SerialPanelOutput feed(QByteArrayView chunk);
    // A new call: no partial frame, no hang-up, no password answered yet.
    void reset();
    // The code of the last answer to a password request, if one was answered.
    std::optional<std::uint8_t> lastAuthReply() const { return lastAuthReply_; }

  private:
    PanelBehaviour& behaviour_;
    SimCounters& counters_;
    PanelFrameParser parser_;
    bool hungUp_ = false;
    std::optional<std::uint8_t> lastAuthReply_;
};

// The serial cable: the panel answers on the terminal for as long as both live.
void attachSerialPanel(PtyPair& pty, SerialPanel& panel);

} // namespace vxp::sim
