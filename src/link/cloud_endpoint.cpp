/*
 * Resolves the cloud relay's host and port from section Comunicacao of the settings file: the
 * staging keys and defaults when CloudDEV is true, the production ones otherwise, both read by one
 * helper with the same fallbacks.
 */
#include "link/cloud_endpoint.h"

namespace vxp::link {

namespace {

const QString kSection = QStringLiteral("Comunicacao");

struct EndpointKeys {
    QString hostKey;
    QString defaultHost;
    QString portKey;
    quint16 defaultPort;
};

// The host is trimmed before the blank check, so a host of only spaces also takes the default. The
// port is read as an int so that 0, -1 or 70000 can be caught and replaced by defaultPort.
RelayEndpoint readEndpoint(const catalog::SettingsFile& settings, const EndpointKeys& keys) {
    QString host = settings.readString(kSection, keys.hostKey).trimmed();
    if (host.isEmpty()) host = keys.defaultHost;
    const int port = settings.readInt(kSection, keys.portKey, keys.defaultPort);
    return {host, port > 0 && port <= 0xFFFF ? static_cast<quint16>(port) : keys.defaultPort};
}

} // namespace

RelayEndpoint cloudEndpoint(const catalog::SettingsFile& settings) {
    if (settings.readBool(kSection, QStringLiteral("CloudDEV"), false))
        return readEndpoint(settings,
                            {QStringLiteral("CloudHostDEV"), QString::fromLatin1(kCloudStagingHostDefault),
                             QStringLiteral("CloudPortDEV"), kCloudStagingPortDefault});
    return productionCloudEndpoint(settings);
}

RelayEndpoint productionCloudEndpoint(const catalog::SettingsFile& settings) {
    return readEndpoint(settings, {QStringLiteral("CloudHost"), QString::fromLatin1(kCloudHostDefault),
                                   QStringLiteral("CloudPort"), kCloudPortDefault});
}

} // namespace vxp::link
