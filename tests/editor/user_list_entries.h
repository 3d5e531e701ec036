#pragma once
// The large panel's user list as a rebuilt image holds it: 5-byte entries
// from 8960 (three password bytes, then the slot as four panel digits), the
// count less one little-endian at 3866, a stamp byte per slot from 241048.
#include "image_pattern.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace vxp::editor {

inline constexpr int kUserList = 8960;
inline constexpr int kUserListBytes = 20480;
inline constexpr int kUserCount = 3866;
inline constexpr int kUserStamps = 241048;

using ListEntry = std::vector<std::uint8_t>;

// The entries up to the first one whose number bytes are both zero.
inline std::vector<ListEntry> userListEntries(const QByteArray& image) {
    std::vector<ListEntry> entries;
    for (int a = kUserList; a + 5 <= kUserList + kUserListBytes; a += 5) {
        const ListEntry entry(image.begin() + a, image.begin() + a + 5);
        if (entry[3] == 0 && entry[4] == 0) break;
        entries.push_back(entry);
    }
    return entries;
}

// The slot of an entry's four number nibbles (0xA the digit 0), -1 when a
// nibble is no panel digit.
inline int userListSlot(const ListEntry& entry) {
    int slot = 0;
    for (int nibble : {entry[3] >> 4, entry[3] & 0x0F, entry[4] >> 4, entry[4] & 0x0F}) {
        if (nibble == 0 || nibble > 0xA) return -1;
        slot = slot * 10 + nibble % 10;
    }
    return slot;
}

// The order of the list: third, second and first password byte, then the
// number bytes (bytes without a 0 nibble compare as their nibbles do).
inline ListEntry userListKey(const ListEntry& entry) {
    return {entry[2], entry[1], entry[0], entry[3], entry[4]};
}

inline int userListCount(const QByteArray& image) {
    return at(image, kUserCount) | at(image, kUserCount + 1) << 8;
}

} // namespace vxp::editor
