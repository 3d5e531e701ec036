/*
 * Holds the communication page's data rules. A descriptor table lists the plain settings, selected
 * by model and firmware. Helpers map phone slots, monitoring accounts and the periodic test time
 * onto byte addresses of the working copy. Per-model lists give the reporting-mode and protocol
 * radio choices. The descriptor table is searched in order, so a row fixing a model's value must
 * precede the general row with the same caption. The same* helpers compare raw bytes of copy and
 * reference, not decoded text.
 */
#include "editor/communication/communication_settings.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"
#include "editor/communicator/sms_phones.h"

#include <algorithm>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// Address of slot 1; phoneSlotAddress counts every other slot from here.
constexpr int kFirstPhoneSlot = 585;

// True only for kVx480Rf at kFirmware5_00 or later; several rules below single out this case.
bool isModel65FromFirmware5(ModelCode model, FirmwareByte firmware) {
    return model == models::kVx480Rf && firmware >= catalog::kFirmware5_00;
}

// Model 97 and model 65 from firmware 5.00 neither call back nor override an
// answering machine.
bool hasFixedRemoteAccess(ModelCode model, FirmwareByte firmware) {
    // Used as a predicate beside a ModelSet naming kVx480Rf and kOrx315Net. kVx480Rf therefore
    // matches only from firmware 5.00, while kOrx315Net matches at any firmware.
    return model == models::kOrx315Net || isModel65FromFirmware5(model, firmware);
}

bool hasWideDtmfRange(ModelCode model, FirmwareByte firmware) {
    // Any model with firmware above kFirmware4_60 qualifies, plus kOrx330Net and kVx480Rf at any
    // firmware.
    return model == models::kOrx330Net || model == models::kVx480Rf || firmware > catalog::kFirmware4_60;
}

bool hasEditableSmartphone(ModelCode model, FirmwareByte firmware) {
    // kOrx330E needs at least kFirmware4_60. kVx480Rf qualifies only below kFirmware5_00, where
    // isSmartphoneAlwaysOn takes over. kOrx345Eg, kOrx315Net and the large-panel models qualify at
    // any firmware.
    return (model == models::kOrx330E && firmware >= catalog::kFirmware4_60) || model == models::kOrx345Eg ||
           model == models::kOrx315Net || (model == models::kVx480Rf && firmware < catalog::kFirmware5_00) ||
           catalog::kLargePanelModels.contains(model);
}

// The settings the large panel shares with every main-family model.
constexpr ModelSet kAllAndLarge = ModelSet::mainFamilyExcept().plus({models::kOrx600});

constexpr std::uint8_t bitMask(int bit) {
    // Example: bit 4 gives 0x10, the smartphone flag's mask.
    return static_cast<std::uint8_t>(1u << bit);
}

// One bit of the remote access and reporting options byte; a maximum of 0
// fixes it cleared.
constexpr SettingDescriptor accessFlag(std::string_view caption, int bit, int maximum = 1,
                                       Applicability applies = {ModelSet::mainFamilyExcept()}) {
    // Every flag built here shares this one byte and differs only by mask.
    constexpr int kAccessOptions = 679;
    return {.caption = caption,
            .address = kAccessOptions,
            .encoding = ValueEncoding::Bits,
            .mask = bitMask(bit),
            .maximum = maximum,
            .applies = applies};
}

