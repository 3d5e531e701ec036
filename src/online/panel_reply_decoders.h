#pragma once
// The short replies of the panels: function status (25), bypassed zones (29),
// bus devices (35), the arm acknowledgement (22) and the firmware download
// progress (37).
#include "online/frame_kind.h"
#include "online/reply_bytes.h"
#include "online/status_model.h"

namespace vxp::online {

// First-generation panels below firmware 0x12 report no siren or PGM state:
// their frame hides that group and ignores reply 25.
bool hasSirenAndPgmStatus(catalog::FirmwareByte firmware);

FunctionStatus decodeFunctionStatus(FrameKind frame, catalog::ModelCode model, ReplyBytes payload);
// Zones 1-48 on the first generation, 1-64 on Novo, 1-250 on the large panel.
BypassedZones decodeBypassedZones(FrameKind frame, ReplyBytes payload);
// Novo reads byte 0 only; the large panel all four bytes.
BusDevices decodeBusDevices(FrameKind frame, ReplyBytes payload);
ArmReply decodeArmReply(ReplyBytes payload);
DownloadProgress decodeDownloadProgress(ReplyBytes payload);

} // namespace vxp::online
