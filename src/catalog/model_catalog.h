#pragma once
// The panel models the program serves: display names, zone counts, the
// families other parts branch on, and the firmware thresholds they apply.
#include <QString>

#include <cstdint>
#include <span>

namespace vxp::catalog {

using ModelCode = std::uint8_t;
using FirmwareByte = std::uint8_t;

// Every model code the catalogue knows, in ascending order.
std::span<const ModelCode> knownModels();
bool isKnownModel(ModelCode model);

// Display name; unknown codes read "ORX modelo " + two upper-case hex digits.
QString modelName(ModelCode model);
// Zones of the model; 48 for an unknown code.
int zoneCount(ModelCode model);

// Family tests (plain set membership).
bool isLargePanel(ModelCode model);          // 37
bool isCommunicator(ModelCode model);        // 81
bool isMainFamily(ModelCode model);          // every code but 37 and 81
bool isNetworkCapable(ModelCode model);      // 30 37 46 49 50 52 65 97
bool isSerialCapable(ModelCode model);       // 52 65 81
bool isExtendedBus(ModelCode model);         // 52 65
bool hasNamesExtensionPair(ModelCode model); // 49 50
bool hasLongNamesArea(ModelCode model);      // 32 46 49 50 52 65

// Firmware thresholds.
// Model 65 from firmware 0x50: second configuration range ends at 383, extended
// zone grid, the "Zonas" page transfer takes 8948..8955.
bool hasExtendedZoneFirmware(ModelCode model, FirmwareByte firmware);
// Model 65 from firmware 0x51: the "GPRS" partial transfer takes address 1201.
bool hasGprsAddress1201Firmware(ModelCode model, FirmwareByte firmware);
// Models 52 and 65 from firmware 0x23: the "Atv/Dtv Programada" partial
// transfer takes 544..546, 675 and 678.
bool hasScheduleExtrasFirmware(ModelCode model, FirmwareByte firmware);
// Last address of the second configuration range is 383 (model 52 always,
// model 65 from firmware 0x50).
bool secondRangeEndsAt383(ModelCode model, FirmwareByte firmware);

} // namespace vxp::catalog
