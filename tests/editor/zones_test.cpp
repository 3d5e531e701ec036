/*
 * Tests the zone rules of the smaller models, which depend on model code and firmware byte: which
 * partition and type a zone decodes to and what a rewrite keeps, restricted zones per model, the
 * flags those zones cannot hold, grid columns and choice counts, per-column cell comparison, and
 * that zones outside a model's range or family are never written. withZoneBits sets map bits
 * through setMapBit, which takes the zone counted from 0.
 */
#include "editor/zones/zones.h"
#include "image_pattern.h"
#include "shown_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace vxp::editor {
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

struct Bit {
    int base;
    int zone;
};

WorkingCopy withZoneBits(ModelCode model, FirmwareByte firmware, const std::vector<Bit>& bits) {
    WorkingCopy copy(model, firmware);
    for (const Bit& b : bits)
        copy.setMapBit(b.base, b.zone - 1, true);
    return copy;
}

TEST(Zones, partitionAndTypeMaps_decodeToTheFirstSetAndSaveOnlyIt) {
    // Partition maps A to D start at 256, 264, 272 and 280. Model 24 reads C, but model 52 ignores
    // C and D on read and leaves them untouched on save. Types tried are timed at 328, panic at
    // 352, fire at 368, the fence map at 8928 on 65 and the doorbell map at 8936 on 52; on 24 a
    // bit at 8928 reads Common and the rewrite clears it.
    const struct {
        const char* name;
        ModelCode model;
        std::vector<Bit> bits;
        Partition partition;
        ZoneType type;
        std::vector<Bit> savedUnchanged;
    } cases[]{
        {"A and B", 24, {{256, 5}, {264, 5}}, Partition::A, ZoneType::Common, {{256, 5}}},
        {"B only", 24, {{264, 5}}, Partition::B, ZoneType::Common, {{264, 5}}},
        {"C on the standard grid", 24, {{272, 5}}, Partition::C, ZoneType::Common, {{272, 5}}},
        {"C and D", 65, {{272, 40}, {280, 40}}, Partition::C, ZoneType::Common, {{272, 40}}},
        {"D on 65", 65, {{280, 64}}, Partition::D, ZoneType::Common, {{280, 64}}},
        {"52 ignores C and D",
         52,
         {{272, 5}, {280, 5}},
         Partition::None,
         ZoneType::Common,
         {{272, 5}, {280, 5}}},
        {"nothing set", 24, {}, Partition::None, ZoneType::Common, {}},
        {"timed and fire", 24, {{328, 9}, {368, 9}}, Partition::None, ZoneType::Timed, {{328, 9}}},
        {"panic", 24, {{352, 48}}, Partition::None, ZoneType::Panic, {{352, 48}}},
        {"fire and fence", 65, {{368, 2}, {8928, 2}}, Partition::None, ZoneType::Fire, {{368, 2}}},
        {"doorbell on 52",
         52,
         {{8936, 7}, {256, 7}},
         Partition::A,
         ZoneType::Doorbell,
         {{8936, 7}, {256, 7}}},
        {"no fence map on 24", 24, {{8928, 7}}, Partition::None, ZoneType::Common, {}},
    };
    for (const auto& c : cases) {
        WorkingCopy copy = withZoneBits(c.model, 0, c.bits);
        const int zone = c.bits.empty() ? 1 : c.bits.front().zone;
        EXPECT_EQ(pegaParticao(copy, zone), c.partition) << c.name;
        EXPECT_EQ(zoneType(copy, zone), c.type) << c.name;
        writeZoneRow(copy, zone, readZoneRow(copy, zone));
        EXPECT_TRUE(copy == withZoneBits(c.model, 0, c.savedUnchanged)) << c.name;
    }
}

// On 52, None clears only A and B of zone 3, leaving C and D set; the same row written to model 24
// clears A, C and D, leaving a zero copy.
TEST(Zones, choosingNenhumaOn52_clearsOnlyMapsAAndB) {
    WorkingCopy copy = withZoneBits(52, 0, {{256, 3}, {264, 3}, {272, 3}, {280, 3}});
    ZoneRow row = readZoneRow(copy, 3);
    row.partition = Partition::None;
    writeZoneRow(copy, 3, row);
    EXPECT_TRUE(copy == withZoneBits(52, 0, {{272, 3}, {280, 3}}));

    WorkingCopy other = withZoneBits(24, 0, {{256, 3}, {272, 3}, {280, 3}});
    writeZoneRow(other, 3, row);
    EXPECT_TRUE(other == WorkingCopy(24, 0));
}

