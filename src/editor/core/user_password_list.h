#pragma once
// The large panel's user password list: how the image holds the passwords of
// its 4000 user slots, and how the working copy's slots are read from it and
// written back.
//
// The list is a run of 5-byte entries from 8960, one per slot with a
// password: the three password bytes with every nibble 0 written as 0xA, then
// the slot number as four panel digits (slot 12: 0xAA 0x12). The panel looks
// passwords up in it, so the entries are sorted by the third, second and
// first password byte and then the number bytes, nibble by nibble (1..9
// before 0xA, the digit 0). Beside it the image holds the number of entries
// less one (little-endian, at 3866) and one stamp byte per slot from 241048:
// the minute of the rebuild for a slot with a password, else 0.
#include "editor/core/password_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <span>
#include <vector>

namespace vxp::editor {

inline constexpr int kUserSlots = 4000;
inline constexpr int kUserListAddress = 8960;
inline constexpr int kUserListEnd = 29439;
inline constexpr int kUserListEntryBytes = 5;
inline constexpr int kUserCountAddress = 3866;
inline constexpr int kUserStampAddress = 241048;
inline constexpr int kUserStampEnd = 245143;

// What a slot holds when it has no password.
inline constexpr PasswordBytes kNoUserPassword{0xFF, 0xFF, 0xFF};

// A slot has a password when its first byte is neither 0 nor 0xFF.
bool holdsUserPassword(const PasswordBytes& password);

// The slots of an image: every slot without a password, then the entries from
// 8960 in order until 4000 entries or one whose number bytes are both zero.
// An entry's slot is the decimal number of its four number nibbles (1..9 and
// 0xA as the digit 0, other nibbles left out; no digit at all reads 0); an
// entry numbered 4000 or more is skipped, a later entry of a slot wins.
// Bytes past the end of a short image read zero.
std::vector<PasswordBytes> readUserPasswords(QByteArrayView image);

// Writes the list, its count and the stamp bytes of `passwords` (slot s at index
// s; at most kUserSlots are used) into an image of the large panel's size,
// clearing what the list and the stamps held before.
void writeUserPasswords(std::span<const PasswordBytes> passwords, int stampMinute, QByteArray& image);

} // namespace vxp::editor
