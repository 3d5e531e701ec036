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

#include <gtest/gtest.h>

#include <functional>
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

// A check box of a page over one option bit: it shows the bit alone (and is
// shown and enabled), and ticked by the operator on a copy holding every
// other bit of the byte it saves the byte as all ones.
template <typename Page>
void expectBoxOfBit(catalog::ModelCode model, int address, int bit,
                    const std::function<QAbstractButton&(Page&)>& boxOf) {
    const auto mask = static_cast<std::uint8_t>(1U << bit);
    WorkingCopy only = copyWith(model, 0x20, {{address, mask}});
    Page shown(only, only);
    shown.load();
    EXPECT_TRUE(boxOf(shown).isChecked());
    EXPECT_TRUE(boxOf(shown).isEnabled());
    EXPECT_TRUE(boxOf(shown).isVisibleTo(&shown));

    WorkingCopy others = copyWith(model, 0x20, {{address, static_cast<std::uint8_t>(~mask)}});
    Page page(others, others);
    page.load();
    EXPECT_FALSE(boxOf(page).isChecked());
    operatorClicks(boxOf(page));
    page.save();
    EXPECT_EQ(others.byte(address), 0xFF);
}

// A text new to the language file reads differently at its first lookup
// only: expected texts are looked up once before the code under test runs.
inline QString expectedText(const char* source) {
    catalog::lookup(source);
    return catalog::lookup(source);
}

} // namespace vxp::editor
