#pragma once
// What the network page tests share: bytes put into and read from a working
// copy, and the font colour a control is drawn in.
#include "editor/core/working_copy.h"

#include "control_colour.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <vector>

namespace vxp::editor {

inline void putBytes(WorkingCopy& copy, int address, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        copy.setByte(address + static_cast<int>(i), bytes[i]);
}

inline void putText(WorkingCopy& copy, int address, const char* text) {
    for (int i = 0; text[i] != '\0'; ++i)
        copy.setByte(address + i, static_cast<std::uint8_t>(text[i]));
}

inline std::vector<std::uint8_t> bytesAt(const WorkingCopy& copy, int address, int count) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(copy.byte(address + i));
    return bytes;
}

// A text field as stored: the text, then zero bytes up to the width.
inline std::vector<std::uint8_t> fieldBytes(const char* text, int width) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width), 0);
    for (std::size_t i = 0; text[i] != '\0' && i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    return bytes;
}

} // namespace vxp::editor