TEST(Zones, restrictedZones_perModel) {
    // Model 8 restricts zones 11 to 18 but not 10 or 19; zone 17 is restricted on 16 and 32, zone
    // 25 on 48, 24 and 97, while 48 on 52 and 64 on 65 are not.
    const struct {
        ModelCode model;
        int zone;
        bool restricted;
    } cases[]{{8, 10, false},  {8, 11, true},   {8, 18, true},   {8, 19, false}, {16, 16, false},
              {16, 17, true},  {32, 17, true},  {48, 24, false}, {48, 25, true}, {24, 25, true},
              {52, 48, false}, {65, 64, false}, {97, 25, true}};
    for (const auto& c : cases)
        EXPECT_EQ(zonaBloqueada(c.model, c.zone), c.restricted) << int(c.model) << " zone " << c.zone;
}

TEST(Zones, flagsAZoneCannotHave_showNAreLockedAndSaveCleared) {
    // A restricted zone reads Fast, Smart and NA as clear even with the bit set, locks the cell
    // and saves the bit cleared, while Silent stays allowed. On 65 with firmware 0x50 the TamperSc
    // map at 8948 is locked for zones 5 and 16 but not 17.
    const struct {
        const char* name;
        ModelCode model;
        FirmwareByte firmware;
        int zone;
        ZoneFlag flag;
        ZoneColumn column;
        int base;
        bool allowed;
    } cases[]{
        {"fast of restricted zone 12 on 8", 8, 0, 12, ZoneFlag::Fast, ZoneColumn::Fast, 288, false},
        {"smart of restricted zone 30 on 24", 24, 0, 30, ZoneFlag::Smart, ZoneColumn::Smart, 296, false},
        {"NA of restricted zone 20 on 16", 16, 0, 20, ZoneFlag::NormallyOpen, ZoneColumn::NormallyOpen, 312,
         false},
        {"fast of zone 19 on 8", 8, 0, 19, ZoneFlag::Fast, ZoneColumn::Fast, 288, true},
        {"silent of restricted zone", 24, 0, 30, ZoneFlag::Silent, ZoneColumn::Silent, 304, true},
        {"tamper SC of zone 5", 65, 0x50, 5, ZoneFlag::TamperSc, ZoneColumn::TamperSc, 8948, false},
        {"tamper SC of zone 16", 65, 0x50, 16, ZoneFlag::TamperSc, ZoneColumn::TamperSc, 8948, false},
        {"tamper SC of zone 17", 65, 0x50, 17, ZoneFlag::TamperSc, ZoneColumn::TamperSc, 8948, true},
        {"stay of zone 1", 52, 0, 1, ZoneFlag::Stay, ZoneColumn::Stay, 376, true},
        {"chime of 24 at 529", 24, 0, 48, ZoneFlag::Chime, ZoneColumn::Chime, 529, true},
        {"chime of 65 at 527", 65, 0, 64, ZoneFlag::Chime, ZoneColumn::Chime, 527, true},
    };
    for (const auto& c : cases) {
        WorkingCopy copy = withZoneBits(c.model, c.firmware, {{c.base, c.zone}});
        ZoneRow row = readZoneRow(copy, c.zone);
        EXPECT_EQ(row.flag(c.flag), c.allowed) << c.name;
        EXPECT_EQ(isZoneCellEditable(c.model, c.zone, c.column), c.allowed) << c.name;
        row.setFlag(c.flag, true);
        writeZoneRow(copy, c.zone, row);
        // Allowed flags keep their bit; refused ones are written clear although the row asks for
        // them.
        EXPECT_EQ(copy.mapBit(c.base, c.zone - 1), c.allowed) << c.name;
    }
}

