/*
 * Holds the table of every "Geral 1" setting, with the models that load and save each one. It also
 * holds the rules the page applies on top of the table: which controls a model shows, and which
 * boxes are locked or load unticked although the model keeps their bit. The auto-activation time
 * and the entry-time fix-up work on raw bytes of the working copy, outside the table. The page
 * binds its controls to geral1Settings() and asks the other functions by caption and model. The
 * entry times appear in several rows, one per group of models, each row at its own address.
 */
#include "editor/geral1/geral1_settings.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

#include "editor/core/general_settings_support.h"

#include <algorithm>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using catalog::ModelCode;

constexpr ModelSet kAll = ModelSet::mainFamilyExcept();
// The options the large panel shares with every main-family model.
constexpr ModelSet kAllAndLarge = kAll.plus({models::kOrx600});
// The extended-bus models together with the large panel.
constexpr ModelSet kExtendedAndLarge = catalog::kExtendedBusModels.plus({models::kOrx600});

// Raw byte addresses outside the table, which the functions below read and write directly.
constexpr int kAutoArmHour = 544;
constexpr int kAutoArmMinute = 545;
constexpr int kClassicEntryTimes[] = {556, 557};
// Partitions A to D. Entry times past these are the large panel's own.
constexpr int kMainFamilyPartitions = 4;
// Classic-bus panels whose firmware is below this get the zero-entry fix in raiseZeroEntryTimes.
constexpr catalog::FirmwareByte kFirstFirmwareWithZeroEntry = catalog::kFirmware1_20;

constexpr std::string_view kBlockPhoneAccess = "Bloqueia acesso via telefone";
constexpr std::string_view kPhoneLineCut = "Corte de linha telefônica";
constexpr std::string_view kPhoneLineCutDetection = "Detecção de corte de linha telefônica";
constexpr std::string_view kWirelessLowBatteryBeep = "Sinalização de bateria baixa SF (bip)";

// The large panel keeps the entry times of its eight partitions together.
constexpr SettingDescriptor largePanelEntryTime(int partition) {
    // One byte per partition: partition 0 (A) sits at 3328 and partition 7 (H) at 3335.
    constexpr int kFirstEntryTime = 3328;
    return {.caption = kEntryTimes[partition],
            .address = kFirstEntryTime + partition,
            .applies = {catalog::kLargePanelModels}};
}

