/*
 * Membership comes from two bitmaps: added models always count, and listed models are excluded or
 * included depending on the mode.
 */
#include "catalog/model_set.h"

namespace vxp::catalog {

bool ModelSet::contains(ModelCode model) const {
    if (in(added_, model)) return true;
    return mainFamily_ ? isMainFamily(model) && !in(listed_, model) : in(listed_, model);
}

} // namespace vxp::catalog
