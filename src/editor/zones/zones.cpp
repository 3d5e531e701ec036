/*
 * Maps the zone grid onto the panel's bitmaps for each model. Zone z is bit z - 1 in a partition
 * map, a type map and one map per flag. Base addresses come from partitionMap, typeMap and flagMap
 * and differ between the large panel and the other models. isValidZone and zoneCanHave decide
 * which bits exist for a zone, and readZoneRow, writeZoneRow, sameZoneCell and zoneCellPlaces all
 * go through them, so a cell that cannot exist is read as off, written as off and has no places.
 * zoneColumns, partitionChoices and zoneTypeChoices choose what the grid offers per model and
 * firmware, and zoneControls lists the page's other settings.
 */
#include "editor/zones/zones.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

#include "catalog/language.h"

#include <iterator>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using catalog::ModelCode;

// Only four maps here, so partitions past D have no map on these models.
constexpr int kPartitionMaps[] = {256, 264, 272, 280}; // A, B, C, D
// Type maps in the order of ZoneType after Common.
constexpr int kTypeMaps[] = {328, 336, 344, 352, 360, 368, 8928, 8936};
constexpr int kPartitionCount = static_cast<int>(std::size(kPartitionMaps));
constexpr int kTypeCount = static_cast<int>(std::size(kTypeMaps));

// The large panel's zone maps are 32 bytes each: partitions A..H from 2048,
// the eight types from 2720.
constexpr int kLargeZoneMapSize = 32;
// Partition p sits at 2048 + 32p, so A is 2048 and H is 2272.
constexpr int kLargePartitionMaps = 2048;
// Type index t sits at 2720 + 32t, so index 0 is 2720 and index 7 is 2944.
constexpr int kLargeTypeMaps = 2720;
constexpr int kLargePartitionCount = 8;

// True only for kOrx330Net, which reads and clears two partition maps and always gets the extended
// grid.
bool isModel52(ModelCode model) {
    return model == models::kOrx330Net;
}

// Extended-bus models keep the chime map at 527, the others at 529.
int chimeMap(ModelCode model) {
    return catalog::isExtendedBus(model) ? 527 : 529;
}

// Partition index 0..7 (A..H).
int partitionMap(ModelCode model, int partition) {
    if (catalog::isLargePanel(model)) return kLargePartitionMaps + kLargeZoneMapSize * partition;
    // Only indexes 0..3 exist in this table.
    return kPartitionMaps[partition];
}

// Type index 0..7 in the order of ZoneType after Common.
int typeMap(ModelCode model, int type) {
    if (catalog::isLargePanel(model)) return kLargeTypeMaps + kLargeZoneMapSize * type;
    return kTypeMaps[type];
}

// "Tamper SC" has no map on the large panel, so it gets none.
std::optional<int> largePanelFlagMap(ZoneFlag flag) {
    switch (flag) {
    case ZoneFlag::Stay:
        return 2304;
    case ZoneFlag::Fast:
        return 2560;
    case ZoneFlag::Smart:
        return 2592;
    case ZoneFlag::Silent:
        return 2624;
    case ZoneFlag::NormallyOpen:
        return 2656;
    case ZoneFlag::Enabled:
        return 2688;
    case ZoneFlag::Chime:
        return 2976;
    case ZoneFlag::Ronda:
        return 3073;
    case ZoneFlag::TamperSc:
        break;
    }
    return std::nullopt;
}

// None when the model has no such map.
std::optional<int> flagMap(ModelCode model, ZoneFlag flag) {
    // The large panel uses its own table. On the others, "Ronda" has no map.
    if (catalog::isLargePanel(model)) return largePanelFlagMap(flag);
    switch (flag) {
    case ZoneFlag::Fast:
        return 288;
    case ZoneFlag::Smart:
        return 296;
    case ZoneFlag::Silent:
        return 304;
    case ZoneFlag::NormallyOpen:
        return 312;
    case ZoneFlag::Enabled:
        return 320;
    case ZoneFlag::Stay:
        return 376;
    case ZoneFlag::TamperSc:
        return 8948;
    case ZoneFlag::Chime:
        return chimeMap(model);
    case ZoneFlag::Ronda:
        break;
    }
    return std::nullopt;
}

