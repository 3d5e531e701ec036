#pragma once
// Settings that are a plain field of panel memory, declared as data: "this
// byte / these bits / this panel digit / this big-endian number at this
// address, with this range, for these models". One generic binder reads a
// setting from the working copy as its control shows it, writes it back
// range-limited, and tells whether it differs from the reference; the pages
// declare tables of descriptors and bind their controls by caption.
#include "editor/core/applicability.h"
#include "editor/core/change_marking.h"
#include "editor/core/working_copy.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vxp::editor {

enum class ValueEncoding {
    Byte,           // the whole byte, unsigned
    Bits,           // the bits of the mask read as a number: a single bit reads 0 or 1
    PanelDigit,     // one panel digit in the low nibble (0 kept as 0xA), written as the whole byte
    BigEndian16,    // two bytes, high byte first
    LittleEndian16, // two bytes, low byte first
};

struct SettingDescriptor {
    std::string_view caption; // the control's text (UTF-8, untranslated): the key a control binds by
    int address = 0;
    ValueEncoding encoding = ValueEncoding::Byte;
    std::uint8_t mask = 0xFF; // Bits only
    int minimum = 0;
    int maximum = 255;
    Applicability applies{ModelSet::mainFamilyExcept()};
    std::string_view unit = {};
};

// A panel byte and the bits of it that a setting occupies.
struct PanelBits {
    int address = 0;
    std::uint8_t mask = 0xFF;
    friend bool operator==(const PanelBits&, const PanelBits&) = default;
};
// The bits of a zone or user map that hold entry `index` (0-based).
inline PanelBits mapBitPlace(int base, int index) {
    return {base + index / 8, static_cast<std::uint8_t>(1U << (index % 8))};
}
// The bytes of a field that spans `count` whole bytes from `address` on.
std::vector<PanelBits> wholeBytes(int address, int count);

// The bytes (and bits) a setting occupies.
std::vector<PanelBits> settingPlaces(const SettingDescriptor& setting);

// The first descriptor of the page with this caption that applies to the
// model and firmware; nullptr when the model has no such setting.
const SettingDescriptor* findSetting(std::span<const SettingDescriptor> page, std::string_view caption,
                                     catalog::ModelCode model, catalog::FirmwareByte firmware);

// The decoded value as stored, whatever the range.
int storedValue(const SettingDescriptor& setting, const WorkingCopy& copy);
// The value as its control shows it (and therefore saves it): the stored
// value limited to the setting's range.
int shownValue(const SettingDescriptor& setting, const WorkingCopy& copy);
// Limits the value to the range and encodes it; bits outside the setting stay.
void writeSetting(const SettingDescriptor& setting, WorkingCopy& copy, int value);

// Whether the stored bits of the setting differ: the whole byte, the masked
// bits, the digit's nibble or both bytes of a number.
bool settingDiffers(const SettingDescriptor& setting, const WorkingCopy& copy, const WorkingCopy& reference);
FontColour settingColour(const SettingDescriptor& setting, const WorkingCopy& copy,
                         const WorkingCopy& reference, bool markingOn);

} // namespace vxp::editor
