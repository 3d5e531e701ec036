#pragma once
// The "Ethernet" page as data: where the panel takes its address and DNS
// servers from, its five addresses, the link test, the link monitoring and
// the large panel's Wi-Fi network.
#include "editor/core/network_fields.h"
#include "editor/core/setting_descriptor.h"

#include <array>
#include <span>
#include <string_view>

namespace vxp::editor {

inline constexpr std::string_view kAddressByDhcp = "Obter endereço IP automaticamente (DHCP)";
inline constexpr std::string_view kDnsByDhcp = "Obter servidores DNS automaticamente (DHCP)";
inline constexpr std::string_view kEthernetKeepAlive = "Monitoramento do link (Keep Alive)";
inline constexpr std::string_view kEthernetLinkTest = "Transmitir sinal de LINK ETH a cada";

std::span<const SettingDescriptor> ethernetSettings();

// Where the four bytes of the local address, mask, gateway and the two DNS
// servers lie.
const std::array<int, 5>& ethernetAddresses();
inline constexpr std::size_t kFirstEthernetDnsServer = 3;

// Model 52 and the large panel show the DNS servers in a group of their own,
// with their own source pair.
bool hasSeparateDnsGroup(catalog::ModelCode model);
// Model 52's DNS source pair carries no change mark.
bool marksDnsSource(catalog::ModelCode model);

// The large panel's Wi-Fi network name and password: texts of 32 bytes. The
// password is a secret, never shown in clear.
inline constexpr TextField kWifiNetworkName{1805, 32};
inline constexpr TextField kWifiPassword{1856, 32};
bool hasWifi(catalog::ModelCode model);

} // namespace vxp::editor
