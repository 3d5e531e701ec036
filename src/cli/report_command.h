#pragma once
// vxp show / vxp diff: a configuration in words, or what differs between two,
// read from image files or from the versions a database stores for a client.
// Exit status: 0 shown or equal, 1 they differ, 2 a bad command line, file,
// model or database, with a one-line reason on stderr.
#include <QStringList>

namespace vxp::cli {

bool isReportCommand(const QStringList& arguments);
// arguments[0] is the program, arguments[1] "show" or "diff".
int runReportCommand(const QStringList& arguments);

} // namespace vxp::cli
