/*
 * Builds each relay request by passing a command and payload to relayFrame, which adds the count
 * and check byte. The account requests share one payload layout: the path code, then the account
 * text. The cloud request places fixed fields around the MAC address. Malformed MAC text becomes
 * zero bytes rather than an error.
 */
#include "link/relay_requests.h"

#include "catalog/cp1252.h"
#include "link/frames.h"

#include <QStringList>

#include <algorithm>
#include <cctype>

namespace vxp::link {

namespace {

constexpr std::uint8_t kApplicationIdPayload = 0x01;
constexpr std::uint8_t kCloudRequestKind = 0x04;
constexpr int kCloudReservedBytes = 8;

QByteArray relayRequest(RelayCommand command, QByteArrayView payload) {
    return relayFrame(static_cast<std::uint8_t>(command), payload);
}

QByteArray accountRequest(RelayCommand command, std::uint8_t pathCode, std::uint16_t account) {
    // Path 0x45 and account 0x1A3 give the payload 'E' "01A3".
    return relayRequest(command, QByteArray(1, static_cast<char>(pathCode)) + accountText(account));
}

// A byte written in hexadecimal digits only: no sign, prefix or blank inside.
std::uint8_t hexByteOrZero(const QString& part) {
    // Only plain ASCII hexadecimal digits pass, so a sign, prefix or blank that toUInt could
    // accept reads 0 instead.
    const bool allHexDigits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar ch) {
        return ch.unicode() < 0x80 && std::isxdigit(static_cast<unsigned char>(ch.unicode()));
    });
    bool ok = false;
    const unsigned value = allHexDigits ? part.toUInt(&ok, 16) : 0;
    // "100" passes the digit test but is 256, above 0xFF, so it also reads 0.
    return ok && value <= 0xFF ? static_cast<std::uint8_t>(value) : 0;
}

} // namespace

QByteArray accountText(std::uint16_t account) {
    // Account 26 becomes "1a", then "001A". A 16-bit account never needs more than four digits.
    return QByteArray::number(account, 16).rightJustified(4, '0').toUpper();
}

QByteArray applicationIdRequest() {
    return relayRequest(RelayCommand::ApplicationId, QByteArray(1, static_cast<char>(kApplicationIdPayload)));
}

QByteArray accountVerifyRequest(std::uint8_t pathCode, std::uint16_t account) {
    return accountRequest(RelayCommand::AccountVerify, pathCode, account);
}

QByteArray setLinkRequest(std::uint8_t pathCode, std::uint16_t account) {
    return accountRequest(RelayCommand::SetLink, pathCode, account);
}

QByteArray companyCodeRequest(const QString& companyCode) {
    // The code is cut after conversion, so the length counts Windows-1252 bytes. "AB" becomes A B
    // 00 00 00 and "ABCDEFG" becomes "ABCDE".
    QByteArray code = catalog::toCp1252(companyCode).left(kCompanyCodeLength);
    code.append(kCompanyCodeLength - code.size(), '\0');
    return relayRequest(RelayCommand::CompanyCode, code);
}

QByteArray cloudLinkRequest(const MacAddress& mac, bool firstAttempt) {
    // The payload is 17 bytes: kind, 8 reserved bytes, 6 MAC bytes, 00 and the channel byte.
    QByteArray payload(1, static_cast<char>(kCloudRequestKind));
    payload.append(kCloudReservedBytes, '\0');
    for (const std::uint8_t byte : mac)
        payload.append(static_cast<char>(byte));
    payload.append('\0');
    payload.append(static_cast<char>(firstAttempt ? kCloudFirstChannel : kCloudSecondChannel));
    return relayRequest(RelayCommand::CloudLink, payload);
}

MacAddress parseMacText(const QString& text) {
    // The array starts at zero, so the missing parts of "00:1A" leave 00 1A 00 00 00 00.
    MacAddress mac{};
    const QStringList parts = text.split(QLatin1Char(':'));
    for (qsizetype i = 0; i < parts.size() && i < kMacLength; ++i)
        mac[static_cast<std::size_t>(i)] = hexByteOrZero(parts[i].trimmed());
    return mac;
}

} // namespace vxp::link
