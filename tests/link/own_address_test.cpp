/*
 * Checks how the program picks its own IPv4 address and turns it into a subnet prefix.
 * chooseOwnAddress looks at the adapter list first and falls back to the host name's addresses.
 * subnetPrefix keeps the text up to the last dot.
 */
#include "link/own_address.h"

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

QHostAddress ip(const char* text) {
    return QHostAddress(QString::fromLatin1(text));
}

// Wi-Fi, stopped and IPv6-only adapters are passed over. In the chosen adapter the IPv6 address
// before the IPv4 one is skipped, and a later running Ethernet adapter is ignored. With no usable
// adapter, the first IPv4 host-name address is used; if there is none, the result is empty.
TEST(OwnAddress, adaptersAndHostName_giveFirstIpv4OfFirstRunningEthernet) {
    const NetworkAdapter wifi{.ethernet = false, .running = true, .addresses = {ip("10.0.0.5")}};
    const NetworkAdapter unplugged{.ethernet = true, .running = false, .addresses = {ip("10.0.1.5")}};
    const NetworkAdapter ipv6Only{.ethernet = true, .running = true, .addresses = {ip("fe80::1")}};
    const NetworkAdapter lan{
        .ethernet = true, .running = true, .addresses = {ip("fe80::2"), ip("192.168.0.10")}};
    const NetworkAdapter secondLan{.ethernet = true, .running = true, .addresses = {ip("172.16.0.3")}};
    const struct {
        const char* name;
        QList<NetworkAdapter> adapters;
        QList<QHostAddress> hostName;
        const char* expected;
    } cases[] = {
        {"firstRunningEthernet",
         {wifi, unplugged, ipv6Only, lan, secondLan},
         {ip("10.9.9.9")},
         "192.168.0.10"},
        {"noEthernet_hostName", {wifi, unplugged}, {ip("::1"), ip("10.9.9.9")}, "10.9.9.9"},
        {"nothing_empty", {wifi}, {ip("::1")}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseOwnAddress(c.adapters, c.hostName), QString::fromLatin1(c.expected)) << c.name;
}

// An empty address gives an empty prefix.
TEST(SubnetPrefix, address_keepsTextUpToLastDot) {
    EXPECT_EQ(subnetPrefix(QStringLiteral("192.168.0.10")), QStringLiteral("192.168.0."));
    EXPECT_EQ(subnetPrefix(QString()), QString());
}

} // namespace
} // namespace vxp::link
