#pragma once
// The marking of settings that differ from the reference configuration: the
// backup viewer draws them in red, everything else in dark blue. The editor
// whose reference is its own working copy never marks anything.
#include <cstdint>

namespace vxp::editor {

struct FontColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const FontColour&, const FontColour&) = default;
};

inline constexpr FontColour kChangedColour{255, 0, 0};
inline constexpr FontColour kUnchangedColour{8, 55, 114};

// Dark blue while marking is off or the values are equal, else red.
FontColour getFontColor(bool markingOn, bool equal);
// Red only while marking is on and the given bit (0..7) of the two bytes differs.
FontColour bitGetFontColor(bool markingOn, std::uint8_t current, std::uint8_t reference, int bit);

} // namespace vxp::editor
