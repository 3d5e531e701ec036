#pragma once
// How the panel stores passwords and the temporary-password expiry, and the
// decoders of every password the "Senhas" pages show.
//
// A password is 3 bytes holding 6 nibbles, high nibble first: 1..9 are those
// digits, 0xA is the digit 0, any other nibble holds no digit.
#include "editor/core/password_bytes.h"
#include "editor/core/working_copy.h"

#include <QString>

#include <cstdint>
#include <span>

namespace vxp::editor {

// The digits of the nibbles in order, cut to `length` characters; a result
// that is not empty but shorter is padded with "0" up to `length`.
QString decodePassword(std::span<const std::uint8_t, kPasswordBytes> bytes, int length);
// Empty (trimmed) text: three zero bytes. Otherwise 0xAA 0xAA 0xAA with the
// characters written in order, two per byte: an odd character sets the byte
// to its code << 4, an even one ORs its code into the low nibble. "0" is 0xA,
// "1".."9" themselves, anything else 0; characters past the sixth are left out.
PasswordBytes encodePassword(const QString& text);

// Expiry of a temporary password in hours: 16 bits big-endian, zero for none.
QString decodeExpiry(std::uint8_t high, std::uint8_t low); // decimal, "0" when zero
// Empty, "0" or text that is no number: 0; larger numbers keep to 16 bits as 65535.
std::uint16_t expiryFromText(const QString& text);

// Decoders over the working copy or a reference (names of the page's code).
// Out-of-range numbers read as an empty password or "0".
QString pegaSenhaUsuario(const WorkingCopy& copy, int slot, int length);    // slot 1..64
QString pegaSenhaTMPUsuario(const WorkingCopy& copy, int user, int length); // user 1..60
QString pegaTMPExpiraUsuario(const WorkingCopy& copy, int user);            // user 1..60
QString pegaSenhaPGM(const WorkingCopy& copy, int pgm, int length);         // PGM 1..19

// Addresses of the password data, or -1 for an out-of-range number.
int passwordSlotAddress(int slot);
int temporaryPasswordAddress(int user);
int expiryAddress(int user);
int pgmPasswordAddress(int pgm);

void writePassword(WorkingCopy& copy, int address, const QString& text);
void writeExpiry(WorkingCopy& copy, int address, const QString& text);

} // namespace vxp::editor
