#include "db/access_rights.h"

#include <gtest/gtest.h>

namespace vxp::db {
namespace {

TEST(AccessRights, eachFunction_isOpenUpToItsProfile) {
    const struct {
        ProgramFunction function;
        int highestProfile;
    } cases[] = {
        {ProgramFunction::Operators, 1},         {ProgramFunction::PasswordPages, 1},
        {ProgramFunction::Clients, 2},           {ProgramFunction::CommunicationSettings, 2},
        {ProgramFunction::History, 2},           {ProgramFunction::Supervision, 2},
        {ProgramFunction::EditorPages, 2},       {ProgramFunction::ConfigurationTransfer, 2},
        {ProgramFunction::AutomaticDownload, 2}, {ProgramFunction::Events, 3},
    };
    for (const auto& c : cases)
        for (int profile = 1; profile <= 4; ++profile)
            EXPECT_EQ(possuiAutorizacao(c.function, profile), profile <= c.highestProfile)
                << static_cast<int>(c.function) << " profile " << profile;
}

TEST(AccessRights, rightsCheck_isQuietWithoutOperatorAndExplainsARefusal) {
    EXPECT_FALSE(checkRights(4, {}).allowed);
    EXPECT_TRUE(checkRights(4, {}).message.isEmpty());
    EXPECT_TRUE(checkRights(2, {3, "Ana", 2}).allowed);
    const RightsCheck refused = checkRights(1, {3, "Ana", 2});
    EXPECT_FALSE(refused.allowed);
    EXPECT_TRUE(
        refused.message.contains(QStringLiteral("Usuário não possui autorização de acesso à esta função")));
}

} // namespace
} // namespace vxp::db
