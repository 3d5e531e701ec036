#include "catalog/model_set.h"

namespace vxp::catalog {

bool ModelSet::contains(ModelCode model) const {
    return mainFamily_ ? isMainFamily(model) && !listed(model) : listed(model);
}

} // namespace vxp::catalog
