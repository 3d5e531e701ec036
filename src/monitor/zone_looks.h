#pragma once
// How a numbered zone cell is drawn: in the frame's zone grid by the chosen
// display mode, in the bypass dialog by the selection.
#include "catalog/model_catalog.h"

namespace vxp::monitor {

enum class CellLook {
    Plain,        // white background, black text
    Open,         // black background, lime text
    Violated,     // yellow background, black text
    OpenViolated, // yellow background, lime text
    Bypassed,     // yellow background, black text
    Selected,     // navy background, white text
    Excluded,     // grey background, white text: bypassed, in the frame's grid
};

// The radio buttons "Completo", "Zonas abertas", "Zonas violadas".
enum class ZoneDisplayMode { Complete, OpenOnly, ViolatedOnly };

CellLook zoneLook(ZoneDisplayMode mode, bool open, bool violated);
// The frame's grid: a bypassed zone is drawn bypassed in every mode, whatever
// else it reports, since the panel ignores it until the bypass is removed.
CellLook zoneGridLook(ZoneDisplayMode mode, bool open, bool violated, bool bypassed);

// The bypass dialog marks the zones the panel reports bypassed only for
// firmware below 0x20; the operator's selection wins over that mark.
CellLook bypassLook(bool selected, bool bypassed, catalog::FirmwareByte firmware);

} // namespace vxp::monitor
