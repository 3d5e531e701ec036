/*
 * Checks the model catalogue's lookups with case tables. Each model code must give its display
 * name, zone count and family flags. Each model and firmware pair must switch on its
 * firmware-gated features exactly from the byte listed. Every case runs under SCOPED_TRACE, so a
 * failure names the model, and the firmware where it applies.
 */
#include "catalog/model_catalog.h"

#include <gtest/gtest.h>

namespace vxp::catalog {
namespace {

TEST(ModelCatalog, code_givesNameZonesAndFamilies) {
    struct Case {
        ModelCode model;
        const char* name;
        int zones;
        bool main, large, communicator, network, serial, extendedBus;
    };
    // Codes 0x2A and 0x0B are outside the known list. They get the name "ORX modelo" followed by
    // the code as two upper-case hex digits, plus 48 zones and the main family.
    const Case cases[] = {
        {8, "ORX 310 RF", 24, true, false, false, false, false, false},
        {37, "ORX 600", 250, false, true, false, true, false, false},
        {65, "VX 480 RF", 64, true, false, false, true, true, true},
        {81, "GPRS 700 MX", 48, false, false, true, false, true, false},
        {0x2A, "ORX modelo 2A", 48, true, false, false, false, false, false},
        {0x0B, "ORX modelo 0B", 48, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.model));
        EXPECT_EQ(modelName(c.model), QString::fromUtf8(c.name));
        EXPECT_EQ(zoneCount(c.model), c.zones);
        EXPECT_EQ(isMainFamily(c.model), c.main);
        EXPECT_EQ(isLargePanel(c.model), c.large);
        EXPECT_EQ(isCommunicator(c.model), c.communicator);
        EXPECT_EQ(isNetworkCapable(c.model), c.network);
        EXPECT_EQ(isSerialCapable(c.model), c.serial);
        EXPECT_EQ(isExtendedBus(c.model), c.extendedBus);
        // Whether a code is known is taken from the expected name: a name that starts with the
        // "ORX modelo" prefix marks an unknown code.
        EXPECT_EQ(isKnownModel(c.model), !QString::fromUtf8(c.name).startsWith(QStringLiteral("ORX modelo")));
    }
}

TEST(ModelCatalog, firmwareThresholds_startAtTheirByte) {
    struct Case {
        ModelCode model;
        FirmwareByte firmware;
        bool extendedZones, gprs1201, scheduleExtras, secondRangeTo383;
    };
    // The pairs sit on both sides of each threshold. For 65, byte 0x4F has no extended zones, 0x50
    // has them, and 0x51 adds the 1201 GPRS address. Model 52 gets schedule extras only from 0x23,
    // yet its second range already ends at 383 at 0x22. Model 50 gets none of these, even at 0xFF.
    const Case cases[] = {
        {65, 0x4F, false, false, true, false}, {65, 0x50, true, false, true, true},
        {65, 0x51, true, true, true, true},    {52, 0x22, false, false, false, true},
        {52, 0x23, false, false, true, true},  {50, 0xFF, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.model) << " fw " << int(c.firmware));
        EXPECT_EQ(hasExtendedZoneFirmware(c.model, c.firmware), c.extendedZones);
        EXPECT_EQ(hasGprsAddress1201Firmware(c.model, c.firmware), c.gprs1201);
        EXPECT_EQ(hasScheduleExtrasFirmware(c.model, c.firmware), c.scheduleExtras);
        EXPECT_EQ(secondRangeEndsAt383(c.model, c.firmware), c.secondRangeTo383);
    }
}

} // namespace
} // namespace vxp::catalog