// The communicator's memory at the zone-map addresses means other things.
bool isValidZone(ModelCode model, int zone) {
    // Only the main family and the large panel, and only zones 1 to the model's zone count.
    return (catalog::isMainFamily(model) || catalog::isLargePanel(model)) && zone >= 1 &&
           zone <= catalog::zoneCount(model);
}

// Short-circuit tamper exists only from zone 17 on.
constexpr int kFirstTamperScZone = 17;

bool zoneCanHave(ModelCode model, int zone, ZoneFlag flag) {
    // A flag without a map is never available, whatever the zone.
    if (!flagMap(model, flag)) return false;
    switch (flag) {
    case ZoneFlag::Fast:
    case ZoneFlag::Smart:
    case ZoneFlag::NormallyOpen:
        // Fast, smart and normally-open are refused on the zones zonaBloqueada marks.
        return !zonaBloqueada(model, zone);
    case ZoneFlag::TamperSc:
        return zone >= kFirstTamperScZone;
    case ZoneFlag::Enabled:
    case ZoneFlag::Silent:
    case ZoneFlag::Stay:
    case ZoneFlag::Chime:
    case ZoneFlag::Ronda:
        break;
    }
    return true;
}

// The partition maps the model has, and those of them its grid reads and
// clears (model 52 leaves C and D alone).
int partitionMapCount(ModelCode model) {
    // The large panel has 8 partition maps and the others 4.
    return catalog::isLargePanel(model) ? kLargePartitionCount : kPartitionCount;
}

int partitionMapsUsed(ModelCode model) {
    // kOrx330Net uses only A and B here. C and D are still written by writeZoneRow when chosen,
    // but never read or cleared.
    return isModel52(model) ? 2 : partitionMapCount(model);
}

// Every flag, so reading and writing a row visit each map the model has.
constexpr ZoneFlag kAllFlags[] = {ZoneFlag::Enabled,  ZoneFlag::Fast,         ZoneFlag::Smart,
                                  ZoneFlag::Silent,   ZoneFlag::NormallyOpen, ZoneFlag::Stay,
                                  ZoneFlag::TamperSc, ZoneFlag::Chime,        ZoneFlag::Ronda};

// The main family and the large panel, whose controls are the same.
constexpr ModelSet kZonePageModels = ModelSet::mainFamilyExcept().plus({models::kOrx600});

// Several entries share address 563 with different ranges for different model sets; the applies
// set decides which one a model gets.
const SettingDescriptor kZoneControls[] = {
    {.caption = kTriggersToCancelZone,
     .address = 554,
     .encoding = ValueEncoding::PanelDigit,
     .maximum = 9,
     .applies = {kZonePageModels}},
    {.caption = kSmartZoneTime,
     .address = 563,
     .minimum = 10,
     .maximum = 255,
     .applies = {ModelSet::only({models::kOrx330E, models::kOrx315Net})},
     .unit = "segundos"},
    {.caption = kSmartZoneTime,
     .address = 563,
     .minimum = 1,
     .maximum = 255,
     .applies = {ModelSet::only({models::kOrx345Eg, models::kOrx330E3g})},
     .unit = "segundos"},
    {.caption = kSmartZoneTime,
     .address = 563,
     .minimum = 1,
     .maximum = 30,
     .applies = {catalog::kExtendedBusModels},
     .unit = "segundos"},
    {.caption = kSmartZoneTime,
     .address = 563,
     .minimum = 10,
     .maximum = 30,
     .applies = {ModelSet::mainFamilyExcept({models::kOrx330E, models::kOrx315Net, models::kOrx345Eg,
                                             models::kOrx330E3g, models::kOrx330Net, models::kVx480Rf})
                     .plus({models::kOrx600})},
     .unit = "segundos"},
    {.caption = kAutoCancelOnOpening,
     .address = 676,
     .encoding = ValueEncoding::Bits,
     .mask = 0x80,
     .maximum = 1,
     .applies = {kZonePageModels}},
};

} // namespace