// First applicable row wins: the rows fixing a model's value come first.
const SettingDescriptor kCommunicationSettings[] = {
    {.caption = kRingCount, .address = 559, .maximum = 0, .applies = {ModelSet::only({models::kOrx315Net})}},
    {.caption = kRingCount,
     .address = 559,
     .maximum = 20,
     .applies = {ModelSet::mainFamilyExcept({models::kOrx330Net})}},
    accessFlag(kCallBack, 0, 0,
               {ModelSet::only({models::kVx480Rf, models::kOrx315Net}), hasFixedRemoteAccess}),
    accessFlag(kCallBack, 0, 1, {ModelSet::mainFamilyExcept({models::kOrx330Net})}),
    accessFlag(kAnsweringMachineOverride, 1, 0,
               {ModelSet::only({models::kVx480Rf, models::kOrx315Net}), hasFixedRemoteAccess}),
    accessFlag(kAnsweringMachineOverride, 1, 1, {ModelSet::mainFamilyExcept({models::kOrx330Net})}),
    accessFlag(kRealTimeReporting, 2, 1, {kAllAndLarge}),
    accessFlag(kReportBatteryVoltage, 3, 1, {kAllAndLarge}),
    accessFlag(kNoReportOfFailedReport, 4, 1, {kAllAndLarge}),
    accessFlag(kNoReportOfWrongPassword, 5, 1, {kAllAndLarge}),
    accessFlag(kPhoneLineTest, 6, 1,
               {ModelSet::only({models::kOrx330E, models::kOrx345Eg, models::kOrx330E3g, models::kOrx330Net,
                                models::kVx480Rf})}),
    {.caption = kTestInterval, .address = 560, .applies = {kAllAndLarge}, .unit = "horas"},
    {.caption = kDtmfAmplitude,
     .address = 547,
     .minimum = 1,
     .maximum = 1,
     .applies = {ModelSet::only({models::kOrx315Net})}},
    {.caption = kDtmfAmplitude,
     .address = 547,
     .maximum = 5,
     .applies = {ModelSet::mainFamilyExcept(), hasWideDtmfRange}},
    {.caption = kDtmfAmplitude, .address = 547, .maximum = 2},
    {.caption = kDialAttempts,
     .address = 584,
     .minimum = 1,
     .maximum = 1,
     .applies = {ModelSet::only({models::kOrx315Net})}},
    {.caption = kDialAttempts, .address = 584, .minimum = 1, .maximum = 9},
    {.caption = kAcFailureReportTime, .address = 520, .minimum = 1, .maximum = 99, .applies = {kAllAndLarge}},
    {.caption = kSmartphone,
     .address = 1492,
     .encoding = ValueEncoding::Bits,
     .mask = bitMask(4),
     .maximum = 1,
     .applies = {ModelSet::mainFamilyExcept({models::kOrx330Net}).plus({models::kOrx600}),
                 hasEditableSmartphone}},
};

// Only kVx480Rf has accounts 2 and 3; other main-family models get accounts 0 and 1. Each account
// spans its address and the next byte.
const MonitoringAccount kAccounts[] = {
    {"Conta 0", 512, ModelSet::mainFamilyExcept()},
    {"Conta 1", 514, ModelSet::mainFamilyExcept()},
    {"Conta 2", 516, ModelSet::only({models::kVx480Rf})},
    {"Conta 3", 518, ModelSet::only({models::kVx480Rf})},
};

// The large panel's eight accounts, two bytes each from 3337.
const MonitoringAccount kLargePanelAccounts[] = {
    {"Conta 0", 3337, catalog::kLargePanelModels},
    {"Conta 1", 3339, catalog::kLargePanelModels},
    {"Conta 2", 3341, catalog::kLargePanelModels},
    {"Conta 3", 3343, catalog::kLargePanelModels},
    {catalog::programText("Conta 4"), 3345, catalog::kLargePanelModels},
    {catalog::programText("Conta 5"), 3347, catalog::kLargePanelModels},
    {catalog::programText("Conta 6"), 3349, catalog::kLargePanelModels},
    {catalog::programText("Conta 7"), 3351, catalog::kLargePanelModels},
};

// Sets the state of every choice whose value is listed. Listed values with no matching choice are
// ignored, and unlisted choices keep their state.
void setState(std::vector<RadioChoice>& choices, std::initializer_list<int> values, ChoiceState state) {
    for (RadioChoice& choice : choices)
        if (std::ranges::find(values, choice.value) != values.end()) choice.state = state;
}

} // namespace

int phoneSlotAddress(int slot) {
    // Slot 1 maps to 585 itself; each later slot adds kPhoneSlotBytes, so slot 3 starts at 585 + 2
    // × kPhoneSlotBytes.
    return kFirstPhoneSlot + kPhoneSlotBytes * (slot - 1);
}

QString readPhone(const WorkingCopy& copy, int slot) {
    return readPhoneSlot(copy, phoneSlotAddress(slot));
}

void writePhone(WorkingCopy& copy, int slot, const QString& number) {
    writePhoneSlot(copy, phoneSlotAddress(slot), number);
}

bool isPhoneText(const QString& number) {
    // Accepts text only when phoneCharactersOnly returns it unchanged. Text holding any character
    // it would drop is rejected whole rather than stripped.
    return phoneCharactersOnly(number) == number;
}

