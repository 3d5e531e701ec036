#pragma once
// vxp db demo-client: the demonstration client of a fresh installation, a
// model 65 panel on the LAN (the simulator the run script starts), created on
// the first run and pointed at the simulator's port on every later one.
#include <QString>

namespace vxp::cli {

struct DemoClientOptions {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 9009;
};

inline constexpr char kDemoClientDescription[] = "Demonstração";
inline constexpr char kDemoPanelPassword[] = "123456";

// Opens the database of the settings file, creates or updates the client and
// returns the exit status: 0 when it was stored, 1 otherwise (with the reason
// on stderr).
int runDemoClient(const DemoClientOptions& options);

} // namespace vxp::cli
