#pragma once
// The online frame that watches a panel, chosen by the client's model code.
// The frame decides how each status reply is laid out and read.
#include "catalog/model_catalog.h"

namespace vxp::online {

enum class FrameKind {
    Standard,     // the first-generation panels: every code not listed below
    Orx330Net,    // 52: reads its replies as the first generation does
    Novo,         // 65: partitions A-D, zones 1-64, PGM 4-19, bus devices
    Large,        // 37
    Communicator, // 81
};

FrameKind frameKindFor(catalog::ModelCode model);

// Standard and Orx330Net read the same layouts.
inline bool isFirstGeneration(FrameKind frame) {
    return frame == FrameKind::Standard || frame == FrameKind::Orx330Net;
}

// The zone grid of a frame: cell (column c, row r) stands for zone
// columns * r + c + 1 and shows it while that is within zones; the cells past
// it stay blank.
struct ZoneGridShape {
    int columns = 8;
    int rows = 6;
    int zones = 48;
};
ZoneGridShape zoneGridShape(FrameKind frame, catalog::ModelCode model);

} // namespace vxp::online
