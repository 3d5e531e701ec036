#pragma once
// Which models (and firmware) a row of an editor table applies to: the
// retained-address map, the setting descriptors of the pages. A set is either
// a plain list of codes or the main family less a list, so that "every model
// but 52 and 65" follows the catalogue's family instead of repeating it.
#include "catalog/model_catalog.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace vxp::editor {

class ModelSet {
  public:
    static constexpr ModelSet only(std::initializer_list<catalog::ModelCode> models) {
        return ModelSet(false, models);
    }
    static constexpr ModelSet mainFamilyExcept(std::initializer_list<catalog::ModelCode> models = {}) {
        return ModelSet(true, models);
    }

    bool contains(catalog::ModelCode model) const;

  private:
    constexpr ModelSet(bool mainFamily, std::initializer_list<catalog::ModelCode> models)
        : mainFamily_(mainFamily) {
        for (catalog::ModelCode m : models)
            listed_[m / 64] |= std::uint64_t{1} << (m % 64);
    }
    bool listed(catalog::ModelCode model) const { return (listed_[model / 64] >> (model % 64) & 1) != 0; }

    bool mainFamily_;
    std::array<std::uint64_t, 4> listed_{};
};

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
