/*
 * Logs a command-line operator in and checks the profile's right to the function the run performs.
 * It gives either the accepted operator or the text of the first refusal.
 */
#include "cli/fleet_operator.h"

#include "db/operator_login.h"

namespace vxp::cli {

OperatorCheck logInOperator(db::DataModule& data, const QString& login, const QString& password,
                            db::ProgramFunction function) {
    const db::LoginCheck checked = db::verificaUsuario(data, login, password);
    if (!checked.accepted) return {std::nullopt, checked.message};
    const db::RightsCheck rights = db::verificaDireito(db::requiredLevel(function), *checked.accepted);
    if (!rights.allowed) return {std::nullopt, rights.message};
    return {checked.accepted, {}};
}

} // namespace vxp::cli
