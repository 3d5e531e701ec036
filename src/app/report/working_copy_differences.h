#pragma once
// What differs between a stored version and the configuration being edited,
// in words: the settings of the backup view's "Diferenças" list.
#include "editor/core/working_copy.h"
#include "editor/report/configuration_diff.h"

#include <vector>

namespace vxp::app {

// Old is the stored version, new the working copy; both of the same model,
// compared at the working copy's firmware. Nothing when the model's images
// cannot be put in words.
std::vector<editor::Difference> workingCopyDifferences(const editor::WorkingCopy& stored,
                                                       const editor::WorkingCopy& current);

} // namespace vxp::app
