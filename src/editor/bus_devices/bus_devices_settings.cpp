/*
 * Builds the twelve bus device descriptors at compile time from their captions. Both lists are
 * exposed as spans over static arrays, so callers may keep them.
 */
#include "editor/bus_devices/bus_devices_settings.h"

#include "catalog/language.h"
#include "catalog/model_sets.h"
#include "editor/core/general_settings_support.h"

namespace vxp::editor {
namespace {

using catalog::programText;

// The position of a caption in this array fixes its bit through device(), and the page lists the
// devices in this same order.
constexpr std::string_view kDevices[] = {
    programText("KPV 80 LCD 1"), programText("KPV 80 LCD 2"), programText("KPV 80 LCD 3"),
    programText("KPV 80 LCD 4"), programText("QRV 1"),        programText("QRV 2"),
    programText("QRV 3"),        programText("QRV 4"),        programText("QRV 5"),
    programText("QRV 6"),        programText("QRV 7"),        programText("QRV 8"),
};

constexpr int kFirstDevicesByte = 682;
constexpr int kMoreReceiversByte = 684;
constexpr int kMoreReceiversFirstBit = 4;

// Devices 0..7 take bits 0..7 of byte 682, and devices 8..11 take bits 4..7 of byte 684. Example:
// index 10 gives byte 684 and bit 4 + 10 - 8 = 6.
constexpr SettingDescriptor device(int index) {
    const int address = index < 8 ? kFirstDevicesByte : kMoreReceiversByte;
    const int bit = index < 8 ? index : kMoreReceiversFirstBit + index - 8;
    return optionBit(kDevices[index], address, bit, catalog::kLargePanelModels);
}

const SettingDescriptor kSettings[] = {
    device(0), device(1), device(2), device(3), device(4),  device(5),
    device(6), device(7), device(8), device(9), device(10), device(11),
};

} // namespace

std::span<const SettingDescriptor> busDeviceSettings() {
    return kSettings;
}

std::span<const std::string_view> busDeviceCaptions() {
    return kDevices;
}

} // namespace vxp::editor
