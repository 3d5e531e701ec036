/*
 * Converts between the bytes of panel memory and displayed text. Panel text fields first go
 * through a table of thirty accented letters and signs kept at panel codes, and fall back to
 * Windows-1252 in both directions; plain text fields use Windows-1252 alone. Digit fields swap 0
 * and 0xA nibble by nibble. The span writers work in place on a field cut out of a larger image,
 * and the QByteArray variants run the same writers over a fresh zero-filled buffer.
 */
#include "catalog/panel_conversions.h"

#include "catalog/cp1252.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vxp::catalog {
namespace {

struct PanelChar {
    char16_t character;
    std::uint8_t code;
};

// The accented letters and signs that the panel keeps at codes of its own;
// every other byte in 32..167 is the plain code-page character.
constexpr std::array<PanelChar, 30> kPanelChars{{
    {u'â', 0x7E}, {u'ã', 0x7F}, {u'á', 0x80}, {u'à', 0x81}, {u'ê', 0x82}, {u'é', 0x83},
    {u'í', 0x84}, {u'ô', 0x85}, {u'ó', 0x86}, {u'õ', 0x87}, {u'ú', 0x88}, {u'ü', 0x89},
    {u'ç', 0x8A}, {u'Á', 0x8B}, {u'À', 0x8C}, {u'Ã', 0x8D}, {u'Â', 0x8E}, {u'É', 0x8F},
    {u'Ê', 0x90}, {u'Í', 0x91}, {u'Ó', 0x92}, {u'Ô', 0x93}, {u'Õ', 0x94}, {u'Ú', 0x95},
    {u'Ü', 0x96}, {u'Ç', 0x97}, {u'°', 0x9E}, {u'¹', 0x9F}, {u'²', 0xA0}, {u'³', 0xA1},
}};

constexpr std::uint8_t kFirstPanelChar = 32;
constexpr std::uint8_t kLastPanelChar = 167;

// The table is checked first, so an accented letter takes the panel's code rather than its
// Windows-1252 byte. Code points above 0xFFFF, and characters the code page lacks, become '?'.
std::uint8_t toPanelChar(char32_t ch) {
    for (const PanelChar& p : kPanelChars)
        if (p.character == ch) return p.code;
    const int byte = ch <= 0xFFFF ? unicodeToCp1252(static_cast<char16_t>(ch)) : -1;
    return static_cast<std::uint8_t>(byte < 0 ? '?' : byte);
}

// Reverses toPanelChar for the table's codes; every other byte goes through the code page, so 0x41
// reads 'A'.
QChar fromPanelChar(std::uint8_t code) {
    for (const PanelChar& p : kPanelChars)
        if (p.code == code) return QChar(p.character);
    return QChar(cp1252ToUnicode(code));
}

// Returns -1 for anything but 0-9, a-f and A-F, which makes hexTextToInt reject the whole text.
int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

std::span<const std::uint8_t> byteView(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

std::span<std::uint8_t> byteView(QByteArray& bytes) {
    return {reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

// Each nibble is mapped on its own: 0x30 -> 0x3A and 0x07 -> 0xA7. Nibbles 1..9 and 0xB..0xF pass
// unchanged.
std::uint8_t digitToPanel(std::uint8_t digits) {
    std::uint8_t high = digits >> 4;
    std::uint8_t low = digits & 0x0F;
    if (high == 0) high = 0xA;
    if (low == 0) low = 0xA;
    return static_cast<std::uint8_t>(high << 4 | low);
}

// The inverse of digitToPanel. A plain 0 nibble also stays 0, so both 0x05 and 0xA5 read 0x05.
std::uint8_t digitFromPanel(std::uint8_t panelDigits) {
    std::uint8_t high = panelDigits >> 4;
    std::uint8_t low = panelDigits & 0x0F;
    if (high == 0xA) high = 0;
    if (low == 0xA) low = 0;
    return static_cast<std::uint8_t>(high << 4 | low);
}

QString panelDigitText(std::uint8_t nibble) {
    // Texts of static data: the large panel's 4,000 passwords read six digits each.
    static const QString digits[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                     QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                     QStringLiteral("9")};
    // A 0 nibble is no panel digit and falls through to the empty result, as do 0xB..0xF.
    if (nibble == 0xA) return digits[0];
    if (nibble >= 1 && nibble <= 9) return digits[nibble];
    return {};
}

// For 0x51 the high nibble gives "5" and the low nibble "1" is padded to "10", giving "5.10". The
// major part is hexadecimal, so 0xA3 reads "A.30".
QString firmwareText(FirmwareByte firmware) {
    return QString::number(firmware >> 4, 16).toUpper() + QLatin1Char('.') +
           QString::number(firmware & 0x0F).leftJustified(2, QLatin1Char('0'));
}

QString yesNoText(bool flag) {
    return flag ? QStringLiteral("Y") : QStringLiteral("N");
}

std::optional<int> hexTextToInt(const QString& text) {
    const QString trimmed = text.trimmed();
    long long value = 0;
    for (QChar c : trimmed) {
        const int digit = hexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
        // Checked after every digit, so the value never grows past sixteen times the int maximum
        // plus 15 and the long long cannot overflow. "7FFFFFFF" passes, "80000000" fails, and
        // blank text skips the loop and reads 0.
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

QTime timeFromHourMinute(int hour, int minute) {
    // The seconds are fixed at 1. A pair such as 24:00 or 12:60 falls back to 00:00:01.
    if (!QTime::isValid(hour, minute, 1)) return QTime(0, 0, 1);
    return QTime(hour, minute, 1);
}

void writePanelField(std::span<std::uint8_t> field, const QString& text) {
    std::ranges::fill(field, std::uint8_t{0});
    if (field.empty()) return;
    // One byte always stays zero as the terminator: writing "ABCD" into a 4-byte field stores
    // "ABC" and a 0. Counting goes by code point, one byte each.
    const std::size_t room = field.size() - 1;
    std::size_t written = 0;
    for (char32_t ch : text.toUcs4()) {
        if (written == room) break;
        field[written++] = toPanelChar(ch);
    }
}

QByteArray textToPanelField(const QString& text, std::size_t width) {
    QByteArray field(static_cast<qsizetype>(width), '\0');
    writePanelField(byteView(field), text);
    return field;
}

QString panelFieldToText(std::span<const std::uint8_t> field) {
    // A 16-byte field shows only its first 14 bytes; fields of any other width are read whole.
    const std::span<const std::uint8_t> shown =
        field.size() == kShortPanelField ? field.first(kShortPanelFieldShown) : field;
    QString text;
    for (std::uint8_t byte : shown)
        if (byte >= kFirstPanelChar && byte <= kLastPanelChar) text.append(fromPanelChar(byte));
    return text;
}

void writeTextBytes(std::span<std::uint8_t> field, const QString& text) {
    std::ranges::fill(field, std::uint8_t{0});
    const QByteArray bytes = toCp1252(text);
    const std::span<const std::uint8_t> source = byteView(bytes);
    // Unlike writePanelField, no terminator is kept: a text as long as the field fills it, and
    // bytesToText then stops at the field's end.
    std::ranges::copy(source.first(std::min(source.size(), field.size())), field.begin());
}

QByteArray textToBytes(const QString& text, std::size_t length) {
    QByteArray field(static_cast<qsizetype>(length), '\0');
    writeTextBytes(byteView(field), text);
    return field;
}

QString bytesToText(std::span<const std::uint8_t> field) {
    // With no zero byte, end equals field.end() and the whole field is decoded.
    const auto end = std::ranges::find(field, std::uint8_t{0});
    const std::size_t length = static_cast<std::size_t>(end - field.begin());
    return fromCp1252(
        QByteArray(reinterpret_cast<const char*>(field.data()), static_cast<qsizetype>(length)));
}

} // namespace vxp::catalog
