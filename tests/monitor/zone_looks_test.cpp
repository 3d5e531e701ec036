/*
 * Tests the pure rules for how a zone cell looks, and the state kept for zones. zoneLook picks a
 * look from the display mode and the open and violated flags, zoneGridLook puts bypass on top of
 * that, and bypassLook picks the bypass page's look from selection, bypass and firmware.
 * ZoneStates keeps per-zone flags across status replies, and BypassSelection collects the zones
 * picked for bypass.
 */
#include "monitor/bypass_selection.h"
#include "monitor/zone_looks.h"
#include "monitor/zone_states.h"

#include <gtest/gtest.h>

namespace vxp::monitor {
namespace {

using online::Flag;

TEST(ZoneLooks, zoneLook_followsTheDisplayMode) {
    struct Case {
        ZoneDisplayMode mode;
        bool open;
        bool violated;
        CellLook look;
    };
    // OpenOnly ignores the violated flag and ViolatedOnly ignores the open flag; only Complete
    // combines both into OpenViolated.
    const Case cases[] = {
        {ZoneDisplayMode::Complete, false, false, CellLook::Plain},
        {ZoneDisplayMode::Complete, true, false, CellLook::Open},
        {ZoneDisplayMode::Complete, false, true, CellLook::Violated},
        {ZoneDisplayMode::Complete, true, true, CellLook::OpenViolated},
        {ZoneDisplayMode::OpenOnly, true, true, CellLook::Open},
        {ZoneDisplayMode::OpenOnly, false, true, CellLook::Plain},
        {ZoneDisplayMode::ViolatedOnly, true, false, CellLook::Plain},
        {ZoneDisplayMode::ViolatedOnly, true, true, CellLook::Violated},
    };
    for (const Case& c : cases) {
        // Open and violated fill the two low bits, so each combination of mode and flags gets its
        // own trace number.
        SCOPED_TRACE(static_cast<int>(c.mode) * 4 + c.open * 2 + c.violated);
        EXPECT_EQ(zoneLook(c.mode, c.open, c.violated), c.look);
    }
}

TEST(ZoneLooks, zoneGridLook_showsABypassedZoneBypassedInEveryMode) {
    struct Case {
        ZoneDisplayMode mode;
        bool open;
        bool violated;
        bool bypassed;
        CellLook look;
    };
    // A bypassed zone shows Excluded whatever the mode and flags; otherwise the look matches what
    // zoneLook gives.
    const Case cases[] = {
        {ZoneDisplayMode::Complete, false, false, true, CellLook::Excluded},
        {ZoneDisplayMode::Complete, true, true, true, CellLook::Excluded},
        {ZoneDisplayMode::OpenOnly, true, false, true, CellLook::Excluded},
        {ZoneDisplayMode::ViolatedOnly, false, true, true, CellLook::Excluded},
        {ZoneDisplayMode::Complete, true, false, false, CellLook::Open},
        {ZoneDisplayMode::ViolatedOnly, false, true, false, CellLook::Violated},
        {ZoneDisplayMode::Complete, false, false, false, CellLook::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 8 + c.open * 4 + c.violated * 2 + c.bypassed);
        EXPECT_EQ(zoneGridLook(c.mode, c.open, c.violated, c.bypassed), c.look);
    }
}

TEST(ZoneLooks, bypassLook_selectionWinsOverTheOldFirmwaresMark) {
    struct Case {
        bool selected;
        bool bypassed;
        catalog::FirmwareByte firmware;
        CellLook look;
    };
    // A selected zone shows Selected even when it is not bypassed. An unselected bypassed zone is
    // marked at firmware 0x1F but plain at 0x20.
    const Case cases[] = {
        {false, true, 0x1F, CellLook::Bypassed}, {false, true, 0x20, CellLook::Plain},
        {true, true, 0x1F, CellLook::Selected},  {true, false, 0x30, CellLook::Selected},
        {false, false, 0x10, CellLook::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        EXPECT_EQ(bypassLook(c.selected, c.bypassed, c.firmware), c.look);
    }
}

TEST(ZoneStates, unreportedFlags_keepTheirValue) {
    ZoneStates states;
    online::GeneralStatus status;
    status.zonesOpen = {Flag::Set, Flag::Clear};
    status.zonesViolated = {Flag::Set, Flag::Set};
    // Vector index 0 is zone 1, while open and violated take zone numbers starting at 1.
    states.applyStatus(status);
    // A firmware that does not report violations leaves them Unknown.
    status.zonesOpen = {Flag::Clear, Flag::Set};
    status.zonesViolated = {Flag::Unknown, Flag::Unknown};
    // The Unknown flags leave zones 1 and 2 violated as the first reply set them, while the open
    // flags follow the second reply.
    states.applyStatus(status);
    EXPECT_FALSE(states.open(1));
    EXPECT_TRUE(states.open(2));
    EXPECT_TRUE(states.violated(1));
    EXPECT_TRUE(states.violated(2));
    // clear drops the kept flags, so zone 1 no longer reads as violated.
    states.clear();
    EXPECT_FALSE(states.violated(1));
}

TEST(ZoneStates, bypassedReply_setsFlagsAndNamesTheZones) {
    ZoneStates states;
    // Returns the numbers, starting at 1, of the zones whose flag is set.
    const std::vector<int> zones = states.applyBypassed({{Flag::Clear, Flag::Set, Flag::Clear, Flag::Set}});
    EXPECT_EQ(zones, (std::vector<int>{2, 4}));
    EXPECT_TRUE(states.bypassed(4));
    EXPECT_FALSE(states.bypassed(3));
    // A zone past the reported flags reads as not bypassed.
    EXPECT_FALSE(states.bypassed(251));
}

TEST(BypassSelection, toggle_addsAndRemovesZonesWithinRange) {
    BypassSelection selection;
    // Zone 9 is toggled twice and drops out again; 0 and 251 fall outside the accepted range and
    // are ignored.
    for (const int zone : {9, 1, 9, 3, 0, 251})
        selection.toggle(zone);
    EXPECT_EQ(selection.zones(), (std::vector<int>{1, 3}));
}

} // namespace
} // namespace vxp::monitor
