/*
 * Holds the "Geral 3" setting table, the model sets it uses and the caption lists the page builds
 * boxes from. It also has helpers that decide which captions a model shows and what the keyswitch
 * zone combo lists. Most entries are single option bits; the keyswitch zone is a number whose byte
 * and highest zone vary by model group, and radio modulation is a number from 1 to 3. geral3Shows
 * and keyswitchZoneChoices look settings up with firmware 0.
 */
#include "editor/geral3/geral3_settings.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

#include "catalog/language.h"
#include "editor/core/general_settings_support.h"

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using catalog::ModelCode;

constexpr ModelSet kModel65 = ModelSet::only({models::kVx480Rf});
constexpr ModelSet kModel65AndLarge = ModelSet::only({models::kVx480Rf, models::kOrx600});
constexpr ModelSet kKeyswitch = ModelSet::only({models::kOrx325E3g, models::kOrx330E3g, models::kOrx330Net,
                                                models::kVx480Rf, models::kOrx315Net, models::kOrx600});
constexpr ModelSet kKeyswitchCD =
    ModelSet::only({models::kOrx325E3g, models::kOrx330E3g, models::kVx480Rf, models::kOrx600});
// Models 49 and 50 keep the keyswitch partitions C and D without showing them.
constexpr ModelSet kKeyswitchCDUnshown = ModelSet::only({models::kOrx325E3g, models::kOrx330E3g});
constexpr ModelSet kKeyswitchArming = ModelSet::only(
    {models::kOrx325E3g, models::kOrx330E3g, models::kOrx330Net, models::kVx480Rf, models::kOrx600});
constexpr ModelSet kArmingBeeps = ModelSet::only({models::kOrx340, models::kOrx345Eg, models::kOrx325E3g,
                                                  models::kOrx330E3g, models::kVx480Rf, models::kOrx600});

// Captions double as setting keys: kSettings refers to these by index, so reordering this array
// changes which bit each box edits.
constexpr std::string_view kGeneralBoxes[] = {
    "Bip na Atv/Dtv por TRQ",
    "Bloqueio envio da partição 0",
    "Bip na Atv/Dtv por KPV",
    "Bloqueio de cadastro fácil disp. SF",
    "Abrir as zonas no problema do ZNX",
    kManualBusScan,
};

// Eight boxes, laid out two per row by the page, each one bit of byte 682 in order.
constexpr std::string_view kBusDeviceBoxes[] = {
    "KPV 80 LCD 1",   "KPV 80 LCD 2",   "KPV 80 LCD 3",   "KPV 80 LCD 4",
    "QRV 80 Smart 1", "QRV 80 Smart 2", "QRV 80 Smart 3", "QRV 80 Smart 4",
};

// maximum is the last zone number, so keyswitchZoneChoices lists zones 1 to lastZone after the
// disabled entry.
constexpr SettingDescriptor keyswitchZone(int address, int lastZone, ModelSet models) {
    return {.caption = kKeyswitchZone, .address = address, .maximum = lastZone, .applies = {models}};
}

