/*
 * Reads and writes the network pages' field kinds in the working copy and converts them to and
 * from the text their controls show. Each reader takes bytes from consecutive addresses starting
 * at the given one, and its writer puts the same number of bytes back at the same places, so a
 * read after a write returns the normalised value.
 */
#include "editor/core/network_fields.h"

#include "catalog/panel_conversions.h"

#include <QStringList>

#include <algorithm>

namespace vxp::editor {

Ipv4Address readIpv4(const WorkingCopy& copy, int address) {
    Ipv4Address ip{};
    for (int i = 0; i < 4; ++i)
        ip[static_cast<std::size_t>(i)] = copy.byte(address + i);
    return ip;
}

void writeIpv4(WorkingCopy& copy, int address, const Ipv4Address& ip) {
    for (int i = 0; i < 4; ++i)
        copy.setByte(address + i, ip[static_cast<std::size_t>(i)]);
}

QString ipv4Text(const Ipv4Address& ip) {
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

Ipv4Address ipv4FromText(const QString& text) {
    Ipv4Address ip{};
    const QStringList parts = text.split(u'.');
    // Parts past the fourth are ignored, and octets with no part stay 0: "10.1" gives {10, 1, 0,
    // 0}.
    for (std::size_t i = 0; i < ip.size() && i < static_cast<std::size_t>(parts.size()); ++i) {
        bool number = false;
        const int octet = parts[static_cast<qsizetype>(i)].trimmed().toInt(&number);
        // "300" clamps to 255, "-5" to 0, and "x" fails toInt and gives 0.
        ip[i] = number ? static_cast<std::uint8_t>(std::clamp(octet, 0, 255)) : 0;
    }
    return ip;
}

QString readTextField(const WorkingCopy& copy, TextField field) {
    // The buffer starts zero-filled and is exactly the field's width.
    QByteArray bytes(field.width, '\0');
    for (int i = 0; i < field.width; ++i)
        bytes[i] = static_cast<char>(copy.byte(field.address + i));
    return catalog::bytesToText(catalog::byteView(std::as_const(bytes))).trimmed();
}

void writeTextField(WorkingCopy& copy, TextField field, const QString& text) {
    const QByteArray bytes = catalog::textToBytes(text, static_cast<std::size_t>(field.width));
    // The loop takes exactly field.width bytes from the converted text.
    for (int i = 0; i < field.width; ++i)
        copy.setByte(field.address + i, static_cast<std::uint8_t>(bytes[i]));
}

QString readPin(const WorkingCopy& copy, int address) {
    QString pin;
    for (int i = 0; i < kPinDigits; ++i) {
        const std::uint8_t byte = copy.byte(address + i);
        // A byte that is not '0'..'9', such as a zero byte, shows as '0'.
        pin += byte >= '0' && byte <= '9' ? QChar(byte) : u'0';
    }
    return pin;
}

void writePin(WorkingCopy& copy, int address, const QString& pin) {
    const QString digits = pin.trimmed();
    for (int i = 0; i < kPinDigits; ++i) {
        // Past the end of the trimmed text c is a null QChar, so that position gets 0; "12" stores
        // '1', '2', 0, 0.
        const QChar c = i < digits.size() ? digits[i] : QChar();
        copy.setByte(address + i, c >= u'0' && c <= u'9' ? static_cast<std::uint8_t>(c.unicode()) : 0);
    }
}

} // namespace vxp::editor
