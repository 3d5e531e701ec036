/*
 * Answers every question about a panel model from one table of codes, names and zone counts, which
 * find() searches from the start. The family tests read the model sets of model_sets.h or compare
 * against named codes. The firmware tests pair a model test with a threshold byte compared as a
 * plain number. Codes missing from the table still get a name and a zone count, so callers need
 * not check isKnownModel first.
 */
#include "catalog/model_catalog.h"

#include "catalog/model_sets.h"

#include <algorithm>
#include <array>

namespace vxp::catalog {
namespace {

struct ModelEntry {
    ModelCode code;
    const char* name;
    int zones;
};

// Kept in ascending code order, which knownModels() passes on through kCodes, so a new model must
// go in its place in the order and the array size must grow with it.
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

// Built at compile time, so knownModels() can return a span over static storage that lives as long
// as the program.
constexpr std::array<ModelCode, kModels.size()> kCodes = [] {
    std::array<ModelCode, kModels.size()> codes{};
    for (std::size_t i = 0; i < kModels.size(); ++i)
        codes[i] = kModels[i].code;
    return codes;
}();

const ModelEntry* find(ModelCode model) {
    auto it = std::find_if(kModels.begin(), kModels.end(),
                           [model](const ModelEntry& e) { return e.code == model; });
    return it == kModels.end() ? nullptr : &*it;
}

} // namespace

std::span<const ModelCode> knownModels() {
    return kCodes;
}

bool isKnownModel(ModelCode model) {
    return find(model) != nullptr;
}

QString modelName(ModelCode model) {
    if (const ModelEntry* e = find(model)) return QString::fromUtf8(e->name);
    // An unknown code 9 reads "ORX modelo 09"; code 200 reads "ORX modelo C8".
    return QStringLiteral("ORX modelo ") +
           QString::number(model, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

int zoneCount(ModelCode model) {
    const ModelEntry* e = find(model);
    return e ? e->zones : 48;
}

bool isLargePanel(ModelCode model) {
    return model == models::kOrx600;
}
bool isCommunicator(ModelCode model) {
    return model == models::kGprs700Mx;
}
bool isMainFamily(ModelCode model) {
    return !isLargePanel(model) && !isCommunicator(model);
}
bool isNetworkCapable(ModelCode model) {
    return kNetworkCapableModels.contains(model);
}
bool isSerialCapable(ModelCode model) {
    return kSerialCapableModels.contains(model);
}
bool isExtendedBus(ModelCode model) {
    return kExtendedBusModels.contains(model);
}
bool hasNamesExtensionPair(ModelCode model) {
    return kNamesExtensionPairModels.contains(model);
}
bool hasLongNamesArea(ModelCode model) {
    return kLongNamesAreaModels.contains(model);
}

// Firmware bytes compare as numbers, so 0x51 (5.10) passes the 0x50 threshold and 0x4F does not.
bool hasExtendedZoneFirmware(ModelCode model, FirmwareByte firmware) {
    return model == models::kVx480Rf && firmware >= kFirmware5_00;
}
bool hasGprsAddress1201Firmware(ModelCode model, FirmwareByte firmware) {
    return model == models::kVx480Rf && firmware >= kFirmware5_10;
}
bool hasScheduleExtrasFirmware(ModelCode model, FirmwareByte firmware) {
    return isExtendedBus(model) && firmware >= kFirmware2_30;
}
bool secondRangeEndsAt383(ModelCode model, FirmwareByte firmware) {
    // Model 52 passes at any firmware; model 65 passes only once hasExtendedZoneFirmware holds, so
    // 65 at 0x46 gives false.
    return model == models::kOrx330Net || hasExtendedZoneFirmware(model, firmware);
}

} // namespace vxp::catalog
