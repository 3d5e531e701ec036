#include "catalog/model_catalog.h"

#include <algorithm>
#include <array>

namespace vxp::catalog {
namespace {

struct ModelEntry {
    ModelCode code;
    const char* name;
    int zones;
};

constexpr std::array<ModelEntry, 14> kModels{{
    {8, "ORX 310 RF", 24},
    {16, "ORX 320", 32},
    {24, "ORX 330", 48},
    {30, "ORX 330 E/EG", 48},
    {32, "ORX 340", 32},
    {37, "ORX 600", 250},
    {46, "ORX 345 EG", 48},
    {48, "ORX 350", 32},
    {49, "ORX 325 E3G", 48},
    {50, "ORX 330 E3G", 48},
    {52, "ORX 330 NET", 48},
    {65, "VX 480 RF", 64},
    {81, "GPRS 700 MX", 48},
    {97, "ORX 315 NET", 48},
}};

constexpr std::array<ModelCode, kModels.size()> kCodes = [] {
    std::array<ModelCode, kModels.size()> codes{};
    for (std::size_t i = 0; i < kModels.size(); ++i) codes[i] = kModels[i].code;
    return codes;
}();

const ModelEntry* find(ModelCode model) {
    auto it = std::find_if(kModels.begin(), kModels.end(), [model](const ModelEntry& e) { return e.code == model; });
    return it == kModels.end() ? nullptr : &*it;
}

template <std::size_t N>
bool member(const ModelCode (&set)[N], ModelCode model) {
    return std::find(std::begin(set), std::end(set), model) != std::end(set);
}

constexpr ModelCode kNetworkCapable[] = {30, 37, 46, 49, 50, 52, 65, 97};
constexpr ModelCode kSerialCapable[] = {52, 65, 81};
constexpr ModelCode kExtendedBus[] = {52, 65};
constexpr ModelCode kNamesExtensionPair[] = {49, 50};
constexpr ModelCode kLongNamesArea[] = {32, 46, 49, 50, 52, 65};

} // namespace

std::span<const ModelCode> knownModels() { return kCodes; }

bool isKnownModel(ModelCode model) { return find(model) != nullptr; }

QString modelName(ModelCode model) {
    if (const ModelEntry* e = find(model)) return QString::fromUtf8(e->name);
    return QStringLiteral("ORX modelo ") + QString::number(model, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

int zoneCount(ModelCode model) {
    const ModelEntry* e = find(model);
    return e ? e->zones : 48;
}

bool isLargePanel(ModelCode model) { return model == 37; }
bool isCommunicator(ModelCode model) { return model == 81; }
bool isMainFamily(ModelCode model) { return !isLargePanel(model) && !isCommunicator(model); }
bool isNetworkCapable(ModelCode model) { return member(kNetworkCapable, model); }
bool isSerialCapable(ModelCode model) { return member(kSerialCapable, model); }
bool isExtendedBus(ModelCode model) { return member(kExtendedBus, model); }
bool hasNamesExtensionPair(ModelCode model) { return member(kNamesExtensionPair, model); }
bool hasLongNamesArea(ModelCode model) { return member(kLongNamesArea, model); }

bool hasExtendedZoneFirmware(ModelCode model, FirmwareByte firmware) { return model == 65 && firmware >= 0x50; }
bool hasGprsAddress1201Firmware(ModelCode model, FirmwareByte firmware) { return model == 65 && firmware >= 0x51; }
bool hasScheduleExtrasFirmware(ModelCode model, FirmwareByte firmware) {
    return isExtendedBus(model) && firmware >= 0x23;
}
bool secondRangeEndsAt383(ModelCode model, FirmwareByte firmware) {
    return model == 52 || hasExtendedZoneFirmware(model, firmware);
}

} // namespace vxp::catalog