QString partitionName(Partition partition) {
    switch (partition) {
    case Partition::A:
        return catalog::lookup("Partição A");
    case Partition::B:
        return catalog::lookup("Partição B");
    case Partition::C:
        return catalog::lookup("Partição C");
    case Partition::D:
        return catalog::lookup("Partição D");
    case Partition::E:
        return catalog::lookup("Partição E");
    case Partition::F:
        return catalog::lookup("Partição F");
    case Partition::G:
        return catalog::lookup("Partição G");
    case Partition::H:
        return catalog::lookup("Partição H");
    case Partition::None:
        break;
    }
    // None, and any value the switch does not return for, shows "Nenhuma".
    return catalog::lookup("Nenhuma");
}

QString zoneTypeName(ZoneType type) {
    switch (type) {
    // Common falls through to the "Comum" text below.
    case ZoneType::Common:
        break;
    case ZoneType::Timed:
        return catalog::lookup("Temporizada");
    case ZoneType::Follower:
        return catalog::lookup("Seguidora");
    case ZoneType::AllDay:
        return catalog::lookup("24 horas");
    case ZoneType::Panic:
        return catalog::lookup("Pânico");
    case ZoneType::MedicalEmergency:
        return catalog::lookup("Emergência Médica");
    case ZoneType::Fire:
        return catalog::lookup("Incêndio");
    case ZoneType::ElectricFence:
        return catalog::lookup("Disp. cerca elétrica");
    case ZoneType::Doorbell:
        return catalog::lookup("Toque de porteiro");
    }
    return catalog::lookup("Comum");
}

QString zoneColumnCaption(ZoneColumn column) {
    switch (column) {
    case ZoneColumn::Zone:
        return catalog::lookup("Zona");
    case ZoneColumn::Partition:
        return catalog::lookup("Partição");
    case ZoneColumn::Enabled:
        return catalog::lookup("Ativa");
    case ZoneColumn::Type:
        return catalog::lookup("Tipo");
    case ZoneColumn::Fast:
        return catalog::lookup("Rápida");
    case ZoneColumn::Smart:
        return catalog::lookup("Inteligente");
    case ZoneColumn::Silent:
        return catalog::lookup("Silenciosa");
    case ZoneColumn::Stay:
        return catalog::lookup("Stay");
    case ZoneColumn::TamperSc:
        return catalog::lookup("Tamper SC");
    case ZoneColumn::NormallyOpen:
        return catalog::lookup("NA");
    case ZoneColumn::Chime:
        return catalog::lookup("Chime");
    case ZoneColumn::Ronda:
        break;
    }
    // "Ronda" is the fallback text as well as the "Ronda" caption.
    return catalog::lookup("Ronda");
}

QString zoneNumberText(int zone) {
    // At least two digits padded with zeros: 5 gives "05", 12 gives "12", 123 gives "123".
    return QStringLiteral("%1").arg(zone, 2, 10, QLatin1Char('0'));
}

bool usesExtendedZoneGrid(ModelCode model, catalog::FirmwareByte firmware) {
    return isModel52(model) || catalog::hasExtendedZoneFirmware(model, firmware);
}

