#include "db/access_rights.h"

#include "catalog/language.h"

namespace vxp::db {

int requiredLevel(ProgramFunction function) {
    switch (function) {
    case ProgramFunction::Operators:
    case ProgramFunction::PasswordPages:
        return 1;
    case ProgramFunction::Clients:
    case ProgramFunction::CommunicationSettings:
    case ProgramFunction::History:
    case ProgramFunction::Supervision:
    case ProgramFunction::EditorPages:
    case ProgramFunction::ConfigurationTransfer:
    case ProgramFunction::AutomaticDownload:
        return 2;
    case ProgramFunction::Events:
        return 3;
    }
    return 1;
}

bool possuiAutorizacao(int requiredLevel, int profile) {
    return profile >= 1 && requiredLevel >= profile;
}

bool possuiAutorizacao(ProgramFunction function, int profile) {
    return possuiAutorizacao(requiredLevel(function), profile);
}

RightsCheck checkRights(int requiredLevel, const CurrentOperator& current) {
    if (current.code == 0) return {};
    if (!possuiAutorizacao(requiredLevel, current.profile))
        return {false, catalog::lookup("Usuário não possui autorização de acesso à esta função")};
    return {true, {}};
}

} // namespace vxp::db
