#pragma once
// Reply 23, the general status: model, firmware, armed partitions, open and
// violated zones, supply and battery readings, the panel clock and (Novo and
// the large panel) the outputs beyond PGM 3.
#include "online/frame_kind.h"
#include "online/reply_bytes.h"
#include "online/status_model.h"

namespace vxp::online {

// Communicator frames have no general status: everything comes back Unknown.
GeneralStatus decodeGeneralStatus(FrameKind frame, ReplyBytes payload);

// Whether a first-generation panel reports violated zones in its status.
bool reportsViolatedZones(catalog::FirmwareByte firmware);

} // namespace vxp::online
