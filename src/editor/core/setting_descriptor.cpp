/*
 * Interprets a SettingDescriptor over the working copy. storedBits extracts the raw bits a setting
 * occupies, and storedValue decodes them per encoding. shownValue clamps the decoded value to the
 * range, and writeSetting clamps and encodes a value back without disturbing other bits. Change
 * detection compares raw stored bits between the copy and the reference, so a value outside the
 * range still marks a difference even when both sides would show the same clamped value.
 * settingPlaces reports the same bytes and bits, for code that needs the footprint rather than the
 * value.
 */
#include "editor/core/setting_descriptor.h"

#include "catalog/panel_conversions.h"

#include <algorithm>
#include <bit>

namespace vxp::editor {
namespace {

constexpr std::uint8_t kLowNibble = 0x0F;
constexpr std::uint8_t kPanelZero = 0x0A;

int shiftOf(std::uint8_t mask) {
    // The shift is the lowest set bit of the mask, so mask 0x30 gives 4. An all-zero mask gives 8.
    return std::countr_zero(mask);
}

// The bytes of the setting with every bit that belongs to it, as one number.
unsigned storedBits(const SettingDescriptor& setting, const WorkingCopy& copy) {
    const std::uint8_t first = copy.byte(setting.address);
    switch (setting.encoding) {
    case ValueEncoding::Byte:
        return first;
    case ValueEncoding::Bits:
        // Bits stay in place here; storedValue shifts them down.
        return first & setting.mask;
    case ValueEncoding::PanelDigit:
        // Only the low nibble counts, so a high nibble never makes two digits differ.
        return first & kLowNibble;
    case ValueEncoding::BigEndian16:
        // For example, bytes 0x01 0x2C give 300.
        return unsigned{first} << 8 | copy.byte(setting.address + 1);
    case ValueEncoding::LittleEndian16:
        return unsigned{copy.byte(setting.address + 1)} << 8 | first;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

} // namespace

std::vector<PanelBits> wholeBytes(int address, int count) {
    std::vector<PanelBits> places;
    for (int i = 0; i < count; ++i)
        places.push_back({address + i, 0xFF});
    return places;
}

std::vector<PanelBits> settingPlaces(const SettingDescriptor& setting) {
    switch (setting.encoding) {
    case ValueEncoding::Bits:
        return {{setting.address, setting.mask}};
    case ValueEncoding::BigEndian16:
    case ValueEncoding::LittleEndian16:
        return wholeBytes(setting.address, 2);
    case ValueEncoding::Byte:
    case ValueEncoding::PanelDigit:
        break;
    }
    // Byte and PanelDigit occupy their whole byte, because writeSetting rewrites all eight bits
    // for both.
    return {{setting.address, 0xFF}};
}

const SettingDescriptor* findSetting(std::span<const SettingDescriptor> page, std::string_view caption,
                                     catalog::ModelCode model, catalog::FirmwareByte firmware) {
    const auto found = std::find_if(page.begin(), page.end(), [&](const SettingDescriptor& s) {
        // A match needs both the caption and the applicability, so a page can declare one caption
        // several times for different models; the first applicable one wins.
        return s.caption == caption && s.applies.appliesTo(model, firmware);
    });
    return found == page.end() ? nullptr : &*found;
}

int storedValue(const SettingDescriptor& setting, const WorkingCopy& copy) {
    const unsigned bits = storedBits(setting, copy);
    switch (setting.encoding) {
    case ValueEncoding::Bits:
        // For example, byte 0x25 with mask 0x30 keeps 0x20 and shifts it down by 4, giving 2.
        return static_cast<int>(bits >> shiftOf(setting.mask));
    case ValueEncoding::PanelDigit:
        return catalog::digitFromPanel(static_cast<std::uint8_t>(bits)) & kLowNibble;
    case ValueEncoding::Byte:
    case ValueEncoding::BigEndian16:
    case ValueEncoding::LittleEndian16:
        break;
    }
    return static_cast<int>(bits);
}

int shownValue(const SettingDescriptor& setting, const WorkingCopy& copy) {
    // The range clamp means a stored value above the maximum shows, and later saves, as the
    // maximum.
    return std::clamp(storedValue(setting, copy), setting.minimum, setting.maximum);
}

void writeSetting(const SettingDescriptor& setting, WorkingCopy& copy, int value) {
    // The range limit is applied before any encoding, so for 16-bit values only the range keeps
    // the value within two bytes.
    const int limited = std::clamp(value, setting.minimum, setting.maximum);
    const auto low = static_cast<std::uint8_t>(limited & 0xFF);
    switch (setting.encoding) {
    case ValueEncoding::Byte:
        copy.setByte(setting.address, low);
        return;
    case ValueEncoding::Bits: {
        // A value too wide for the mask loses its extra bits: 5 with mask 0x30 places 0x50 & 0x30
        // = 0x10.
        const auto placed = static_cast<std::uint8_t>(limited << shiftOf(setting.mask)) & setting.mask;
        copy.setByte(setting.address,
                     static_cast<std::uint8_t>((copy.byte(setting.address) & ~setting.mask) | placed));
        return;
    }
    case ValueEncoding::PanelDigit: {
        const auto digit = static_cast<std::uint8_t>(std::clamp(limited, 0, 9));
        // The digit 0 is stored as 0x0A, and the whole byte is written, so any high nibble is
        // cleared.
        copy.setByte(setting.address, digit == 0 ? kPanelZero : digit);
        return;
    }
    case ValueEncoding::BigEndian16:
        copy.setByte(setting.address, static_cast<std::uint8_t>(limited >> 8 & 0xFF));
        copy.setByte(setting.address + 1, low);
        return;
    case ValueEncoding::LittleEndian16:
        copy.setByte(setting.address, low);
        copy.setByte(setting.address + 1, static_cast<std::uint8_t>(limited >> 8 & 0xFF));
        return;
    }
}

bool settingDiffers(const SettingDescriptor& setting, const WorkingCopy& copy, const WorkingCopy& reference) {
    // Raw bits are compared, not clamped values.
    return storedBits(setting, copy) != storedBits(setting, reference);
}

FontColour settingColour(const SettingDescriptor& setting, const WorkingCopy& copy,
                         const WorkingCopy& reference, bool markingOn) {
    // getFontColor receives whether the setting is unchanged, hence the negation.
    return getFontColor(markingOn, !settingDiffers(setting, copy, reference));
}

} // namespace vxp::editor
