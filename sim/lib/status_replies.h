#pragma once
// Payloads of the panel's answers to the status and command requests, shaped
// per model the way the online frames decode them. For now they describe a
// quiet panel: disarmed, no zone open, no trouble, mains and battery healthy.
#include "catalog/model_catalog.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>

namespace vxp::sim {

struct PanelIdentity {
    catalog::ModelCode model = 24;
    catalog::FirmwareByte firmware = 0x15;
};

// 0x14, 0x16-0x19, 0x1B-0x1F and 0x22-0x25: answered with request | 0x80.
bool isStatusOrCommandRequest(std::uint8_t request);

// The payload (bytes after the reply's command byte) of the answer to one of
// those requests; commands that only need an acknowledgement get none.
QByteArray statusReplyPayload(std::uint8_t request, const PanelIdentity& panel, const QDateTime& panelTime);

} // namespace vxp::sim
