/*
 * Describes this page's plain settings as a descriptor table and supplies codecs for what the
 * table cannot express: times stored as an hour byte then a minute byte, and holidays stored as
 * BCD day then month. The readers are lenient and turn an impossible pair into 00:00, 0 or 1
 * January of the given year, while the writers store exactly what they are given.
 * loadAutoArmingTime is the one reader that also writes: it clears the copy's pair so the page
 * later saves the corrected form. pairDiffers lets the page colour a two-byte value by comparing
 * both of its bytes.
 */
#include "editor/arming_schedule/arming_schedule_settings.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

namespace vxp::editor {

namespace models = catalog::models;
namespace {

// autoArmingTimeEditable compares with a plain less-than, so firmware equal to this byte already
// counts as having no fixed auto-arming time.
constexpr catalog::FirmwareByte kNoAutoArmingTimeFirmware = catalog::kFirmware2_30;
// One-bit masks that pick which bit of a shared byte each partition flag occupies.
constexpr std::uint8_t kBit4 = 0x10;
constexpr std::uint8_t kBit5 = 0x20;
constexpr std::uint8_t kBit6 = 0x40;
constexpr std::uint8_t kBit7 = 0x80;

// hasInactivityArming tests this same set, so the page's layout and the descriptor table agree on
// which models show the inactivity time and partitions A and B.
constexpr ModelSet kInactivityArmingModels = catalog::kExtendedBusModels.plus({models::kOrx600});
// Partitions C and D exist only for these two models; E to H exist only for the large panel
// models.
constexpr ModelSet kFourPartitionArmingModels = ModelSet::only({models::kVx480Rf, models::kOrx600});

// clang-format off
const SettingDescriptor kSettings[] = {
    {kSyncInterval, 739, ValueEncoding::Byte, 0xFF, 0, 255,
     {ModelSet::mainFamilyExcept().plus({models::kOrx600})}, "horas"},
    {kInactivityTime, 546, ValueEncoding::Byte, 0xFF, 0, 99, {kInactivityArmingModels}, "minutos"},
    {kAutoArmingPartitions[0], 675, ValueEncoding::Bits, kBit5, 0, 1, {kInactivityArmingModels}},
    {kAutoArmingPartitions[1], 675, ValueEncoding::Bits, kBit6, 0, 1, {kInactivityArmingModels}},
    {kAutoArmingPartitions[2], 678, ValueEncoding::Bits, kBit5, 0, 1, {kFourPartitionArmingModels}},
    {kAutoArmingPartitions[3], 678, ValueEncoding::Bits, kBit6, 0, 1, {kFourPartitionArmingModels}},
    {kAutoArmingPartitions[4], 683, ValueEncoding::Bits, kBit4, 0, 1, {catalog::kLargePanelModels}},
    {kAutoArmingPartitions[5], 683, ValueEncoding::Bits, kBit5, 0, 1, {catalog::kLargePanelModels}},
    {kAutoArmingPartitions[6], 683, ValueEncoding::Bits, kBit6, 0, 1, {catalog::kLargePanelModels}},
    {kAutoArmingPartitions[7], 683, ValueEncoding::Bits, kBit7, 0, 1, {catalog::kLargePanelModels}},
};
// clang-format on

bool isTimeOfDay(int hour, int minute) {
    // Only the upper bounds are tested: 23 and 59 pass, while 24 and 0 or 12 and 60 fail.
    return hour <= 23 && minute <= 59;
}

} // namespace

// The span views a static array, so it stays valid for the whole run of the program.
std::span<const SettingDescriptor> armingScheduleSettings() {
    return kSettings;
}

bool hasInactivityArming(catalog::ModelCode model) {
    return kInactivityArmingModels.contains(model);
}

bool autoArmingTimeEditable(catalog::ModelCode model, catalog::FirmwareByte firmware) {
    return catalog::kExtendedBusModels.contains(model) && firmware < kNoAutoArmingTimeFirmware;
}

// An impossible pair shows as 00:00 without changing the copy.
QTime shownTime(const WorkingCopy& copy, int address) {
    const int hour = copy.byte(address);
    const int minute = copy.byte(address + 1);
    return isTimeOfDay(hour, minute) ? QTime(hour, minute) : QTime(0, 0);
}

// QTime hours 0..23 and minutes 0..59 fit in a byte unchanged.
void writeTime(WorkingCopy& copy, int address, QTime time) {
    copy.setByte(address, static_cast<std::uint8_t>(time.hour()));
    copy.setByte(address + 1, static_cast<std::uint8_t>(time.minute()));
}

// The working copy itself changes during load here. For example, stored bytes 25 and 10 on an
// editable panel become 0 and 0 in the copy, and the picker shows 00:00.
QTime loadAutoArmingTime(WorkingCopy& copy) {
    const bool keep = autoArmingTimeEditable(copy.model(), copy.firmware()) &&
                      isTimeOfDay(copy.byte(kAutoArmingTimeAddress), copy.byte(kAutoArmingTimeAddress + 1));
    if (!keep) writeTime(copy, kAutoArmingTimeAddress, QTime(0, 0));
    return shownTime(copy, kAutoArmingTimeAddress);
}

// Example: 0x47 reads 47, while 0x4A (units nibble 10) and 0xA1 (tens nibble 10) both read 0.
int fromBcd(std::uint8_t value) {
    const int tens = value >> 4;
    const int units = value & 0x0F;
    return tens <= 9 && units <= 9 ? tens * 10 + units : 0;
}

// Example: 25 puts tens 2 in the high nibble and units 5 in the low nibble, giving 0x25.
std::uint8_t toBcd(int value) {
    return static_cast<std::uint8_t>(((value / 10) << 4) | (value % 10));
}

// The date is built from both bytes even when a zero day byte marks the holiday inactive. An
// impossible date such as day 31 of month 2, or a zero from an undecodable byte, falls back to 1
// January. The year matters because 29 February is valid only in leap years.
Holiday readHoliday(const WorkingCopy& copy, int holiday, int year) {
    const int address = holidayAddress(holiday);
    const QDate stored(year, fromBcd(copy.byte(address + 1)), fromBcd(copy.byte(address)));
    return {copy.byte(address) != 0, stored.isValid() ? stored : QDate(year, 1, 1)};
}

// Because an inactive holiday loses its date, reading it back yields an inactive 1 January.
void writeHoliday(WorkingCopy& copy, int holiday, const Holiday& value) {
    const int address = holidayAddress(holiday);
    copy.setByte(address, value.active ? toBcd(value.date.day()) : 0);
    copy.setByte(address + 1, value.active ? toBcd(value.date.month()) : 0);
}

bool pairDiffers(const WorkingCopy& copy, const WorkingCopy& reference, int address) {
    return copy.byte(address) != reference.byte(address) ||
           copy.byte(address + 1) != reference.byte(address + 1);
}

} // namespace vxp::editor
