/*
 * Finds this computer's LAN IPv4 address and cuts an address down to its subnet prefix. The Qt
 * interface data is first reduced to NetworkAdapter values, so chooseOwnAddress picks from plain
 * lists. Only when no adapter yields an address is the host name resolved as a fallback.
 */
#include "link/own_address.h"

#include <QHostInfo>
#include <QNetworkInterface>

#include <algorithm>

namespace vxp::link {

namespace {

QString firstIpv4(const QList<QHostAddress>& addresses) {
    const auto found = std::find_if(addresses.begin(), addresses.end(), [](const QHostAddress& address) {
        return address.protocol() == QAbstractSocket::IPv4Protocol;
    });
    // Empty when no address is IPv4, for example an adapter that has only IPv6 addresses.
    return found == addresses.end() ? QString() : found->toString();
}

NetworkAdapter adapterOf(const QNetworkInterface& interface) {
    NetworkAdapter adapter;
    adapter.ethernet = interface.type() == QNetworkInterface::Ethernet;
    // Running needs both IsUp and IsRunning and rules out the loopback interface.
    adapter.running = interface.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::IsRunning) &&
                      !interface.flags().testFlag(QNetworkInterface::IsLoopBack);
    for (const QNetworkAddressEntry& entry : interface.addressEntries())
        adapter.addresses.append(entry.ip());
    return adapter;
}

} // namespace

QString chooseOwnAddress(const QList<NetworkAdapter>& adapters,
                         const QList<QHostAddress>& hostNameAddresses) {
    for (const NetworkAdapter& adapter : adapters) {
        if (!adapter.ethernet || !adapter.running) continue;
        // Adapters are tried in list order. A running Ethernet adapter with no IPv4 address is
        // passed over rather than ending the search.
        if (QString address = firstIpv4(adapter.addresses); !address.isEmpty()) return address;
    }
    return firstIpv4(hostNameAddresses);
}

QString ownIpv4Address() {
    QList<NetworkAdapter> adapters;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        adapters.append(adapterOf(interface));
    // The host name is only resolved when no adapter gives an address.
    if (QString address = chooseOwnAddress(adapters, {}); !address.isEmpty()) return address;
    // With an empty adapter list, chooseOwnAddress reduces to the first IPv4 address the host name
    // resolves to.
    return chooseOwnAddress({}, QHostInfo::fromName(QHostInfo::localHostName()).addresses());
}

QString subnetPrefix(const QString& address) {
    const qsizetype lastDot = address.lastIndexOf(u'.');
    // lastDot + 1 keeps the dot itself in the prefix.
    return lastDot < 0 ? QString() : address.left(lastDot + 1);
}

} // namespace vxp::link
