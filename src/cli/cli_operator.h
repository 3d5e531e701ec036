#pragma once
// The commands of vxp that work on the installation database act as an
// operator of the program: the one whose login --user names, with the
// password from the environment variable VXP_PASSWORD or asked on the
// terminal, never from the command line, which other users of the computer
// can read. The operator's profile decides what the command may do; the
// history records the run (login, what it did, logout) under that operator.
#include "cli/option_values.h"
#include "db/access_rights.h"
#include "db/data_module.h"

#include <QString>

#include <array>
#include <optional>

namespace vxp::cli {

struct OperatorOptions {
    QString databaseFile; // empty: the database of the settings file
    QString login;
};

// The exit status of a run refused before it did anything: the database could
// not be opened, the login failed, or the profile lacks the right.
inline constexpr int kExitOperatorRefused = 3;

// --db FILE and --user LOGIN, into options.
std::array<ValueOption, 2> operatorValueOptions(OperatorOptions& options);

class OperatorRun {
  public:
    explicit OperatorRun(OperatorOptions options);
    // Records the logout of an operator who logged in.
    ~OperatorRun();
    OperatorRun(const OperatorRun&) = delete;
    OperatorRun& operator=(const OperatorRun&) = delete;

    // Opens the database, checks the operator's login and the profile's right
    // to the function, then logs the operator in; the reason, for stderr,
    // when any of it is refused.
    std::optional<QString> start(db::ProgramFunction function);
    // The same, for what profiles up to requiredLevel may do.
    std::optional<QString> start(db::Profile requiredLevel);

    db::DataModule& data() { return data_; }

  private:
    OperatorOptions options_;
    db::DataModule data_;
    bool loggedIn_ = false;
};

} // namespace vxp::cli
