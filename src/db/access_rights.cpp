/*
 * Maps each guarded program function to the least-privileged profile allowed to use it, and checks
 * an operator against that level.
 */
#include "db/access_rights.h"

#include "catalog/language.h"

namespace vxp::db {

Profile requiredLevel(ProgramFunction function) {
    switch (function) {
    case ProgramFunction::Operators:
    case ProgramFunction::PasswordPages:
        return Profile::Administrador;
    case ProgramFunction::Clients:
    case ProgramFunction::CommunicationSettings:
    case ProgramFunction::History:
    case ProgramFunction::Supervision:
    case ProgramFunction::EditorPages:
    case ProgramFunction::ConfigurationTransfer:
    case ProgramFunction::AutomaticDownload:
        return Profile::Supervisor;
    case ProgramFunction::Events:
        return Profile::Operador;
    }
    // Reached only for a value outside the enum; it then requires the strictest level.
    return Profile::Administrador;
}

bool possuiAutorizacao(Profile requiredLevel, Profile profile) {
    // A profile passes when its enum value is not above the level's, so smaller values carry more
    // rights.
    return profile <= requiredLevel;
}

bool possuiAutorizacao(ProgramFunction function, Profile profile) {
    return possuiAutorizacao(requiredLevel(function), profile);
}

RightsCheck checkRights(Profile requiredLevel, const CurrentOperator& current) {
    // Code 0 means nobody is logged in: the check refuses with an empty message, so no box is
    // shown.
    if (current.code == 0) return {};
    if (!possuiAutorizacao(requiredLevel, current.profile))
        return {false, catalog::lookup("Usuário não possui autorização de acesso à esta função")};
    return {true, {}};
}

} // namespace vxp::db
