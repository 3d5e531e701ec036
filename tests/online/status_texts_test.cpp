/*
 * Checks the status view's texts: model names per frame kind, scaled battery volts and firmware
 * comparisons, plus the frame kind and zone grid picked for a model code.
 */
#include "online/status_texts.h"

#include <gtest/gtest.h>

namespace vxp::online {
namespace {

// One code can name different panels under different frames, as 52 does under Standard and
// Orx330Net. An unlisted code falls back to its hex code on the standard table, and to an empty
// text for the communicator.
TEST(StatusTexts, modelText_followsTheFramesOwnTable) {
    const struct {
        FrameKind frame;
        catalog::ModelCode model;
        const char* text;
    } cases[] = {
        {FrameKind::Standard, 8, "ORX 310 RF"},       {FrameKind::Standard, 30, "ORX 330 E/EG"},
        {FrameKind::Standard, 52, "ORX 34"},          {FrameKind::Orx330Net, 52, "ORX 330 NET"},
        {FrameKind::Orx330Net, 97, "ORX 315 NET"},    {FrameKind::Novo, 30, "ORX 330 EG"},
        {FrameKind::Novo, 65, "VX 480 RF"},           {FrameKind::Novo, 24, "ORX 18"},
        {FrameKind::Standard, 0x0A, "ORX 0A"},        {FrameKind::Large, 37, "ORX 600"},
        {FrameKind::Communicator, 81, "GPRS 700 MX"}, {FrameKind::Communicator, 82, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modelText(c.frame, c.model), QString::fromLatin1(c.text)) << int(c.model);
}

// The scale depends on model and frame together: raw 840 reads 13.79 V or 12.53 V, and model 46
// switches scale between Standard and Novo. The value is rounded to four significant digits before
// two decimals are printed, so 7519 shows 123.50 and 65535 shows 1076.00.
TEST(StatusTexts, voltsText_scalesByModelAndFrame) {
    const struct {
        FrameKind frame;
        catalog::ModelCode model;
        std::uint16_t raw;
        const char* text;
    } cases[] = {
        {FrameKind::Standard, 8, 840, "13.79 V"},     {FrameKind::Standard, 30, 840, "12.53 V"},
        {FrameKind::Standard, 46, 840, "12.53 V"},    {FrameKind::Novo, 46, 840, "13.79 V"},
        {FrameKind::Novo, 30, 840, "12.53 V"},        {FrameKind::Standard, 8, 0, "0.00 V"},
        {FrameKind::Standard, 8, 7519, "123.50 V"}, // four significant digits
        {FrameKind::Standard, 8, 65535, "1076.00 V"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(voltsText(volts(c.frame, c.model, c.raw)), QString::fromLatin1(c.text)) << c.raw;
}

TEST(StatusTexts, firmwareTextAtLeast_comparesTheShownText) {
    EXPECT_FALSE(firmwareTextAtLeast(0x37, u"3.8"));
    EXPECT_TRUE(firmwareTextAtLeast(0x38, u"3.8"));
    // As a byte 0x3A is above 0x38, yet its text 3.10 ranks below 3.8, so the comparison reads the
    // shown text as a decimal.
    EXPECT_FALSE(firmwareTextAtLeast(0x3A, u"3.8")); // shown as 3.10
    EXPECT_TRUE(firmwareTextAtLeast(0x40, u"3.8"));
    EXPECT_FALSE(firmwareTextAtLeast(0x14, u"1.50"));
    EXPECT_TRUE(firmwareTextAtLeast(0x15, u"1.50"));
}

TEST(FrameKind, modelCode_choosesFrameAndZoneGrid) {
    const struct {
        catalog::ModelCode model;
        FrameKind frame;
        int rows;
        int zones;
    } cases[] = {
        {8, FrameKind::Standard, 6, 24},   {16, FrameKind::Standard, 6, 32},
        {32, FrameKind::Standard, 6, 32},  {24, FrameKind::Standard, 6, 48},
        {52, FrameKind::Orx330Net, 6, 48}, {65, FrameKind::Novo, 8, 64},
        {37, FrameKind::Large, 25, 250},   {81, FrameKind::Communicator, 6, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.model));
        EXPECT_EQ(frameKindFor(c.model), c.frame);
        const ZoneGridShape shape = zoneGridShape(c.frame, c.model);
        EXPECT_EQ(shape.rows, c.rows);
        EXPECT_EQ(shape.zones, c.zones);
    }
    // The zone count depends on the frame as well as the code: on Novo, 32 gives 48 zones and 48
    // gives 32.
    EXPECT_EQ(zoneGridShape(FrameKind::Novo, 32).zones, 48);
    EXPECT_EQ(zoneGridShape(FrameKind::Novo, 48).zones, 32);
}

} // namespace
} // namespace vxp::online