std::vector<ZoneColumn> zoneColumns(ModelCode model, catalog::FirmwareByte firmware) {
    using enum ZoneColumn;
    // The large panel has "Stay" before "Fast", adds "Ronda" and has no "Tamper SC".
    if (catalog::isLargePanel(model))
        return {Zone, Partition, Enabled, Type, Stay, Fast, Smart, Silent, NormallyOpen, Chime, Ronda};
    // Without the extended grid there is no "Stay" column.
    if (!usesExtendedZoneGrid(model, firmware))
        return {Zone, Partition, Enabled, Type, Fast, Smart, Silent, NormallyOpen, Chime};
    std::vector<ZoneColumn> columns{Zone, Partition, Enabled, Type, Fast, Smart, Silent, Stay};
    // kOrx330Net has "Stay" but gets "Tamper SC" only when its firmware counts as extended too.
    if (catalog::hasExtendedZoneFirmware(model, firmware)) columns.push_back(TamperSc);
    columns.insert(columns.end(), {NormallyOpen, Chime});
    return columns;
}

std::optional<ZoneFlag> columnFlag(ZoneColumn column) {
    switch (column) {
    case ZoneColumn::Enabled:
        return ZoneFlag::Enabled;
    case ZoneColumn::Fast:
        return ZoneFlag::Fast;
    case ZoneColumn::Smart:
        return ZoneFlag::Smart;
    case ZoneColumn::Silent:
        return ZoneFlag::Silent;
    case ZoneColumn::Stay:
        return ZoneFlag::Stay;
    case ZoneColumn::TamperSc:
        return ZoneFlag::TamperSc;
    case ZoneColumn::NormallyOpen:
        return ZoneFlag::NormallyOpen;
    case ZoneColumn::Chime:
        return ZoneFlag::Chime;
    case ZoneColumn::Ronda:
        return ZoneFlag::Ronda;
    case ZoneColumn::Zone:
    case ZoneColumn::Partition:
    case ZoneColumn::Type:
        break;
    }
    return std::nullopt;
}

std::vector<Partition> partitionChoices(ModelCode model) {
    if (catalog::isLargePanel(model))
        return {Partition::A, Partition::B, Partition::C, Partition::D,   Partition::E,
                Partition::F, Partition::G, Partition::H, Partition::None};
    // kVx480Rf also offers C and D. The others offer A and B, and each list ends with None.
    if (model == models::kVx480Rf)
        return {Partition::A, Partition::B, Partition::C, Partition::D, Partition::None};
    return {Partition::A, Partition::B, Partition::None};
}

std::vector<ZoneType> zoneTypeChoices(ModelCode model, catalog::FirmwareByte firmware) {
    using enum ZoneType;
    std::vector<ZoneType> choices{Common, Timed, Follower, AllDay, Panic, MedicalEmergency, Fire};
    // Electric fence and doorbell types are only for the extended grid, kVx480Rf and the large
    // panel.
    if (usesExtendedZoneGrid(model, firmware) || model == models::kVx480Rf || catalog::isLargePanel(model))
        choices.insert(choices.end(), {ElectricFence, Doorbell});
    return choices;
}

bool zonaBloqueada(ModelCode model, int zone) {
    // The large panel never blocks a zone.
    if (catalog::isLargePanel(model)) return false;
    // The case labels are compared directly with the model code. For example, code 8 blocks zones
    // 11..18, and any unlisted code blocks zones above 24.
    switch (model) {
    case 8:
        return zone >= 11 && zone <= 18;
    case 16:
    case 32:
        return zone > 16;
    case 52:
        return zone > 48;
    case 65:
        return zone > 64;
    default:
        return zone > 24;
    }
}

bool isZoneCellEditable(ModelCode model, int zone, ZoneColumn column) {
    if (column == ZoneColumn::Zone || !isValidZone(model, zone)) return false;
    const std::optional<ZoneFlag> flag = columnFlag(column);
    // Partition and type have no flag, so any valid zone may edit them.
    return !flag || zoneCanHave(model, zone, *flag);
}

Partition pegaParticao(const WorkingCopy& copy, int zone) {
    if (!isValidZone(copy.model(), zone)) return Partition::None;
    // The first set map, in A..H order, wins if a zone has more than one bit set. Maps past
    // partitionMapsUsed are never read.
    for (int p = 0; p < partitionMapsUsed(copy.model()); ++p)
        if (copy.mapBit(partitionMap(copy.model(), p), zone - 1)) return static_cast<Partition>(p);
    return Partition::None;
}

