#pragma once
// vxp db client add|list|import: client records from the command line, as an
// operator of the program (cli_operator.h).
#include <QStringList>

namespace vxp::cli {

// arguments as the program got them: "vxp db client ...".
bool isDbClientCommand(const QStringList& arguments);

// Runs the command and gives the exit status: 0 done; 1 the client (add) or
// some rows (import) refused, or the database failed (list); 2 a bad command
// line or an import file that cannot be read; 3 the operator refused
// (database not opened, login failed, no right to the clients).
int runDbClientCommand(const QStringList& arguments);

} // namespace vxp::cli
