/*
 * Chooses the font colour that marks a setting that differs from the reference.
 */
#include "editor/core/change_marking.h"

namespace vxp::editor {

FontColour getFontColor(bool markingOn, bool equal) {
    return markingOn && !equal ? kChangedColour : kUnchangedColour;
}

FontColour bitGetFontColor(bool markingOn, std::uint8_t current, std::uint8_t reference, int bit) {
    const bool inByte = bit >= 0 && bit < 8;
    // Bit 2 of 0x05 and 0x01 differs (xor 0x04), so red; a bit outside 0..7 counts as equal.
    return getFontColor(markingOn, !inByte || ((current ^ reference) >> bit & 1) == 0);
}

} // namespace vxp::editor
