#pragma once
// What the tests of the three general pages share: working copies built from
// a few bytes, the marking colours, clicks as the operator makes them,
// expected texts.
#include "catalog/language.h"
#include "editor/core/working_copy.h"

#include "control_colour.h"
#include <QAbstractButton>

#include <QColor>
#include <QPalette>

#include <initializer_list>
#include <utility>

namespace vxp::editor {

inline WorkingCopy copyWith(catalog::ModelCode model, catalog::FirmwareByte firmware,
                            std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
    WorkingCopy copy(model, firmware);
    for (const auto& [address, value] : bytes)
        copy.setByte(address, value);
    return copy;
}

// As a click of the operator: nothing happens on a disabled button.
inline void operatorClicks(QAbstractButton& button) {
    button.click();
}

// A text new to the language file reads differently at its first lookup
// only: expected texts are looked up once before the code under test runs.
inline QString expectedText(const char* source) {
    catalog::lookup(source);
    return catalog::lookup(source);
}

} // namespace vxp::editor
