/*
 * A sorted, duplicate-free zone set; add silently drops numbers outside 1 to kMaxZones.
 */
#include "monitor/bypass_selection.h"

#include "monitor/zone_states.h"

namespace vxp::monitor {

void BypassSelection::add(int zone) {
    if (zone >= 1 && zone <= kMaxZones) zones_.insert(zone);
}

void BypassSelection::toggle(int zone) {
    if (!zones_.erase(zone)) add(zone);
}

} // namespace vxp::monitor