// Each row names a caption, its byte (and bit for the option boxes) and the models that have it. A
// caption may appear in several rows, as the entry times do, with a different address per model
// group. The order of the bit rows is the order in which the page shows the option boxes.
const SettingDescriptor kSettings[] = {
    optionBit("Particionamento", 675, 0, kAllAndLarge),
    optionBit("Ativação por uma tecla", 675, 1, kAllAndLarge),
    optionBit("Bip da sirene no Arme e Desarme", 675, 2, kAllAndLarge),
    optionBit("Ativação com zonas abertas", 675, 3, kAllAndLarge),
    optionBit(kSixDigitPasswords, 675, 4, kAllAndLarge),
    optionBit(kAutoArmPartitionA, 675, 5, catalog::kClassicBusModels),
    optionBit(kAutoArmPartitionB, 675, 6, catalog::kClassicBusModels),
    optionBit("Controle remoto limpa memória", 675, 7, kAllAndLarge),
    optionBit("Pânico Silencioso pela tecla 0", 676, 0, kAllAndLarge),
    optionBit("Pânico audível pela tecla 2", 676, 1, kAllAndLarge),
    optionBit("Pânico médico pela tecla 5", 676, 2, kAllAndLarge),
    optionBit("Pânico de incêndio pela tecla 8", 676, 3, kAllAndLarge),
    optionBit("Pedido de manutenção pela tecla Enter", 676, 4, kAllAndLarge),
    optionBit("Iluminação do display sempre ligada (LCD)", 676, 5, kAllAndLarge),
    optionBit("Indicação de problemas pela sirene", 676, 6, kAllAndLarge),
    optionBit("Bloqueio de Reset", 677, 0, kAllAndLarge),
    optionBit("Bloqueio de Controle Remoto", 677, 1, kAllAndLarge),
    optionBit("Bloqueio do teclado se senha errada", 677, 2, kAllAndLarge),
    optionBit(kBlockPhoneAccess, 677, 3),
    optionBit("Bloqueia reenvio de problemas na ativação", 677, 4, kAllAndLarge),
    optionBit("Bloqueia detecção de bateria baixa SF", 677, 5, kAllAndLarge),
    optionBit("Bloqueia exibição do relógio", 677, 6, kAllAndLarge),
    optionBit("Bloqueia proteção da bateria", 677, 7, kAllAndLarge),
    optionBit("Sensor de corte da sirene", 678, 0, kAllAndLarge),
    optionBit("Sensor de curto-circuito da sirene", 678, 1, kAllAndLarge),
    optionBit(kPhoneLineCutDetection, 678, 2),
    optionBit("Ocultar mensagem editável do teclado", 678, 7,
              ModelSet::only({models::kOrx325E3g, models::kOrx330E3g, models::kVx480Rf, models::kOrx600})),
    optionBit("Desabilitar bip de tempo de entrada/saída", 679, 7,
              ModelSet::only({models::kVx480Rf, models::kOrx600})),
    optionBit("Sobrecarga na saída auxiliar", 680, 0, kAllAndLarge),
    optionBit("Problema em dispositivo do barramento", 680, 1, kAllAndLarge),
    optionBit("Problema de sirene", 680, 2, kAllAndLarge),
    optionBit(kPhoneLineCut, 680, 3),
    optionBit("Sabotagem na fiação de sensores", 680, 4, kAllAndLarge),
    optionBit("Não gerar disparos por falha", 680, 5, kAllAndLarge),
    optionBit(kWirelessLowBatteryBeep, 680, 6, kExtendedAndLarge),
    optionBit("Supervisão Smart", 681, 0, kExtendedAndLarge),
    optionBit("Disparo sirene na supervisão Smart", 681, 1, kExtendedAndLarge),
    {.caption = kInactivityTime,
     .address = 546,
     .maximum = 99,
     .applies = {catalog::kClassicBusModels},
     .unit = "minutos"},
    {.caption = kSirenTime, .address = 555, .maximum = 99, .applies = {kAllAndLarge}, .unit = "minutos"},
    {.caption = kEntryTimes[0], .address = kClassicEntryTimes[0], .applies = {catalog::kClassicBusModels}},
    {.caption = kEntryTimes[1], .address = kClassicEntryTimes[1], .applies = {catalog::kClassicBusModels}},
    {.caption = kEntryTimes[0], .address = 8552, .applies = {catalog::kExtendedBusModels}},
    {.caption = kEntryTimes[1], .address = 8553, .applies = {catalog::kExtendedBusModels}},
    {.caption = kEntryTimes[2], .address = 8554, .applies = {ModelSet::only({models::kVx480Rf})}},
    {.caption = kEntryTimes[3], .address = 8555, .applies = {ModelSet::only({models::kVx480Rf})}},
    largePanelEntryTime(0),
    largePanelEntryTime(1),
    largePanelEntryTime(2),
    largePanelEntryTime(3),
    largePanelEntryTime(4),
    largePanelEntryTime(5),
    largePanelEntryTime(6),
    largePanelEntryTime(7),
    {.caption = kExitTime, .address = 558, .applies = {kAllAndLarge}, .unit = "segundos"},
};

// Boxes that some models show unticked, or locked, although they keep the bit.
struct BoxRestriction {
    std::string_view caption;
    // Models on which the box loads unticked, whatever the copy holds.
    ModelSet loadsCleared;
    // Models on which the box is shown but cannot be changed.
    ModelSet locked;
};

// For example, kPhoneLineCut loads cleared on both kOrx330Net and kOrx315Net but is locked only on
// kOrx315Net. On kOrx330Net it therefore starts unticked yet can be ticked again.
const BoxRestriction kRestrictions[] = {
    {kBlockPhoneAccess, ModelSet::only({models::kOrx330Net, models::kOrx315Net}),
     ModelSet::only({models::kOrx330Net, models::kOrx315Net})},
    {kPhoneLineCut, ModelSet::only({models::kOrx330Net, models::kOrx315Net}),
     ModelSet::only({models::kOrx315Net})},
    {kPhoneLineCutDetection, ModelSet::only({models::kOrx315Net}),
     ModelSet::only({models::kOrx330Net, models::kOrx315Net})},
    // Model 52 keeps the bit but has no such signal: it is always saved cleared.
    {kWirelessLowBatteryBeep, ModelSet::only({models::kOrx330Net}), ModelSet::only({models::kOrx330Net})},
};

