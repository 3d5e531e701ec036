#pragma once
// The computer's own IPv4 address on the LAN and its /24 subnet, which the
// panel finder searches.
#include <QHostAddress>
#include <QList>
#include <QString>

namespace vxp::link {

// What the finder needs to know of one network adapter.
struct NetworkAdapter {
    bool ethernet = false;
    bool running = false;
    QList<QHostAddress> addresses;
};

// The first IPv4 address of the first running Ethernet adapter that has one;
// else the first IPv4 address the host name resolves to; else empty.
QString chooseOwnAddress(const QList<NetworkAdapter>& adapters, const QList<QHostAddress>& hostNameAddresses);

// chooseOwnAddress() over this computer's adapters and host name.
QString ownIpv4Address();

// The address up to and including its last "." ("192.168.0.10" -> "192.168.0.");
// empty when the address has no ".".
QString subnetPrefix(const QString& address);

} // namespace vxp::link
