/*
 * Builds the identification request and judges the bytes a host sends back. Byte 1 tells whether
 * the host answered with the identification command, and bytes 2 to 7 carry its MAC.
 */
#include "link/identification_answer.h"

#include "link/frames.h"

#include <QStringList>

namespace vxp::link {

namespace {

constexpr qsizetype kCommandOffset = 1;
constexpr qsizetype kMacOffset = 2;
constexpr qsizetype kMacLength = 6;
// Bytes 2-7 hold the MAC, so an answer that carries one has at least eight bytes.
constexpr qsizetype kAnswerLength = kMacOffset + kMacLength;

bool identifies(QByteArrayView received) {
    return received.size() > kCommandOffset &&
           static_cast<std::uint8_t>(received[kCommandOffset]) == kIdentificationCommand;
}

} // namespace

QByteArray identificationRequest() {
    return relayFrame(kIdentificationCommand, {});
}

bool answerComplete(QByteArrayView received) {
    // A second byte other than 0xC4 settles the answer without waiting for eight bytes. With one
    // byte or none, nothing is settled yet.
    return received.size() >= kAnswerLength || (received.size() > kCommandOffset && !identifies(received));
}

std::optional<QString> answerMac(QByteArrayView received) {
    if (received.size() < kAnswerLength || !identifies(received)) return std::nullopt;
    QStringList groups;
    for (const char byte : received.sliced(kMacOffset, kMacLength))
        groups
            << QStringLiteral("%1").arg(static_cast<std::uint8_t>(byte), 2, 16, QLatin1Char('0')).toUpper();
    return groups.join(u'-');
}

} // namespace vxp::link