// A linear search by caption. It returns nullptr for a box without a restriction.
const BoxRestriction* restrictionOf(std::string_view caption) {
    const auto* found = std::find_if(std::begin(kRestrictions), std::end(kRestrictions),
                                     [caption](const BoxRestriction& r) { return r.caption == caption; });
    return found == std::end(kRestrictions) ? nullptr : found;
}

// True only for hours 0–23 and minutes 0–59.
bool isTimeOfDay(int hour, int minute) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
}

} // namespace

std::span<const SettingDescriptor> geral1Settings() {
    return kSettings;
}

// Returns the bit-encoded rows in table order, leaving out partitions A and B, which the
// auto-activation group shows instead.
std::vector<std::string_view> geral1OptionBoxes() {
    std::vector<std::string_view> boxes;
    for (const SettingDescriptor& setting : kSettings) {
        const bool autoArm = setting.caption == kAutoArmPartitionA || setting.caption == kAutoArmPartitionB;
        if (setting.encoding == ValueEncoding::Bits && !autoArm) boxes.push_back(setting.caption);
    }
    return boxes;
}

bool showsAutoArming(ModelCode model) {
    return catalog::kClassicBusModels.contains(model);
}

// This looks the caption up with firmware 0. A main-family model also shows controls that have no
// row for it, except the entry times E to H, which are searched from index kMainFamilyPartitions
// on. For example, "C" on a classic-bus model has no row and is not among E–H, so it is shown. Any
// other model shows only captions that have a row for it.
bool geral1Shows(std::string_view caption, ModelCode model) {
    if (findSetting(kSettings, caption, model, 0) != nullptr) return true;
    const auto* largeOnly =
        std::find(std::begin(kEntryTimes) + kMainFamilyPartitions, std::end(kEntryTimes), caption);
    return catalog::isMainFamily(model) && largeOnly == std::end(kEntryTimes);
}

// A box is enabled only when the model has its setting and is not in the restriction's locked set.
bool geral1BoxEnabled(std::string_view caption, ModelCode model) {
    if (findSetting(kSettings, caption, model, 0) == nullptr) return false;
    const BoxRestriction* restriction = restrictionOf(caption);
    return restriction == nullptr || !restriction->locked.contains(model);
}

// False for any caption without a restriction row.
bool geral1BoxLoadsCleared(std::string_view caption, ModelCode model) {
    const BoxRestriction* restriction = restrictionOf(caption);
    return restriction != nullptr && restriction->loadsCleared.contains(model);
}

// Both bytes are checked together. Hour 25 with minute 10 fails, so both bytes become 0 in the
// copy and 00:00 is returned, and the page and the copy agree.
QTime loadAutoArmTime(WorkingCopy& copy) {
    const int hour = copy.byte(kAutoArmHour);
    const int minute = copy.byte(kAutoArmMinute);
    if (isTimeOfDay(hour, minute)) return QTime(hour, minute);
    copy.setByte(kAutoArmHour, 0);
    copy.setByte(kAutoArmMinute, 0);
    return QTime(0, 0);
}

// Writes the hour and minute back to the same two bytes that loadAutoArmTime reads.
void saveAutoArmTime(WorkingCopy& copy, QTime time) {
    copy.setByte(kAutoArmHour, static_cast<std::uint8_t>(time.hour()));
    copy.setByte(kAutoArmMinute, static_cast<std::uint8_t>(time.minute()));
}

// Reports a difference when either byte differs from the reference.
bool autoArmTimeDiffers(const WorkingCopy& copy, const WorkingCopy& reference) {
    return copy.byte(kAutoArmHour) != reference.byte(kAutoArmHour) ||
           copy.byte(kAutoArmMinute) != reference.byte(kAutoArmMinute);
}

// Acts only on classic-bus models below kFirstFirmwareWithZeroEntry. Each of the two entry-time
// bytes that holds 0 becomes 1 and any other value stays, so 0 and 30 become 1 and 30.
void raiseZeroEntryTimes(WorkingCopy& copy) {
    if (!catalog::kClassicBusModels.contains(copy.model()) || copy.firmware() >= kFirstFirmwareWithZeroEntry)
        return;
    for (int address : kClassicEntryTimes)
        if (copy.byte(address) == 0) copy.setByte(address, 1);
}

} // namespace vxp::editor
