/*
 * Converts between the image's user password list and one password per slot. readUserPasswords
 * walks the 5-byte entries into slot order. writeUserPasswords turns the slots back into entries,
 * sorts them, and rewrites the list area, its count and the per-slot stamp bytes. The helpers
 * above them read bytes, decode and encode one entry, and give the sort order.
 */
#include "editor/core/user_password_list.h"

#include "catalog/panel_conversions.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vxp::editor {
namespace {

using Entry = std::array<std::uint8_t, kUserListEntryBytes>;

// Addresses past the image's end read zero, so in a short image the first entry that is cut off
// reads as the end of the list.
std::uint8_t byteAt(QByteArrayView image, qsizetype address) {
    return address < image.size() ? static_cast<std::uint8_t>(image[address]) : 0;
}

// The slot number of an entry's number bytes, or -1 when they end the list.
int entrySlot(std::uint8_t high, std::uint8_t low) {
    // 0xA counts as the digit 0 and 1..9 as themselves; any other nibble is skipped. High 0xAA,
    // low 0x12 runs 0, 0, 1, 12 and gives slot 12.
    if (high == 0 && low == 0) return -1;
    int number = 0;
    for (std::uint8_t nibble : {high >> 4, high & 0x0F, low >> 4, low & 0x0F}) {
        if (nibble == 0xA)
            number *= 10;
        else if (nibble >= 1 && nibble <= 9)
            number = number * 10 + nibble;
    }
    return number;
}

Entry entryOf(const PasswordBytes& password, int slot) {
    const auto bcd = [](int twoDigits) {
        // Packs two decimal digits into one byte: 12 becomes 0x12, so slot 12 gives bcd(0) = 0x00
        // and bcd(12) = 0x12 before digitToPanel.
        return static_cast<std::uint8_t>(twoDigits / 10 << 4 | twoDigits % 10);
    };
    return {catalog::digitToPanel(password[0]), catalog::digitToPanel(password[1]),
            catalog::digitToPanel(password[2]), catalog::digitToPanel(bcd(slot / 100)),
            catalog::digitToPanel(bcd(slot % 100))};
}

// No entry holds a nibble 0 any more, so comparing bytes compares nibbles
// with 1..9 before 0xA.
bool sortsBefore(const Entry& a, const Entry& b) {
    // std::array compares element by element, so this key orders by the third, second and first
    // password byte, then by the two number bytes.
    const auto key = [](const Entry& e) { return std::array{e[2], e[1], e[0], e[3], e[4]}; };
    return key(a) < key(b);
}

} // namespace

bool holdsUserPassword(const PasswordBytes& password) {
    return password[0] != 0 && password[0] != 0xFF;
}

std::vector<PasswordBytes> readUserPasswords(QByteArrayView image) {
    std::vector<PasswordBytes> passwords(kUserSlots, kNoUserPassword);
    for (int entry = 0; entry < kUserSlots; ++entry) {
        const qsizetype at = kUserListAddress + qsizetype{entry} * kUserListEntryBytes;
        const int slot = entrySlot(byteAt(image, at + 3), byteAt(image, at + 4));
        // A zero number pair ends the list. A number past the last slot is skipped, and a later
        // entry for the same slot overwrites an earlier one.
        if (slot < 0) break;
        if (slot >= kUserSlots) continue;
        passwords[static_cast<std::size_t>(slot)] = {byteAt(image, at), byteAt(image, at + 1),
                                                     byteAt(image, at + 2)};
    }
    return passwords;
}

void writeUserPasswords(std::span<const PasswordBytes> passwords, int stampMinute, QByteArray& image) {
    // An image too short to hold the stamps is left unchanged.
    if (image.size() <= kUserStampEnd) return;
    std::vector<Entry> entries;
    const auto used = std::min<std::size_t>(passwords.size(), kUserSlots);
    const auto stamp = static_cast<char>(stampMinute);
    // Zeroing every stamp first leaves 0 on each slot without a password.
    std::fill(image.begin() + kUserStampAddress, image.begin() + kUserStampEnd + 1, '\0');
    for (std::size_t slot = 0; slot < used; ++slot) {
        if (!holdsUserPassword(passwords[slot])) continue;
        entries.push_back(entryOf(passwords[slot], static_cast<int>(slot)));
        image[kUserStampAddress + static_cast<qsizetype>(slot)] = stamp;
    }
    std::sort(entries.begin(), entries.end(), sortsBefore);

    // Zeroing the whole list area leaves zeros after the last entry, which readUserPasswords takes
    // as the end. At most 4000 entries of 5 bytes fit, which is 20000 of the area's 20480 bytes.
    std::fill(image.begin() + kUserListAddress, image.begin() + kUserListEnd + 1, '\0');
    auto out = image.begin() + kUserListAddress;
    for (const Entry& entry : entries)
        out = std::transform(entry.begin(), entry.end(), out,
                             [](std::uint8_t b) { return static_cast<char>(b); });

    // Stored as the entry count less one, low byte first: 37 entries store 36 as 0x24 0x00.
    const auto count = static_cast<std::uint16_t>(entries.empty() ? 0 : entries.size() - 1);
    image[kUserCountAddress] = static_cast<char>(count & 0xFF);
    image[kUserCountAddress + 1] = static_cast<char>(count >> 8);
}

} // namespace vxp::editor
