/*
 * Keeps a zero-filled array of kSize bytes and bounds-checks every read and write through fits.
 */
#include "panel_memory.h"

#include <random>

namespace vxp::sim {

PanelMemory::PanelMemory() : bytes_(kSize, '\0') {}

bool PanelMemory::fits(std::uint32_t address, std::uint32_t count) {
    // Written as a subtraction so that address + count cannot wrap: address 0xFFFFFFFF with count
    // 2 is refused, while address kSize with count 0 fits and gives an empty read.
    return address <= kSize && count <= kSize - address;
}

std::optional<QByteArray> PanelMemory::read(std::uint32_t address, std::uint32_t count) const {
    if (!fits(address, count)) return std::nullopt;
    return bytes_.mid(static_cast<qsizetype>(address), static_cast<qsizetype>(count));
}

bool PanelMemory::write(std::uint32_t address, const QByteArray& bytes) {
    if (!fits(address, static_cast<std::uint32_t>(bytes.size()))) return false;
    bytes_.replace(static_cast<qsizetype>(address), bytes.size(), bytes);
    return true;
}

bool PanelMemory::load(const QByteArray& image) {
    if (image.size() > static_cast<qsizetype>(kSize)) return false;
    // Zeroing first clears whatever a previous image left beyond the new one's end.
    bytes_.fill('\0');
    bytes_.replace(0, image.size(), image);
    return true;
}

void PanelMemory::fillRandom(std::uint64_t seed) {
    // mt19937_64's output sequence is fixed by the standard, so a seed names
    // the same image with every compiler.
    std::mt19937_64 generator(seed);
    for (qsizetype i = 0; i < bytes_.size(); i += 8) {
        std::uint64_t word = generator();
        // Each 64-bit draw supplies eight bytes, lowest byte first.
        for (qsizetype j = 0; j < 8 && i + j < bytes_.size(); ++j, word >>= 8)
            bytes_[i + j] = static_cast<char>(word & 0xFF);
    }
}

} // namespace vxp::sim
