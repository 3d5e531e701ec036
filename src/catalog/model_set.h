#pragma once
// A set of models a table row or a rule applies to: either a plain list of
// codes or the main family less a list, so that "every model but 52 and 65"
// follows the catalogue's family instead of repeating it; either can take in
// models outside the main family, as the large panel joins the rows it shares.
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

    // The same set with these models in it too.
    constexpr ModelSet plus(std::initializer_list<ModelCode> models) const {
        ModelSet joined = *this;
        for (ModelCode m : models)
            joined.added_[m / 64] |= std::uint64_t{1} << (m % 64);
        return joined;
    }

    bool contains(ModelCode model) const;

  private:
    constexpr ModelSet(bool mainFamily, std::initializer_list<ModelCode> models) : mainFamily_(mainFamily) {
        for (ModelCode m : models)
            listed_[m / 64] |= std::uint64_t{1} << (m % 64);
    }
    static bool in(const std::array<std::uint64_t, 4>& bits, ModelCode model) {
        return (bits[model / 64] >> (model % 64) & 1) != 0;
    }

    bool mainFamily_;
    std::array<std::uint64_t, 4> listed_{};
    std::array<std::uint64_t, 4> added_{};
};

} // namespace vxp::catalog
