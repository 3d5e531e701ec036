#pragma once
// A set of models a table row or a rule applies to: either a plain list of
// codes or the main family less a list, so that "every model but 52 and 65"
// follows the catalogue's family instead of repeating it.
#include "catalog/model_catalog.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace vxp::catalog {

class ModelSet {
  public:
    static constexpr ModelSet only(std::initializer_list<ModelCode> models) {
        return ModelSet(false, models);
    }
    static constexpr ModelSet mainFamilyExcept(std::initializer_list<ModelCode> models = {}) {
        return ModelSet(true, models);
    }

    bool contains(ModelCode model) const;

  private:
    constexpr ModelSet(bool mainFamily, std::initializer_list<ModelCode> models) : mainFamily_(mainFamily) {
        for (ModelCode m : models)
            listed_[m / 64] |= std::uint64_t{1} << (m % 64);
    }
    bool listed(ModelCode model) const { return (listed_[model / 64] >> (model % 64) & 1) != 0; }

    bool mainFamily_;
    std::array<std::uint64_t, 4> listed_{};
};

} // namespace vxp::catalog
