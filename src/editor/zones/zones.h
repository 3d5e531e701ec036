#pragma once
// The data side of the "Zonas" page: every zone's partition, type and flags
// as bits of 64-bit zone maps in the working copy, the grid's columns and
// choices per model, the restricted zones, and the zone-wide controls.
//
// Zone n (1-based) is bit (n-1) mod 8 of byte base + (n-1) div 8. A zone map
// holds 64 zones (8 bytes) in the main family and 250 (32 bytes) on the large
// panel, whose maps sit elsewhere and which has partitions E to H and the
// "Ronda" map. Names and captions come translated, as the grid shows them.
#include "editor/core/setting_descriptor.h"
#include "editor/core/working_copy.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace vxp::editor {

enum class Partition { A, B, C, D, E, F, G, H, None };

// In the order of precedence: a zone set in two type maps is of the first.
enum class ZoneType {
    Common,
    Timed,
    Follower,
    AllDay,
    Panic,
    MedicalEmergency,
    Fire,
    ElectricFence,
    Doorbell
};

enum class ZoneFlag { Enabled, Fast, Smart, Silent, NormallyOpen, Stay, TamperSc, Chime, Ronda };
inline constexpr int kZoneFlagCount = 9;

enum class ZoneColumn {
    Zone,
    Partition,
    Enabled,
    Type,
    Fast,
    Smart,
    Silent,
    Stay,
    TamperSc,
    NormallyOpen,
    Chime,
    Ronda
};

// One row of the grid as it is shown.
struct ZoneRow {
    Partition partition = Partition::None;
    ZoneType type = ZoneType::Common;
    std::array<bool, kZoneFlagCount> flags{};

    bool flag(ZoneFlag f) const { return flags[static_cast<std::size_t>(f)]; }
    void setFlag(ZoneFlag f, bool on) { flags[static_cast<std::size_t>(f)] = on; }
    friend bool operator==(const ZoneRow&, const ZoneRow&) = default;
};

QString partitionName(Partition partition); // "Partição A" ... "Nenhuma", translated
QString zoneTypeName(ZoneType type);        // "Comum", "Temporizada", ..., translated
QString zoneColumnCaption(ZoneColumn column);
QString zoneNumberText(int zone); // "01", "02", ...

// Model 52, and model 65 from firmware 5.00: stay (and, on 65, tamper SC)
// columns. The large panel has a grid of its own: stay before the fast zone
// and the "Ronda" column last.
bool usesExtendedZoneGrid(catalog::ModelCode model, catalog::FirmwareByte firmware);
std::vector<ZoneColumn> zoneColumns(catalog::ModelCode model, catalog::FirmwareByte firmware);
std::optional<ZoneFlag> columnFlag(ZoneColumn column);
std::vector<Partition> partitionChoices(catalog::ModelCode model);
std::vector<ZoneType> zoneTypeChoices(catalog::ModelCode model, catalog::FirmwareByte firmware);

// Restricted zones cannot be fast, smart or normally open; the large panel has none.
bool zonaBloqueada(catalog::ModelCode model, int zone);
// Whether the cell may be changed (a read-only editor refuses every change on
// top of this): not the zone number, not fast / smart / NA of a restricted
// zone, not tamper SC of zones 1 to 16.
bool isZoneCellEditable(catalog::ModelCode model, int zone, ZoneColumn column);

// Decoded from the working copy (or a reference). Zones outside 1..zone
// count read as an empty row.
Partition pegaParticao(const WorkingCopy& copy, int zone);
ZoneType zoneType(const WorkingCopy& copy, int zone);
// The row as the grid shows it: fast, smart and NA of a restricted zone and
// tamper SC of zones 1 to 16 read "N" whatever the maps hold.
ZoneRow readZoneRow(const WorkingCopy& copy, int zone);
// Writes the row back: the chosen partition and type set, the others cleared
// (model 52 leaves its C and D maps alone), every flag written, the flags a
// zone cannot have cleared. Zones outside 1..zone count are ignored.
void writeZoneRow(WorkingCopy& copy, int zone, const ZoneRow& row);

// Whether one cell of two rows shows the same: a flag cell its bit, partition
// and type cells the decoded value. Drives both change detection (shown row
// against the working copy) and marking (working copy against the reference).
bool sameZoneCell(const ZoneRow& a, const ZoneRow& b, ZoneColumn column);

// The panel bits a cell of the grid shows: the zone's bit in every map the
// cell reads; none for the zone number and for a flag the zone cannot have.
std::vector<PanelBits> zoneCellPlaces(catalog::ModelCode model, int zone, ZoneColumn column);

// The zone-wide controls (" Controles "), bound by these captions.
inline constexpr std::string_view kTriggersToCancelZone = "Número de disparos para cancelar uma zona";
inline constexpr std::string_view kSmartZoneTime = "Tempo de Zona Inteligente";
inline constexpr std::string_view kAutoCancelOnOpening = "Cancelamento automático por abertura de zona";
std::span<const SettingDescriptor> zoneControls();

} // namespace vxp::editor
