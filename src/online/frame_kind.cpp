#include "online/frame_kind.h"

namespace vxp::online {

FrameKind frameKindFor(catalog::ModelCode model) {
    switch (model) {
    case 65:
        return FrameKind::Novo;
    case 52:
        return FrameKind::Orx330Net;
    case 37:
        return FrameKind::Large;
    case 81:
        return FrameKind::Communicator;
    default:
        return FrameKind::Standard;
    }
}

ZoneGridShape zoneGridShape(FrameKind frame, catalog::ModelCode model) {
    if (frame == FrameKind::Large) return {10, 25, 250};
    if (frame == FrameKind::Novo) {
        if (model == 65) return {8, 8, 64};
        return {8, 8, model == 8 ? 24 : model == 16 || model == 48 ? 32 : 48};
    }
    return {8, 6, model == 8 ? 24 : model == 16 || model == 32 || model == 48 ? 32 : 48};
}

} // namespace vxp::online
