/*
 * Keeps the set as a map from each range's first address to its last, with stored ranges never
 * overlapping or touching. A lookup therefore needs only upper_bound and the range just before it.
 * add() merges and contains() tests against that one candidate.
 */
#include "address_ranges.h"

#include <algorithm>
#include <iterator>

namespace vxp::sim {

void AddressRanges::add(std::uint32_t address, std::uint32_t count) {
    if (count == 0) return;
    std::uint32_t first = address;
    std::uint32_t last = address + (count - 1);

    // Swallow every range that overlaps or touches first..last.
    auto it = lastByFirst_.upper_bound(first);
    if (it != lastByFirst_.begin()) {
        auto previous = std::prev(it);
        // The range before first is absorbed when it reaches first-1. For example, with (10,19)
        // stored, adding address 20 with count 5 merges into (10,24).
        if (previous->second + 1 >= first) it = previous;
    }
    // This loop takes every later range that starts at or before last+1, so (25,30) would also
    // join (10,24).
    while (it != lastByFirst_.end() && it->first <= last + 1) {
        first = std::min(first, it->first);
        last = std::max(last, it->second);
        it = lastByFirst_.erase(it);
    }
    lastByFirst_.emplace(first, last);
}

bool AddressRanges::contains(std::uint32_t address) const {
    auto it = lastByFirst_.upper_bound(address);
    if (it == lastByFirst_.begin()) return false;
    return std::prev(it)->second >= address;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> AddressRanges::ranges() const {
    return {lastByFirst_.begin(), lastByFirst_.end()};
}

} // namespace vxp::sim
