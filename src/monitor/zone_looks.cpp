/*
 * Picks the look of a zone cell from its flags. These are pure functions with no state of their
 * own. zoneLook applies the mode filter, zoneGridLook puts a bypass ahead of that filter, and
 * bypassLook serves the bypass dialog.
 */
#include "monitor/zone_looks.h"
#include "catalog/model_codes.h"

namespace vxp::monitor {

namespace {
constexpr catalog::FirmwareByte kBypassMarkBelow = catalog::kFirmware2_00;
}

// Examples: Complete with an open and violated zone gives OpenViolated; OpenOnly with the same
// zone gives Open; ViolatedOnly with a zone that is only open gives Plain.
CellLook zoneLook(ZoneDisplayMode mode, bool open, bool violated) {
    const bool showOpen = open && mode != ZoneDisplayMode::ViolatedOnly;
    if (violated && mode != ZoneDisplayMode::OpenOnly)
        return mode == ZoneDisplayMode::Complete && open ? CellLook::OpenViolated : CellLook::Violated;
    return showOpen ? CellLook::Open : CellLook::Plain;
}

CellLook zoneGridLook(ZoneDisplayMode mode, bool open, bool violated, bool bypassed) {
    return bypassed ? CellLook::Excluded : zoneLook(mode, open, violated);
}

CellLook bypassLook(bool selected, bool bypassed, catalog::FirmwareByte firmware) {
    if (selected) return CellLook::Selected;
    // A reported bypass is marked only while the firmware byte is below kBypassMarkBelow.
    if (bypassed && firmware < kBypassMarkBelow) return CellLook::Bypassed;
    return CellLook::Plain;
}

} // namespace vxp::monitor
