#pragma once
// The addresses the large panel's editor keeps of its 254241-byte image.
//
// Beside these, the working copy holds the passwords of the 4000 user slots,
// read from the user list and written back into it with its count and stamps
// (user_password_list.h); every other address is zero after a rebuild.
#include "editor/core/configuration_image.h"

#include <span>

namespace vxp::editor {

std::span<const RetainedRange> largePanelRetainedRanges();

// PGMs 2..17 keep their modes at 565..580 and again at 8613..8628.
inline constexpr MirroredRange kLargePanelPgmModes{565, 8613, 16};

} // namespace vxp::editor
