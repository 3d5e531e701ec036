/*
 * Converts between Windows-1252 bytes and UTF-16 characters one unit at a time. Only 0x80..0x9F
 * differ from Latin-1, so every other byte is its own code point and the 32-entry table serves
 * that range alone.
 */
#include "catalog/cp1252.h"

#include <array>

namespace vxp::catalog {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1. Unassigned bytes map
// to themselves, as the platform's own conversion does.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

int unicodeToCp1252(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
    // A character outside both identity ranges is searched for in the table, and its index plus
    // 0x80 is the byte.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == ch) return static_cast<int>(0x80 + i);
    return -1;
}

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        int b = unicodeToCp1252(c.unicode());
        // Unmappable characters become '?', so the output always has one byte per UTF-16 unit.
        out.append(static_cast<char>(b < 0 ? '?' : b));
    }
    return out;
}

QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(QChar(cp1252ToUnicode(static_cast<unsigned char>(b))));
    return out;
}

} // namespace vxp::catalog