TEST(Zones, gridColumnsAndChoices_followModelAndFirmware) {
    using enum ZoneColumn;
    // Firmware 0x50 on 65 adds Stay and TamperSc that 0x4F lacks, and 52 has Stay but no TamperSc.
    // Models 24 and 52 offer 3 partitions against 5 on 65, and 24 offers 7 types against 9 on the
    // others.
    const struct {
        ModelCode model;
        FirmwareByte firmware;
        std::vector<ZoneColumn> columns;
        std::size_t partitions;
        std::size_t types;
    } cases[]{
        {24, 0, {Zone, Partition, Enabled, Type, Fast, Smart, Silent, NormallyOpen, Chime}, 3, 7},
        {65, 0x4F, {Zone, Partition, Enabled, Type, Fast, Smart, Silent, NormallyOpen, Chime}, 5, 9},
        {52, 0, {Zone, Partition, Enabled, Type, Fast, Smart, Silent, Stay, NormallyOpen, Chime}, 3, 9},
        {65,
         0x50,
         {Zone, Partition, Enabled, Type, Fast, Smart, Silent, Stay, TamperSc, NormallyOpen, Chime},
         5,
         9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoneColumns(c.model, c.firmware), c.columns) << int(c.model);
        EXPECT_EQ(partitionChoices(c.model).size(), c.partitions) << int(c.model);
        EXPECT_EQ(zoneTypeChoices(c.model, c.firmware).size(), c.types) << int(c.model);
    }
    // Zone numbers are shown with two digits, so 1 reads 01.
    EXPECT_EQ(zoneNumberText(1), QStringLiteral("01"));
    const QString normallyOpen = shownText("[NA]");
    const QString none = shownText("[Nenhuma]");
    const QString fence = shownText("[Disp. cerca elétrica]");
    EXPECT_EQ(zoneColumnCaption(ZoneColumn::NormallyOpen), normallyOpen);
    EXPECT_EQ(partitionName(Partition::None), none);
    EXPECT_EQ(zoneTypeName(ZoneType::ElectricFence), fence);
}

// sameZoneCell compares one column at a time, so changing partition and chime leaves enabled and
// type equal.
TEST(Zones, cellComparison_drivesChangeDetectionPerColumn) {
    WorkingCopy copy = withZoneBits(65, 0x50, {{256, 20}, {320, 20}});
    ZoneRow shown = readZoneRow(copy, 20);
    for (ZoneColumn column : zoneColumns(65, 0x50))
        EXPECT_TRUE(sameZoneCell(shown, readZoneRow(copy, 20), column));
    shown.partition = Partition::D;
    shown.setFlag(ZoneFlag::Chime, true);
    const ZoneRow stored = readZoneRow(copy, 20);
    EXPECT_FALSE(sameZoneCell(shown, stored, ZoneColumn::Partition));
    EXPECT_FALSE(sameZoneCell(shown, stored, ZoneColumn::Chime));
    EXPECT_TRUE(sameZoneCell(shown, stored, ZoneColumn::Enabled));
    EXPECT_TRUE(sameZoneCell(shown, stored, ZoneColumn::Type));
}

TEST(Zones, zonesOutsideTheGridOrTheFamily_areNeverWritten) {
    // A 9215-byte pattern image is extracted so any write would change a known byte.
    const QByteArray image = patternImage(9215);
    // Zones 0 and 49 on 24, 25 on 8 and 65 on 65 fall outside each model's range, and model 81,
    // outside the family, is tried at zones 1 and 48.
    const struct {
        ModelCode model;
        int zone;
    } cases[]{{24, 0}, {24, 49}, {8, 25}, {65, 65}, {81, 1}, {81, 48}};
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, 0x50);
        copy.extractFrom(image);
        const WorkingCopy before = copy;
        ZoneRow row;
        row.partition = Partition::B;
        row.type = ZoneType::Fire;
        row.flags.fill(true);
        writeZoneRow(copy, c.zone, row);
        EXPECT_TRUE(copy == before) << int(c.model) << " zone " << c.zone;
        // Reading such a zone gives a default ZoneRow.
        EXPECT_EQ(readZoneRow(copy, c.zone), ZoneRow{}) << int(c.model) << " zone " << c.zone;
    }
}

} // namespace
} // namespace vxp::editor
