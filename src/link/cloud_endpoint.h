#pragma once
// Where the cloud relay is: the production relay, or the staging relay when
// the setting CloudDEV of section Comunicacao is true. Host names and ports
// are settings too (CloudHost, CloudPort, CloudHostDEV, CloudPortDEV), so a
// deployment or a test can point them elsewhere.
#include "catalog/settings_file.h"

#include <QString>

namespace vxp::link {

inline constexpr char kCloudHostDefault[] = "relay.cloud.example";
inline constexpr quint16 kCloudPortDefault = 9009;
inline constexpr char kCloudStagingHostDefault[] = "relay-dev.cloud.example";
inline constexpr quint16 kCloudStagingPortDefault = 9025;

struct RelayEndpoint {
    QString host;
    quint16 port = 0;
};

// A blank host or a port outside 1..65535 reads as its default.
RelayEndpoint cloudEndpoint(const catalog::SettingsFile& settings);
// The production relay (CloudHost, CloudPort) whatever CloudDEV says.
RelayEndpoint productionCloudEndpoint(const catalog::SettingsFile& settings);

} // namespace vxp::link