// The keyswitch zone entries share one caption and differ in model set, so which entry applies
// depends on the model. Byte 681 is shared: bits 2 and 3 belong to the kArmingBeeps boxes, bits 4
// to 7 to keyswitch partitions 0 to 3.
const SettingDescriptor kSettings[] = {
    // The keyswitch zone lives in a different byte on each generation.
    keyswitchZone(1400, 48, ModelSet::only({models::kOrx325E3g, models::kOrx330E3g})),
    keyswitchZone(8698, 48, ModelSet::only({models::kOrx330Net})),
    keyswitchZone(8698, 64, kModel65),
    keyswitchZone(216, 24, ModelSet::only({models::kOrx315Net})),
    keyswitchZone(3008, 250, catalog::kLargePanelModels),
    optionBit(kKeyswitchPartitions[0], 681, 4, kKeyswitch),
    optionBit(kKeyswitchPartitions[1], 681, 5, kKeyswitch),
    optionBit(kKeyswitchPartitions[2], 681, 6, kKeyswitchCD),
    optionBit(kKeyswitchPartitions[3], 681, 7, kKeyswitchCD),
    optionBit(kKeyswitchPartitions[4], 684, 0, catalog::kLargePanelModels),
    optionBit(kKeyswitchPartitions[5], 684, 1, catalog::kLargePanelModels),
    optionBit(kKeyswitchPartitions[6], 684, 2, catalog::kLargePanelModels),
    optionBit(kKeyswitchPartitions[7], 684, 3, catalog::kLargePanelModels),
    optionBit(kKeyswitchArms, 683, 1, kKeyswitchArming),
    optionBit(kKeyswitchDisarms, 683, 2, kKeyswitchArming),
    optionBit(kGeneralBoxes[0], 681, 2, kArmingBeeps),
    optionBit(kGeneralBoxes[1], 680, 7, kModel65AndLarge),
    optionBit(kGeneralBoxes[2], 681, 3, kArmingBeeps),
    optionBit(kGeneralBoxes[3], 683, 0, kModel65),
    optionBit(kGeneralBoxes[4], 683, 3, kModel65AndLarge),
    optionBit(kGeneralBoxes[5], 683, 4, kModel65),
    optionBit(kLineProfile1, 678, 4, kModel65),
    optionBit(kBusDeviceBoxes[0], 682, 0, kModel65),
    optionBit(kBusDeviceBoxes[1], 682, 1, kModel65),
    optionBit(kBusDeviceBoxes[2], 682, 2, kModel65),
    optionBit(kBusDeviceBoxes[3], 682, 3, kModel65),
    optionBit(kBusDeviceBoxes[4], 682, 4, kModel65),
    optionBit(kBusDeviceBoxes[5], 682, 5, kModel65),
    optionBit(kBusDeviceBoxes[6], 682, 6, kModel65),
    optionBit(kBusDeviceBoxes[7], 682, 7, kModel65),
    {.caption = kRadioModulation,
     .address = 8948,
     .minimum = 1,
     .maximum = 3,
     .applies = {catalog::kLargePanelModels}},
};

bool isKeyswitchPartitionCD(std::string_view caption) {
    return caption == kKeyswitchPartitions[2] || caption == kKeyswitchPartitions[3];
}

} // namespace

std::span<const SettingDescriptor> geral3Settings() {
    return kSettings;
}

std::span<const std::string_view> geral3GeneralBoxes() {
    return kGeneralBoxes;
}

std::span<const std::string_view> geral3BusDeviceBoxes() {
    return kBusDeviceBoxes;
}

// A caption is shown only if the model has a setting for it, and the partitions at indices 2 and 3
// are also hidden on kKeyswitchCDUnshown models.
bool geral3Shows(std::string_view caption, ModelCode model) {
    if (findSetting(kSettings, caption, model, 0) == nullptr) return false;
    return !isKeyswitchPartitionCD(caption) || !kKeyswitchCDUnshown.contains(model);
}

QStringList radioModulationTexts() {
    using catalog::lookup;
    return {lookup("Modulação OOK"), lookup("Modulação FSK"), lookup("Modulação FSK Turbo")};
}

// Entry 0 is the disabled entry and entry n is zone n, padded to at least two digits: lastZone 24
// gives 25 entries ending "Zona 24", and zone 250 reads "Zona 250". A model without the setting
// gets only the disabled entry.
QStringList keyswitchZoneChoices(ModelCode model) {
    QStringList choices{catalog::lookup("Desabilitado")};
    const SettingDescriptor* zone = findSetting(kSettings, kKeyswitchZone, model, 0);
    const QString prefix = catalog::lookup("Zona") + QLatin1Char(' ');
    for (int n = 1; zone != nullptr && n <= zone->maximum; ++n)
        choices << prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return choices;
}

} // namespace vxp::editor
