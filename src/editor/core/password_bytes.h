#pragma once
// A panel password as stored: 3 bytes holding 6 nibbles, high nibble first.
#include <array>
#include <cstdint>

namespace vxp::editor {

inline constexpr int kPasswordBytes = 3;
using PasswordBytes = std::array<std::uint8_t, kPasswordBytes>;

} // namespace vxp::editor
