#pragma once
// Working copies with a few known bytes, for the output pages' tests.
#include "editor/core/working_copy.h"

#include <utility>
#include <vector>

namespace vxp::editor {

using Bytes = std::vector<std::pair<int, int>>;

inline WorkingCopy withBytes(catalog::ModelCode model, const Bytes& bytes) {
    WorkingCopy copy(model, 0x50);
    for (const auto& [address, value] : bytes)
        copy.setByte(address, static_cast<std::uint8_t>(value));
    return copy;
}

} // namespace vxp::editor
