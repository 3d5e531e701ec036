#pragma once
// What the three general pages share: most options are single bits of
// option bytes (one descriptor per bit, read as 0 or 1), and their tables
// keep the captions untranslated.
#include "catalog/language.h"
#include "editor/core/setting_descriptor.h"

#include <QString>

namespace vxp::editor {

constexpr SettingDescriptor optionBit(std::string_view caption, int address, int bit,
                                      ModelSet models = ModelSet::mainFamilyExcept()) {
    return {.caption = caption,
            .address = address,
            .encoding = ValueEncoding::Bits,
            .mask = static_cast<std::uint8_t>(1U << bit),
            .minimum = 0,
            .maximum = 1,
            .applies = {models}};
}

// A table caption as the program shows it.
inline QString translatedCaption(std::string_view caption) {
    return catalog::lookup(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

} // namespace vxp::editor
