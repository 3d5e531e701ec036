/*
 * Checks that AddressRanges keeps the spans it is given as sorted, inclusive first-last pairs and
 * merges any that overlap or touch.
 */
#include "address_ranges.h"

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

using Ranges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

TEST(AddressRanges, addedSpans_mergeWhenTheyOverlapOrTouch) {
    const struct {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> added; // address, count
        Ranges expected;
    } cases[] = {
        {"consecutive blocks of a download", {{0, 189}, {189, 51}}, {{0, 239}}},
        {"partial-plan entries sharing one address", {{5888, 190}, {6077, 66}}, {{5888, 6142}}},
        {"apart", {{512, 10}, {256, 10}}, {{256, 265}, {512, 521}}},
        {"a span bridging two", {{0, 10}, {20, 10}, {5, 20}}, {{0, 29}}},
        {"inside an existing one", {{0, 100}, {10, 5}}, {{0, 99}}},
        {"empty span", {{7, 0}}, {}},
    };
    // Each case starts empty. For example, {0, 189} then {189, 51} cover 0..188 and 189..239,
    // which touch and become {0, 239}, while a count of zero adds nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddressRanges ranges;
        for (const auto& [address, count] : c.added)
            ranges.add(address, count);
        EXPECT_EQ(ranges.ranges(), c.expected);
    }
}

} // namespace
} // namespace vxp::sim
