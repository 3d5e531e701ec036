#pragma once
// Payloads of the panel's answers to the status and command requests, laid
// out per model as the program's online pages read them, from the panel's
// live state.
#include "live_state.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>

namespace vxp::sim {

// 0x14, 0x16-0x19, 0x1B-0x1F and 0x22-0x25: answered with request | 0x80.
bool isStatusOrCommandRequest(std::uint8_t request);

// The payload (bytes after the reply's command byte) of the answer to one of
// those requests once the state has taken it; commands that only need an
// acknowledgement get none. panelTime is the panel's own clock.
QByteArray statusReplyPayload(std::uint8_t request, const PanelIdentity& panel, const LiveState& state,
                              const QDateTime& panelTime);

} // namespace vxp::sim
