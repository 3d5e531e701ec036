#pragma once
// How a page moves one of its images over the running session: it names the
// transfer and the buffers, the main window shows the connection dialog
// modally until the transfer completed or was broken off (and, when the
// operator broke it off, ends the session itself).
#include "link/link_kind.h"
#include "link/transfer_walk.h"

#include <functional>

namespace vxp::link {

// True when the transfer completed. The configuration buffer is always the
// main window's panel memory image (event downloads land there); a page sets
// the names, second names or devices buffer its transfer needs.
using RunTransfer = std::function<bool(RequestedAction action, const TransferImages& images)>;

} // namespace vxp::link
