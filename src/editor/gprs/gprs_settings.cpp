/*
 * Holds the GPRS page's descriptor tables, byte positions and the rules for a model without the
 * SMS section. The two chip use flags and four general SMS flags share the byte at
 * kChipAndSmsFlags, each with its own mask value. The four SMS event flags share kSmsEventFlags.
 * smsSectionActive decides whether the section applies. clearReconnectionDelayWithoutSms serves
 * loading and clearSmsSection serves saving, and both zero the reconnection byte.
 */
#include "editor/gprs/gprs_settings.h"
#include "catalog/model_codes.h"

#include "editor/communicator/sms_phones.h"

namespace vxp::editor {

namespace models = catalog::models;
namespace {

constexpr int kChipAndSmsFlags = 1492;
constexpr int kSmsEventFlags = 1493;
// Named because both kSettings and the two clearing functions use it.
constexpr int kReconnectionAddress = 1484;

// clang-format off
constexpr SettingDescriptor kSettings[]{
    {kUseChip1, kChipAndSmsFlags, ValueEncoding::Bits, 0x01, 0, 1, kNetworkPageModels},
    {kUseChip2, kChipAndSmsFlags, ValueEncoding::Bits, 0x02, 0, 1, kNetworkPageModels},
    {kGprsKeepAlive, 1201, ValueEncoding::Bits, 0x20, 0, 1,
     {ModelSet::only({models::kVx480Rf}), catalog::hasGprsAddress1201Firmware}},
    {kGprsLinkTest, 1395, ValueEncoding::Byte, 0xFF, 1, 20, kNetworkPageModels, "minutos"},
    {kReconnectionDelay, kReconnectionAddress, ValueEncoding::Byte, 0xFF, 0, 20, kNetworkPageModels,
     "minutos para reconectar"},
};

// The page hides any entry whose applies test fails for the model, and clearSmsSection skips it.
constexpr SettingDescriptor kSmsSettings[]{
    {kSendSms, kChipAndSmsFlags, ValueEncoding::Bits, 0x04, 0, 1, kNetworkPageModels},
    {kReceiveSms, kChipAndSmsFlags, ValueEncoding::Bits, 0x08, 0, 1, kNetworkPageModels},
    {kSmsOnly, kChipAndSmsFlags, ValueEncoding::Bits, 0x40, 0, 1,
     {ModelSet::only({models::kOrx345Eg, models::kOrx330E3g, models::kOrx330Net})}},
    {kCalls, kChipAndSmsFlags, ValueEncoding::Bits, 0x80, 0, 1, {ModelSet::only({models::kOrx330Net})}},
    {kSmsArming, kSmsEventFlags, ValueEncoding::Bits, 0x01, 0, 1, kNetworkPageModels},
    {kSmsDisarming, kSmsEventFlags, ValueEncoding::Bits, 0x02, 0, 1, kNetworkPageModels},
    {kSmsAlarm, kSmsEventFlags, ValueEncoding::Bits, 0x04, 0, 1, kNetworkPageModels},
    {kSmsDuress, kSmsEventFlags, ValueEncoding::Bits, 0x08, 0, 1, kNetworkPageModels},
};
// clang-format on

} // namespace

std::span<const SettingDescriptor> gprsSettings() {
    return kSettings;
}

std::span<const SettingDescriptor> smsSettings() {
    return kSmsSettings;
}

const std::array<GprsChip, 2>& gprsChips() {
    // Static storage lets callers keep the returned reference for the program's whole run.
    static constexpr std::array<GprsChip, 2> chips{{
        {kUseChip1, {1222, 16}, {1238, 16}, {1254, 34}, 1288},
        {kUseChip2, {1318, 16}, {1334, 16}, {1350, 34}, 1384},
    }};
    return chips;
}

const std::array<int, 2>& gprsDnsServers() {
    static constexpr std::array<int, 2> servers{1476, 1480};
    return servers;
}

bool smsSectionActive(catalog::ModelCode model, catalog::FirmwareByte firmware) {
    // Only kVx480Rf at or after kFirmware5_00 is inactive; every other model is active at any
    // firmware.
    return model != models::kVx480Rf || firmware < catalog::kFirmware5_00;
}

void clearReconnectionDelayWithoutSms(WorkingCopy& copy) {
    if (!smsSectionActive(copy.model(), copy.firmware())) copy.setByte(kReconnectionAddress, 0);
}

void clearSmsSection(WorkingCopy& copy) {
    // Only settings that apply to this model and firmware are written, so kSmsOnly and kCalls are
    // left alone on models outside their sets.
    for (const SettingDescriptor& setting : kSmsSettings)
        if (setting.applies.appliesTo(copy.model(), copy.firmware())) writeSetting(setting, copy, 0);
    writeSmsPhones(copy, {});
    copy.setByte(kReconnectionAddress, 0);
}

} // namespace vxp::editor