// Rows are 1-based slots; anything outside 1..8, including slot 9, yields an empty string.
QString phoneFunction(int row) {
    switch (row) {
    case 1:
        return catalog::lookup("Monitoramento #1");
    case 2:
        return catalog::lookup("Monitoramento #2");
    case 3:
        return catalog::lookup("Computador");
    case 4:
        return catalog::lookup("Pessoal #1");
    case 5:
        return catalog::lookup("Pessoal #2");
    case 6:
        return catalog::lookup("Pessoal #3");
    case 7:
        return catalog::lookup("Pessoal #4");
    case 8:
        return catalog::lookup("Pessoal #5");
    default:
        return {};
    }
}

bool isPhoneRowEditable(ModelCode model, int row) {
    constexpr int kComputerRow = 3;
    // Row is the 1-based slot. kOrx315Net locks every row, kOrx330Net locks only slot 3, and other
    // models lock none.
    return model != models::kOrx315Net && !(model == models::kOrx330Net && row == kComputerRow);
}

std::span<const MonitoringAccount> monitoringAccounts() {
    return kAccounts;
}

std::span<const MonitoringAccount> largePanelAccounts() {
    return kLargePanelAccounts;
}

QString readAccount(const WorkingCopy& copy, int address) {
    // Each byte passes through digitFromPanel and is printed as two uppercase hexadecimal digits,
    // the byte at address first. Example: decoded values 0x12 and 0x3A read as "123A".
    const auto hex = [&](int a) {
        return QStringLiteral("%1")
            .arg(catalog::digitFromPanel(copy.byte(a)), 2, 16, QLatin1Char('0'))
            .toUpper();
    };
    return hex(address) + hex(address + 1);
}

void writeAccount(WorkingCopy& copy, int address, const QString& text) {
    // Example: " 12 " trims to "12", is cut to four characters and padded to "0012", giving pairs
    // "00" and "12". Longer text keeps only its first four characters.
    const QString digits = text.trimmed().left(kAccountCharacters).rightJustified(kAccountCharacters, u'0');
    for (int i = 0; i < 2; ++i) {
        // A pair hexTextToInt rejects is stored as 0; every value passes through digitToPanel
        // before it is written.
        const auto value = static_cast<std::uint8_t>(catalog::hexTextToInt(digits.mid(2 * i, 2)).value_or(0));
        copy.setByte(address + i, catalog::digitToPanel(value));
    }
}

bool sameAccount(const WorkingCopy& copy, const WorkingCopy& reference, int address) {
    return copy.byte(address) == reference.byte(address) &&
           copy.byte(address + 1) == reference.byte(address + 1);
}

std::optional<QTime> readTestTime(const WorkingCopy& copy) {
    const int hour = copy.byte(kTestHourAddress);
    const int minute = copy.byte(kTestMinuteAddress);
    // A stored hour of 255, or any out-of-range pair, fails QTime::isValid and reads as no time.
    if (!QTime::isValid(hour, minute, 0)) return std::nullopt;
    return QTime(hour, minute);
}

void writeTestTime(WorkingCopy& copy, std::optional<QTime> time) {
    constexpr std::uint8_t kNoTime = 255;
    // An absent time and an invalid one both write 255 to hour and minute, which readTestTime
    // reads back as none.
    const bool valid = time && time->isValid();
    copy.setByte(kTestHourAddress, valid ? static_cast<std::uint8_t>(time->hour()) : kNoTime);
    copy.setByte(kTestMinuteAddress, valid ? static_cast<std::uint8_t>(time->minute()) : kNoTime);
}

bool sameTestTime(const WorkingCopy& copy, const WorkingCopy& reference) {
    return copy.byte(kTestHourAddress) == reference.byte(kTestHourAddress) &&
           copy.byte(kTestMinuteAddress) == reference.byte(kTestMinuteAddress);
}