ZoneType zoneType(const WorkingCopy& copy, int zone) {
    if (!isValidZone(copy.model(), zone)) return ZoneType::Common;
    for (int t = 0; t < kTypeCount; ++t)
        if (copy.mapBit(typeMap(copy.model(), t), zone - 1)) return static_cast<ZoneType>(t + 1);
    return ZoneType::Common;
}

ZoneRow readZoneRow(const WorkingCopy& copy, int zone) {
    ZoneRow row;
    // An invalid zone gives a default row without touching the copy.
    if (!isValidZone(copy.model(), zone)) return row;
    row.partition = pegaParticao(copy, zone);
    row.type = zoneType(copy, zone);
    for (ZoneFlag flag : kAllFlags)
        row.setFlag(flag, zoneCanHave(copy.model(), zone, flag) &&
                              copy.mapBit(*flagMap(copy.model(), flag), zone - 1));
    return row;
}

void writeZoneRow(WorkingCopy& copy, int zone, const ZoneRow& row) {
    const ModelCode model = copy.model();
    if (!isValidZone(model, zone)) return;
    const int bit = zone - 1;
    for (int p = 0; p < partitionMapsUsed(model); ++p)
        copy.setMapBit(partitionMap(model, p), bit, static_cast<int>(row.partition) == p);
    const int chosen = static_cast<int>(row.partition);
    // For kOrx330Net, choosing C sets C's bit after clearing A and B, and leaves D as it was. A
    // value at or past the map count sets no bit.
    if (chosen >= partitionMapsUsed(model) && chosen < partitionMapCount(model))
        copy.setMapBit(partitionMap(model, chosen), bit, true);
    for (int t = 0; t < kTypeCount; ++t)
        copy.setMapBit(typeMap(model, t), bit, static_cast<int>(row.type) == t + 1);
    for (ZoneFlag flag : kAllFlags)
        if (const std::optional<int> base = flagMap(model, flag))
            copy.setMapBit(*base, bit, row.flag(flag) && zoneCanHave(model, zone, flag));
}

bool sameZoneCell(const ZoneRow& a, const ZoneRow& b, ZoneColumn column) {
    switch (column) {
    case ZoneColumn::Zone:
        return true;
    case ZoneColumn::Partition:
        return a.partition == b.partition;
    case ZoneColumn::Type:
        return a.type == b.type;
    default:
        break;
    }
    // Every column not handled above maps to a flag, so the dereference holds.
    const ZoneFlag flag = *columnFlag(column);
    return a.flag(flag) == b.flag(flag);
}

std::vector<PanelBits> zoneCellPlaces(ModelCode model, int zone, ZoneColumn column) {
    if (!isValidZone(model, zone)) return {};
    const int bit = zone - 1;
    std::vector<PanelBits> places;
    switch (column) {
    case ZoneColumn::Zone:
        return {};
    case ZoneColumn::Partition:
        // Only the maps the model reads count, so kOrx330Net lists A and B alone.
        for (int p = 0; p < partitionMapsUsed(model); ++p)
            places.push_back(mapBitPlace(partitionMap(model, p), bit));
        return places;
    case ZoneColumn::Type:
        for (int t = 0; t < kTypeCount; ++t)
            places.push_back(mapBitPlace(typeMap(model, t), bit));
        return places;
    default:
        break;
    }
    const ZoneFlag flag = *columnFlag(column);
    // A flag the zone cannot have has no bits to point at.
    if (!zoneCanHave(model, zone, flag)) return {};
    return {mapBitPlace(*flagMap(model, flag), bit)};
}

std::span<const SettingDescriptor> zoneControls() {
    return kZoneControls;
}

} // namespace vxp::editor
