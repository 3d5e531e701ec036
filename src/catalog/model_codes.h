#pragma once
// The model codes and firmware versions the program branches on, by name.
// Tables and rules outside the catalogue use these names (and the family
// sets of model_sets.h), never the bare numbers, so that a model's facts
// have one home.
#include "catalog/model_catalog.h"

namespace vxp::catalog {

namespace models {
inline constexpr ModelCode kOrx310Rf = 8;
inline constexpr ModelCode kOrx320 = 16;
inline constexpr ModelCode kOrx330 = 24;
inline constexpr ModelCode kOrx330E = 30;
inline constexpr ModelCode kOrx340 = 32;
inline constexpr ModelCode kOrx600 = 37;
inline constexpr ModelCode kOrx345Eg = 46;
inline constexpr ModelCode kOrx350 = 48;
inline constexpr ModelCode kOrx325E3g = 49;
inline constexpr ModelCode kOrx330E3g = 50;
inline constexpr ModelCode kOrx330Net = 52;
inline constexpr ModelCode kVx480Rf = 65;
inline constexpr ModelCode kGprs700Mx = 81;
inline constexpr ModelCode kOrx315Net = 97;
} // namespace models

// Firmware bytes as the panel reports them: the high nibble is the major
// version, the low nibble the first decimal ("1.20" is 0x12).
inline constexpr FirmwareByte kFirmware1_20 = 0x12;
inline constexpr FirmwareByte kFirmware1_30 = 0x13;
inline constexpr FirmwareByte kFirmware2_00 = 0x20;
inline constexpr FirmwareByte kFirmware2_30 = 0x23;
inline constexpr FirmwareByte kFirmware3_00 = 0x30;
inline constexpr FirmwareByte kFirmware4_60 = 0x46;
inline constexpr FirmwareByte kFirmware5_00 = 0x50;
inline constexpr FirmwareByte kFirmware5_10 = 0x51;

} // namespace vxp::catalog
