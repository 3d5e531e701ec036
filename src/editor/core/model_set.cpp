/*
 * Membership test: a main-family set holds every family model it does not list; a plain set holds
 * only its listed codes.
 */
#include "editor/core/model_set.h"

namespace vxp::editor {

bool ModelSet::contains(catalog::ModelCode model) const {
    return mainFamily_ ? catalog::isMainFamily(model) && !listed(model) : listed(model);
}

} // namespace vxp::editor
