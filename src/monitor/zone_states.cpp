/*
 * Holds three flag arrays of kMaxZones entries. Status replies and bypass reads merge into them,
 * while setBypassed replaces the bypass flags outright. Each query is bounds-checked, so an
 * out-of-range zone reads as false.
 */
#include "monitor/zone_states.h"

#include <algorithm>

namespace vxp::monitor {

void ZoneStates::clear() {
    open_.fill(false);
    violated_.fill(false);
    bypassed_.fill(false);
}

void ZoneStates::apply(ZoneFlags& flags, const online::Flags& reported) {
    // A longer report is cut to the array size; a shorter one leaves the zones after it untouched.
    const std::size_t count = std::min(reported.size(), flags.size());
    // An Unknown flag keeps the old value; Set gives true and any other known value gives false.
    for (std::size_t i = 0; i < count; ++i)
        if (reported[i] != online::Flag::Unknown) flags[i] = reported[i] == online::Flag::Set;
}

void ZoneStates::applyStatus(const online::GeneralStatus& status) {
    apply(open_, status.zonesOpen);
    apply(violated_, status.zonesViolated);
}

std::vector<int> ZoneStates::applyBypassed(const online::BypassedZones& zones) {
    apply(bypassed_, zones.zones);
    std::vector<int> numbers;
    // Only zones reported Set are listed, numbered from 1: a Set at index 0 is zone 1. Unknown
    // entries are left out of the list even when their stored flag is true.
    const std::size_t count = std::min(zones.zones.size(), bypassed_.size());
    for (std::size_t i = 0; i < count; ++i)
        if (zones.zones[i] == online::Flag::Set) numbers.push_back(static_cast<int>(i) + 1);
    return numbers;
}

// Clears all flags first. Zone numbers outside 1 to kMaxZones are ignored, and duplicates have no
// extra effect.
void ZoneStates::setBypassed(const std::vector<int>& zones) {
    bypassed_.fill(false);
    for (const int zone : zones)
        if (zone >= 1 && zone <= kMaxZones) bypassed_[static_cast<std::size_t>(zone - 1)] = true;
}

} // namespace vxp::monitor
