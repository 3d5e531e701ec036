#pragma once
// The large panel's "Barramento" page: which devices of the AB (485) bus the
// panel expects, one option bit each. Keypads 1..4 and receivers 1..4 share
// byte 682; receivers 5..8 sit in the high nibble of 684, whose low nibble
// belongs to "Geral 3".
#include "editor/core/setting_descriptor.h"

#include <span>
#include <string_view>

namespace vxp::editor {

std::span<const SettingDescriptor> busDeviceSettings();
// The device captions in the order the page lists them.
std::span<const std::string_view> busDeviceCaptions();

} // namespace vxp::editor
