/*
 * Checks the table that decides which operator profile may use each program function, and the
 * rights check built on it that adds a refusal message. The first test walks every listed function
 * against the four profiles; the second covers a missing operator and the wording of a refusal.
 */
#include "db/access_rights.h"

#include <gtest/gtest.h>

namespace vxp::db {
namespace {

// Each row gives, in kProfiles order, whether that profile may use the function; access only
// widens from Administrador downward, and Monitor is refused for every listed function.
TEST(AccessRights, eachFunction_isOpenUpToItsProfile) {
    constexpr Profile kProfiles[]{Profile::Administrador, Profile::Supervisor, Profile::Operador,
                                  Profile::Monitor};
    // clang-format off
    const struct {
        ProgramFunction function;
        bool allowed[4]; // Administrador, Supervisor, Operador, Monitor
    } cases[] = {
        {ProgramFunction::Operators,             {true, false, false, false}},
        {ProgramFunction::PasswordPages,         {true, false, false, false}},
        {ProgramFunction::Clients,               {true, true,  false, false}},
        {ProgramFunction::CommunicationSettings, {true, true,  false, false}},
        {ProgramFunction::History,               {true, true,  false, false}},
        {ProgramFunction::Supervision,           {true, true,  false, false}},
        {ProgramFunction::EditorPages,           {true, true,  false, false}},
        {ProgramFunction::ConfigurationTransfer, {true, true,  false, false}},
        {ProgramFunction::AutomaticDownload,     {true, true,  false, false}},
        {ProgramFunction::Events,                {true, true,  true,  false}},
    };
    // clang-format on
    for (const auto& c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(possuiAutorizacao(c.function, kProfiles[i]), c.allowed[i])
                << static_cast<int>(c.function) << " profile " << profileColumn(kProfiles[i]);
}

TEST(AccessRights, rightsCheck_isQuietWithoutOperatorAndExplainsARefusal) {
    // With no operator the check refuses but leaves the message empty, so nothing is reported when
    // nobody is logged in.
    EXPECT_FALSE(checkRights(Profile::Monitor, {}).allowed);
    EXPECT_TRUE(checkRights(Profile::Monitor, {}).message.isEmpty());
    EXPECT_TRUE(checkRights(Profile::Supervisor, {3, "Ana", Profile::Supervisor}).allowed);
    // An operator whose profile is below the required one is refused, and the message carries the
    // standard refusal sentence.
    const RightsCheck refused = checkRights(Profile::Administrador, {3, "Ana", Profile::Supervisor});
    EXPECT_FALSE(refused.allowed);
    EXPECT_TRUE(
        refused.message.contains(QStringLiteral("Usuário não possui autorização de acesso à esta função")));
}

} // namespace
} // namespace vxp::db
