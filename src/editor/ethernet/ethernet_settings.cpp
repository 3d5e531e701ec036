/*
 * Describes the Ethernet page's settings as data and answers, per model, whether the page shows a
 * separate DNS group, marks its DNS source and shows the Wi-Fi fields. The three flag settings
 * share the value at 1201 and differ only in their bit masks.
 */
#include "editor/ethernet/ethernet_settings.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

namespace vxp::editor {

namespace models = catalog::models;
namespace {

constexpr int kEthernetFlags = 1201;

// Model 52 and the large panel take their DNS servers from a source of their own.
constexpr ModelSet kSeparateDnsModels = ModelSet::only({models::kOrx330Net, models::kOrx600});

// clang-format off
constexpr SettingDescriptor kSettings[]{
    {kAddressByDhcp, kEthernetFlags, ValueEncoding::Bits, 0x01, 0, 1, kNetworkPageModels},
    {kDnsByDhcp, kEthernetFlags, ValueEncoding::Bits, 0x02, 0, 1, {kSeparateDnsModels}},
    {kEthernetKeepAlive, kEthernetFlags, ValueEncoding::Bits, 0x10, 0, 1,
     {ModelSet::only({models::kVx480Rf}), catalog::hasGprsAddress1201Firmware}},
    {kEthernetLinkTest, 1192, ValueEncoding::Byte, 0xFF, 1, 20, kNetworkPageModels, "minutos"},
};
// clang-format on

} // namespace

std::span<const SettingDescriptor> ethernetSettings() {
    return kSettings;
}

const std::array<int, 5>& ethernetAddresses() {
    // Five slots four bytes apart: the local address starts at 1171 and DNS server 2 at 1187,
    // which is index 4; index 3 (1183) is kFirstEthernetDnsServer.
    static constexpr std::array<int, 5> addresses{1171, 1175, 1179, 1183, 1187};
    return addresses;
}

bool hasSeparateDnsGroup(catalog::ModelCode model) {
    return kSeparateDnsModels.contains(model);
}

bool marksDnsSource(catalog::ModelCode model) {
    // True for every model except kOrx330Net, including models that show no separate DNS group.
    return model != models::kOrx330Net;
}

bool hasWifi(catalog::ModelCode model) {
    return catalog::kLargePanelModels.contains(model);
}

} // namespace vxp::editor