std::vector<RadioChoice> reportingModeChoices(ModelCode model, FirmwareByte firmware) {
    const QString disabled = catalog::lookup("Desabilitado");
    // Branch order matters: first the telephone test, then kOrx330Net, then codes below kOrx330E,
    // then kOrx340; only the remaining models reach the eight-mode list. Panels without a
    // telephone line get values 0, 4, 6 and 8.
    if (!reportsByTelephone(model))
        return {{0, disabled},
                {4, catalog::lookup("Regular IP")},
                {6, catalog::lookup("Duplo IP")},
                {8, catalog::lookup("Rádio")}};
    if (model == models::kOrx330Net)
        return {{0, disabled}, {4, catalog::lookup("Regular IP")}, {6, catalog::lookup("Duplo IP")}};
    // Relies on ModelCode ordering: every code below kOrx330E gets three telephone modes with
    // short captions.
    if (model < models::kOrx330E)
        return {{0, disabled},
                {1, catalog::lookup("Regular")},
                {2, catalog::lookup("Split")},
                {3, catalog::lookup("Duplo")}};
    if (model == models::kOrx340)
        return {{0, disabled},
                {1, catalog::lookup("Regular telefone")},
                {2, catalog::lookup("Split telefone")},
                {3, catalog::lookup("Duplo telefone")}};
    std::vector<RadioChoice> choices{{0, disabled},
                                     {1, catalog::lookup("Regular telefone/IP")},
                                     {2, catalog::lookup("Split telefone")},
                                     {3, catalog::lookup("Duplo telefone")},
                                     {4, catalog::lookup("Regular IP/telefone")},
                                     {5, catalog::lookup("Split IP")},
                                     {6, catalog::lookup("Duplo IP")},
                                     {7, catalog::lookup("IP1 e Telefone 1 (Duplo Mix)")}};
    // kOrx315Net keeps only 0, 4 and 6 enabled. The others stay listed but disabled, so a stored
    // disabled value still ticks.
    if (model == models::kOrx315Net) setState(choices, {1, 2, 3, 5, 7}, ChoiceState::Disabled);
    if (model == models::kVx480Rf) {
        // Radio, value 8, is appended so only kVx480Rf offers it in this list. From firmware 5.00
        // that model also loses modes 2, 5 and 7.
        choices.push_back({8, catalog::lookup("Rádio")});
        if (isModel65FromFirmware5(model, firmware)) setState(choices, {2, 5, 7}, ChoiceState::Disabled);
    }
    return choices;
}

std::vector<RadioChoice> protocolChoices(ModelCode model, FirmwareByte firmware) {
    // An empty list gives panels without a telephone line no protocol buttons.
    if (!reportsByTelephone(model)) return {};
    std::vector<RadioChoice> choices{{0, catalog::lookup("Contact ID")}};
    if (model == models::kOrx330Net) return choices;
    choices.push_back({1, catalog::lookup("Contact ID Programável")});
    choices.push_back({2, catalog::lookup("Ademco Express")});
    // kOrx315Net shows all three disabled, so its stored protocol still ticks but cannot be
    // changed.
    if (model == models::kOrx315Net) setState(choices, {0, 1, 2}, ChoiceState::Disabled);
    // Unavailable rather than disabled: tickedChoice skips these. A stored 1 or 2 on kVx480Rf from
    // firmware 5.00 therefore ticks nothing.
    if (isModel65FromFirmware5(model, firmware)) setState(choices, {1, 2}, ChoiceState::Unavailable);
    return choices;
}

std::optional<std::size_t> tickedChoice(const std::vector<RadioChoice>& choices, std::uint8_t stored) {
    // Returns the position, not the value, and the first match wins. Example: stored 8 in the
    // kVx480Rf mode list gives index 8, since values 0..7 fill indices 0..7 before radio is
    // appended.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].value == stored && choices[i].state != ChoiceState::Unavailable) return i;
    return std::nullopt;
}

std::span<const SettingDescriptor> communicationSettings() {
    return kCommunicationSettings;
}

bool isDtmfAmplitudeEditable(ModelCode model, FirmwareByte firmware) {
    // The firmware bound here is kFirmware1_20, unlike kFirmware4_60 in hasWideDtmfRange.
    return model == models::kOrx330Net || model == models::kVx480Rf || firmware > catalog::kFirmware1_20;
}

bool hasRemoteAccess(ModelCode model) {
    return model != models::kOrx330Net && reportsByTelephone(model);
}

bool reportsByTelephone(ModelCode model) {
    // Only the large-panel models lack a telephone line; every other code counts as having one.
    return !catalog::kLargePanelModels.contains(model);
}

bool isSmartphoneAlwaysOn(ModelCode model, FirmwareByte firmware) {
    return isModel65FromFirmware5(model, firmware);
}

} // namespace vxp::editor
