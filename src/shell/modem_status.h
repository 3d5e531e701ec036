#pragma once
// What the status bar's modem panel says of a modem state, and the error box
// a failure brings.
#include "link/modem.h"

#include <QString>

#include <optional>

namespace vxp::shell {

struct ModemStatus {
    QString text;  // after "Modem: "
    QString error; // the error box's text; empty when there is none
};

// No state: the modem is disabled. The port number names the COM port of a
// port that could not be opened.
ModemStatus modemStatus(std::optional<link::ModemStateCode> state, int port);

} // namespace vxp::shell
