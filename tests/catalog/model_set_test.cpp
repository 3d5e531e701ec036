/*
 * Checks ModelSet membership for sets built as the main family minus listed codes, or as only the
 * listed codes, each then extended with plus(). plus() can add a code from outside the main
 * family, while a code removed earlier stays out.
 */
#include "catalog/model_set.h"

#include <gtest/gtest.h>

namespace vxp::catalog {
namespace {

TEST(ModelSet, membersOfListsFamiliesAndJoinedModels) {
    // 24 and 52 belong to the main family; 37 (the large panel) and 81 (the communicator) do not.
    const ModelSet familyBut52 = ModelSet::mainFamilyExcept({52});
    const ModelSet familyBut52With37 = familyBut52.plus({37});
    const ModelSet only52With37 = ModelSet::only({52}).plus({37});
    struct Case {
        // Held by reference; the sets above outlive the case array.
        const ModelSet& set;
        ModelCode model;
        bool member;
    } cases[] = {
        {familyBut52, 24, true},        {familyBut52, 52, false},       {familyBut52, 37, false},
        {familyBut52With37, 24, true},  {familyBut52With37, 52, false}, {familyBut52With37, 37, true},
        {familyBut52With37, 81, false}, {only52With37, 52, true},       {only52With37, 37, true},
        {only52With37, 24, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.set.contains(c.model), c.member) << "model " << int(c.model);
}

} // namespace
} // namespace vxp::catalog
