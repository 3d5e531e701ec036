#pragma once
// Images whose every byte is non-zero and tells its address apart from its
// neighbours, so a test sees where each rebuilt byte came from.
#include <QByteArray>

#include <cstdint>

namespace vxp::editor {

inline std::uint8_t patternByte(int address) {
    return static_cast<std::uint8_t>(address % 251 + 1);
}

inline QByteArray patternImage(int size) {
    QByteArray image(size, '\0');
    for (int a = 0; a < size; ++a)
        image[a] = static_cast<char>(patternByte(a));
    return image;
}

inline std::uint8_t at(const QByteArray& image, int address) {
    return static_cast<std::uint8_t>(image[address]);
}

} // namespace vxp::editor
