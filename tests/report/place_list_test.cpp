// The places of an entry: one or two kept in place, a longer list on the
// heap, with the same contents whichever way it was built, copied or moved.
#include "editor/report/place_list.h"

#include <gtest/gtest.h>

#include <utility>

namespace vxp::editor {
namespace {

// Copying through the iterators lets the checks use std::vector equality, which compares each
// PanelBits in order.
std::vector<PanelBits> asVector(const PlaceList& places) {
    return {places.begin(), places.end()};
}

// Addresses 100, 101, ... with a mask of their own.
std::vector<PanelBits> placesFrom100(int count) {
    // The masks cycle through 0x01..0x80. For example, i = 9 gives address 109 with mask 1 << 1 =
    // 0x02.
    std::vector<PanelBits> places;
    for (int i = 0; i < count; ++i)
        places.push_back({100 + i, static_cast<std::uint8_t>(1U << (i % 8))});
    return places;
}

TEST(PlaceList, holdsWhatItWasGiven_acrossTheMoveFromPlaceToHeap) {
    // Counts 0 to 2 fit the one or two places kept in place, while 3, 7 and 40 go past them, so
    // every path below runs on both sides.
    for (int count : {0, 1, 2, 3, 7, 40}) {
        const std::vector<PanelBits> expected = placesFrom100(count);
        const PlaceList given(expected);
        EXPECT_EQ(asVector(given), expected) << count;
        EXPECT_EQ(given.size(), expected.size()) << count;
        EXPECT_EQ(given.empty(), count == 0) << count;

        PlaceList pushed;
        for (const PanelBits& place : expected)
            pushed.push_back(place);
        EXPECT_EQ(asVector(pushed), expected) << count;
        EXPECT_TRUE(pushed == given) << count;

        PlaceList copied(given);
        PlaceList moved(std::move(pushed));
        EXPECT_EQ(asVector(copied), expected) << count;
        EXPECT_EQ(asVector(moved), expected) << count;
        // The test requires a moved-from list to be left empty.
        EXPECT_TRUE(pushed.empty()) << count;

        PlaceList assigned{{7, 0x01}};
        assigned = copied;
        EXPECT_EQ(asVector(assigned), expected) << count;
        // Replacing `copied` afterwards must not change `assigned`, so the assignment must not
        // leave the two sharing storage.
        copied = PlaceList{{9, 0x80}};
        EXPECT_EQ(asVector(copied), (std::vector<PanelBits>{{9, 0x80}})) << count;
        EXPECT_EQ(asVector(assigned), expected) << count;
    }
}

TEST(PlaceList, appendsItsOwnPlacesWhileItGrows) {
    PlaceList places{{1, 0x01}, {2, 0x02}};
    // The source range is the list's own storage while it grows from 2 to 4. front() is then
    // pushed once the list holds 4, giving 1,2,1,2,1.
    places.append(places.begin(), places.end());
    places.push_back(places.front());
    EXPECT_EQ(asVector(places),
              (std::vector<PanelBits>{{1, 0x01}, {2, 0x02}, {1, 0x01}, {2, 0x02}, {1, 0x01}}));
}

TEST(PlaceList, removeIfKeepsTheOrderOfTheRest) {
    for (int count : {2, 9}) {
        PlaceList places(placesFrom100(count));
        // For count 9, addresses 100..108 leave 100, 102, 104, 106 and 108, in their original
        // order.
        places.removeIf([](const PanelBits& place) { return place.address % 2 == 1; });
        std::vector<PanelBits> expected;
        for (const PanelBits& place : placesFrom100(count))
            if (place.address % 2 == 0) expected.push_back(place);
        EXPECT_EQ(asVector(places), expected) << count;
    }
}

TEST(PlaceList, equalWhenTheSamePlacesInTheSameOrder) {
    const PlaceList one{{5, 0xFF}, {6, 0x0F}};
    EXPECT_TRUE(one == (PlaceList{{5, 0xFF}, {6, 0x0F}}));
    // Equality depends on order, each mask, and size, as the three false cases show.
    EXPECT_FALSE(one == (PlaceList{{6, 0x0F}, {5, 0xFF}}));
    EXPECT_FALSE(one == (PlaceList{{5, 0xFF}, {6, 0xF0}}));
    EXPECT_FALSE(one == (PlaceList{{5, 0xFF}}));
}

} // namespace
} // namespace vxp::editor
