#pragma once
// Conversions between what panel memory holds and what the program shows:
// decimal digits stored one per nibble, fixed-width text fields in the panel's
// character set, the firmware version text, and a few small parsers.
#include "catalog/model_catalog.h"

#include <QByteArray>
#include <QString>
#include <QTime>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vxp::catalog {

// Widths of the panel's text fields (names of zones, users, devices).
inline constexpr std::size_t kShortPanelField = 16;
inline constexpr std::size_t kLongPanelField = 24;
// The panel shows only this many bytes of a short field.
inline constexpr std::size_t kShortPanelFieldShown = 14;

// The bytes of an array as the unsigned bytes the conversions work on; take a
// field out of an image with subspan(address, width).
std::span<const std::uint8_t> byteView(const QByteArray& bytes);
std::span<std::uint8_t> byteView(QByteArray& bytes);

// Panel digits: a decimal digit per nibble, 0 written as 0xA.
std::uint8_t digitToPanel(std::uint8_t digits);        // 0x05 -> 0xA5, 0x00 -> 0xAA
std::uint8_t digitFromPanel(std::uint8_t panelDigits); // 0xA5 -> 0x05
// One panel nibble as its digit: 0xA -> "0", 1..9 -> the digit, else empty.
QString panelDigitText(std::uint8_t nibble);

// High nibble in hexadecimal, ".", low nibble in decimal padded with a
// trailing "0" to two characters: 0x15 -> "1.50", 0x1B -> "1.11".
QString firmwareText(FirmwareByte firmware);

QString yesNoText(bool flag); // "Y" / "N"

// Trimmed text read as hexadecimal; blank text reads 0. Text that is not a
// hexadecimal number within int range gives nothing, so callers can refuse it.
std::optional<int> hexTextToInt(const QString& text);

// hour:minute:01; a pair that is no time of day gives 00:00:01.
QTime timeFromHourMinute(int hour, int minute);

// Zero-fills the field and writes at most field.size() - 1 characters of the
// text in the panel's character set (characters outside its table as their
// Windows-1252 byte, '?' when they have none).
void writePanelField(std::span<std::uint8_t> field, const QString& text);
QByteArray textToPanelField(const QString& text, std::size_t width);
// Reads every byte of the field that is a panel character (32..167) and skips
// the rest without stopping; a short field is read up to kShortPanelFieldShown.
QString panelFieldToText(std::span<const std::uint8_t> field);

// Plain Windows-1252 fields: zero-filled, the text's bytes copied up to the
// field's length; read back up to the first zero byte or the field's end.
void writeTextBytes(std::span<std::uint8_t> field, const QString& text);
QByteArray textToBytes(const QString& text, std::size_t length);
QString bytesToText(std::span<const std::uint8_t> field);

} // namespace vxp::catalog
