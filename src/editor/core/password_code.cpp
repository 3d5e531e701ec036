/*
 * Converts panel passwords and temporary-password expiries between their stored bytes and page
 * text, and maps numbered slots to their addresses in the working copy. Each pega* reader first
 * turns a number into an address through numbered(), which gives -1 out of range. It then decodes
 * the bytes there or returns the empty or "0" result. The writers take an address from the same
 * helpers and skip -1, so an out-of-range number never touches the copy.
 */
#include "editor/core/password_code.h"

#include "catalog/panel_conversions.h"

#include <limits>

namespace vxp::editor {
namespace {

// 64 slots of 3 bytes from address 0 cover addresses 0..191.
constexpr int kSlots = 64;
constexpr int kUsers = 60;
constexpr int kPgmOutputs = 19;
constexpr int kTemporaryPasswords = 8192;
// The 60 temporary passwords cover 8192..8371, and the 60 two-byte expiries that follow cover
// 8372..8491.
constexpr int kExpiries = 8372;
// The 19 PGM passwords cover 8556..8612.
constexpr int kPgmPasswords = 8556;
constexpr int kMaxDigits = 2 * kPasswordBytes;
constexpr std::uint8_t kNoDigits = 0xAA;

std::uint8_t characterCode(QChar c) {
    if (c == u'0') return 0xA;
    if (c >= u'1' && c <= u'9') return static_cast<std::uint8_t>(c.unicode() - u'0');
    // Any character other than a digit is coded 0.
    return 0;
}

int numbered(int base, int stride, int number, int count) {
    // The number is 1-based: passwordSlotAddress(2) is 0 + 3 * 1 = 3, and slot 0 or 65 gives -1.
    return number >= 1 && number <= count ? base + stride * (number - 1) : -1;
}

QString passwordAt(const WorkingCopy& copy, int address, int length) {
    // A negative address comes from an out-of-range number and reads as an empty password.
    if (address < 0) return {};
    PasswordBytes bytes{};
    for (int i = 0; i < kPasswordBytes; ++i)
        bytes[static_cast<std::size_t>(i)] = copy.byte(address + i);
    return decodePassword(bytes, length);
}

} // namespace

QString decodePassword(std::span<const std::uint8_t, kPasswordBytes> bytes, int length) {
    QString digits;
    for (std::uint8_t b : bytes)
        digits += catalog::panelDigitText(b >> 4) + catalog::panelDigitText(b & 0x0F);
    // A negative length truncates to nothing.
    digits.truncate(std::max(length, 0));
    // Empty digits stay empty. Otherwise, for example, "12" with length 4 becomes "1200".
    if (!digits.isEmpty() && digits.size() < length) digits = digits.leftJustified(length, u'0');
    return digits;
}

PasswordBytes encodePassword(const QString& text) {
    const QString trimmed = text.trimmed();
    // Blank text stores three zero bytes, not the 0xAA fill.
    if (trimmed.isEmpty()) return {0, 0, 0};
    PasswordBytes bytes{kNoDigits, kNoDigits, kNoDigits};
    const auto count = std::min<qsizetype>(trimmed.size(), kMaxDigits);
    for (qsizetype k = 0; k < count; ++k) {
        std::uint8_t& byte = bytes[static_cast<std::size_t>(k / 2)];
        const std::uint8_t code = characterCode(trimmed[k]);
        // An even index overwrites the whole byte, replacing the fill. "123" gives 0x10, then
        // 0x12, then byte 1 = 0x30, so the result is 0x12 0x30 0xAA.
        byte = k % 2 == 0 ? static_cast<std::uint8_t>(code << 4) : static_cast<std::uint8_t>(byte | code);
    }
    return bytes;
}

QString decodeExpiry(std::uint8_t high, std::uint8_t low) {
    // For example, 0x01 and 0x2C give 300.
    return QString::number(high * 256 + low);
}

std::uint16_t expiryFromText(const QString& text) {
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok);
    if (!ok) return 0;
    // Values above 65535 clamp, so "70000" stores 65535.
    return static_cast<std::uint16_t>(std::min<qulonglong>(value, std::numeric_limits<std::uint16_t>::max()));
}

int passwordSlotAddress(int slot) {
    return numbered(0, kPasswordBytes, slot, kSlots);
}
int temporaryPasswordAddress(int user) {
    return numbered(kTemporaryPasswords, kPasswordBytes, user, kUsers);
}
int expiryAddress(int user) {
    return numbered(kExpiries, 2, user, kUsers);
}
int pgmPasswordAddress(int pgm) {
    return numbered(kPgmPasswords, kPasswordBytes, pgm, kPgmOutputs);
}

QString pegaSenhaUsuario(const WorkingCopy& copy, int slot, int length) {
    return passwordAt(copy, passwordSlotAddress(slot), length);
}

QString pegaSenhaTMPUsuario(const WorkingCopy& copy, int user, int length) {
    return passwordAt(copy, temporaryPasswordAddress(user), length);
}

QString pegaTMPExpiraUsuario(const WorkingCopy& copy, int user) {
    const int address = expiryAddress(user);
    // Out-of-range users show "0" instead of reading the copy.
    return address < 0 ? QStringLiteral("0") : decodeExpiry(copy.byte(address), copy.byte(address + 1));
}

QString pegaSenhaPGM(const WorkingCopy& copy, int pgm, int length) {
    return passwordAt(copy, pgmPasswordAddress(pgm), length);
}

void writePassword(WorkingCopy& copy, int address, const QString& text) {
    if (address < 0) return;
    const PasswordBytes bytes = encodePassword(text);
    for (int i = 0; i < kPasswordBytes; ++i)
        copy.setByte(address + i, bytes[static_cast<std::size_t>(i)]);
}

void writeExpiry(WorkingCopy& copy, int address, const QString& text) {
    if (address < 0) return;
    const std::uint16_t hours = expiryFromText(text);
    // The high byte goes first: 300 stores 0x01, then 0x2C.
    copy.setByte(address, static_cast<std::uint8_t>(hours >> 8));
    copy.setByte(address + 1, static_cast<std::uint8_t>(hours & 0xFF));
}

} // namespace vxp::editor
