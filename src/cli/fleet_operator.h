#pragma once
// The operator a command-line run acts as: the login given on the command
// line, the password from the environment variable VXP_PASSWORD or typed on
// the terminal (never an argument, never echoed), and the profile's right to
// the function the run performs.
#include "cli/terminal_password.h"
#include "db/access_rights.h"
#include "db/current_operator.h"

#include <QString>

#include <optional>

namespace vxp::db {
class DataModule;
}

namespace vxp::cli {

struct OperatorCheck {
    std::optional<db::CurrentOperator> accepted;
    QString refusal; // why not, for the operator
};

// Logs the operator in (as the login dialog does) and checks the profile's
// right to the function.
OperatorCheck logInOperator(db::DataModule& data, const QString& login, const QString& password,
                            db::ProgramFunction function);

} // namespace vxp::cli
