#include "editor/ethernet/ethernet_settings.h"
#include "catalog/model_codes.h"

namespace vxp::editor {

namespace models = catalog::models;
namespace {

constexpr int kEthernetFlags = 1201;

constexpr SettingDescriptor kSettings[]{
    {kAddressByDhcp, kEthernetFlags, ValueEncoding::Bits, 0x01, 0, 1},
    {kDnsByDhcp, kEthernetFlags, ValueEncoding::Bits, 0x02, 0, 1, {ModelSet::only({models::kOrx330Net})}},
    {kEthernetKeepAlive,
     kEthernetFlags,
     ValueEncoding::Bits,
     0x10,
     0,
     1,
     {ModelSet::only({models::kVx480Rf}), catalog::hasGprsAddress1201Firmware}},
    {kEthernetLinkTest, 1192, ValueEncoding::Byte, 0xFF, 1, 20, {ModelSet::mainFamilyExcept()}, "minutos"},
};

} // namespace

std::span<const SettingDescriptor> ethernetSettings() {
    return kSettings;
}

const std::array<int, 5>& ethernetAddresses() {
    static constexpr std::array<int, 5> addresses{1171, 1175, 1179, 1183, 1187};
    return addresses;
}

bool hasSeparateDnsGroup(catalog::ModelCode model) {
    return model == models::kOrx330Net;
}

} // namespace vxp::editor
