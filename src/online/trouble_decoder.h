#pragma once
// Reply 20, the troubles: system troubles by flag number, and the zones with
// a low sensor battery, a tamper or a short circuit, in the order the frame
// lists them.
#include "online/frame_kind.h"
#include "online/reply_bytes.h"
#include "online/status_model.h"

namespace vxp::online {

// Payload bytes the frame reads for the model: 15, or 27 on Novo for the
// extended-bus models (52, 65), whose per-zone lists follow five flag bytes.
std::size_t troublePayloadLength(FrameKind frame, catalog::ModelCode model);

// The large panel lists its named system troubles (flags 0-55), then the
// sensor batteries of zones 65-200, the tampers of zones 1-112 and the short
// circuits of zones 1-224. The communicator has none: an empty, incomplete list.
TroubleList decodeTroubles(FrameKind frame, catalog::ModelCode model, ReplyBytes payload);

} // namespace vxp::online
