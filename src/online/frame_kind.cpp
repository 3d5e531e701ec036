/*
 * Maps a model code to the online frame that watches it, and a frame and model to the zone grid
 * that frame draws.
 */
#include "online/frame_kind.h"
#include "catalog/model_codes.h"

namespace vxp::online {

namespace models = catalog::models;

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
        if (model == models::kVx480Rf) return {8, 8, 64};
        // Novo's grid has 64 cells, so a 24-zone model leaves 40 of them blank.
        return {8, 8,
                model == models::kOrx310Rf                             ? 24
                : model == models::kOrx320 || model == models::kOrx350 ? 32
                                                                       : 48};
    }
    // The first generation's 8 by 6 grid has 48 cells, so a 32-zone model leaves its last two rows
    // blank.
    return {8, 6,
            model == models::kOrx310Rf                                                         ? 24
            : model == models::kOrx320 || model == models::kOrx340 || model == models::kOrx350 ? 32
                                                                                               : 48};
}

} // namespace vxp::online
