#pragma once
// Which models (and firmware) a row of an editor table applies to: the
// retained-address map, the setting descriptors of the pages.
#include "catalog/model_set.h"

namespace vxp::editor {

using catalog::ModelSet;

// A model set, narrowed by a firmware threshold of the catalogue when one is
// named (for example "65 with firmware 5.00 or later").
struct Applicability {
    ModelSet models;
    bool (*firmwareRule)(catalog::ModelCode, catalog::FirmwareByte) = nullptr;

    bool appliesTo(catalog::ModelCode model, catalog::FirmwareByte firmware) const {
        return models.contains(model) && (firmwareRule == nullptr || firmwareRule(model, firmware));
    }
};

} // namespace vxp::editor
