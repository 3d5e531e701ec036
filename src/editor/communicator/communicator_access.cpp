/*
 * Encodes and checks the communicator's remote password and account in the working copy. The
 * password packs six digits into nibbles; the account is short zero-terminated Latin-1 text.
 * communicatorAccessProblem is the check run before saving, while the writers accept any text and
 * encode what they can.
 */
#include "editor/communicator/communicator_access.h"

#include "catalog/language.h"

#include <algorithm>

namespace vxp::editor {
namespace {

constexpr std::uint8_t kZeroDigit = 0xA;

std::uint8_t digitCode(QChar c) {
    if (c == u'0') return kZeroDigit;
    if (c >= u'1' && c <= u'9') return static_cast<std::uint8_t>(c.unicode() - u'0');
    // Any non-digit gives 0, a nibble the reader skips.
    return 0;
}

} // namespace

QString readCommunicatorPassword(const WorkingCopy& copy) {
    QString digits;
    for (int i = 0; i < kCommunicatorPasswordDigits; ++i) {
        const std::uint8_t byte = copy.byte(kCommunicatorPasswordAddress + i / 2);
        // Example: bytes 0x1A 0x23 0x40 read as "10234". 0xA is the digit 0 and the trailing zero
        // nibble is skipped, so a partly filled field reads back shorter.
        const int nibble = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
        if (nibble == kZeroDigit)
            digits += u'0';
        else if (nibble >= 1 && nibble <= 9)
            digits += QChar(u'0' + nibble);
    }
    return digits;
}

void writeCommunicatorPassword(WorkingCopy& copy, const QString& password) {
    // Zero-initialised, so positions past the text's end stay empty nibbles and each nibble is
    // ORed in exactly once.
    std::uint8_t bytes[kCommunicatorPasswordDigits / 2]{};
    const QString text = password.trimmed().left(kCommunicatorPasswordDigits);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::uint8_t code = digitCode(text[i]);
        // Even positions fill the high nibble; "102345" becomes 0x1A 0x23 0x45.
        bytes[i / 2] |= i % 2 == 0 ? static_cast<std::uint8_t>(code << 4) : code;
    }
    for (int i = 0; i < kCommunicatorPasswordDigits / 2; ++i)
        copy.setByte(kCommunicatorPasswordAddress + i, bytes[i]);
}

bool sameCommunicatorPassword(const WorkingCopy& a, const WorkingCopy& b) {
    for (int i = 0; i < kCommunicatorPasswordDigits / 2; ++i)
        if (a.byte(kCommunicatorPasswordAddress + i) != b.byte(kCommunicatorPasswordAddress + i))
            return false;
    return true;
}

QString readCommunicatorAccount(const WorkingCopy& copy) {
    QByteArray text;
    for (int i = 0; i < kCommunicatorAccountField; ++i) {
        const std::uint8_t byte = copy.byte(kCommunicatorAccountAddress + i);
        // A zero byte ends the text; without one, all five bytes are read.
        if (byte == 0) break;
        text += static_cast<char>(byte);
    }
    return QString::fromLatin1(text);
}

void writeCommunicatorAccount(WorkingCopy& copy, const QString& account) {
    const QByteArray text = account.trimmed().left(kCommunicatorAccountCharacters).toLatin1();
    // At most four characters are kept, so the fifth byte is always written as zero and the reader
    // always finds an end.
    for (int i = 0; i < kCommunicatorAccountField; ++i)
        copy.setByte(kCommunicatorAccountAddress + i,
                     i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{0});
}

bool confirmationDiffers(const QString& password, const QString& confirmation) {
    return password.trimmed() != confirmation.trimmed();
}

std::optional<QString> communicatorAccessProblem(const CommunicatorAccess& access) {
    // Only digits can be stored: any other character would be saved as an
    // empty nibble and the panel would hold another password than the one typed.
    const QString password = access.password.trimmed();
    // isDigit also accepts non-ASCII digits, which digitCode would store as 0; the ASCII bound
    // excludes them.
    const bool sixDigits = password.size() == kCommunicatorPasswordDigits &&
                           std::all_of(password.begin(), password.end(),
                                       [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
    if (!sixDigits) return catalog::lookup("Senha deve possuir 6 dígitos");
    if (confirmationDiffers(access.password, access.confirmation))
        return catalog::lookup("Senha de confirmação é diferente da senha informada");
    // Only a minimum length is checked; a longer account passes, and writeCommunicatorAccount
    // keeps its first four characters.
    if (access.account.trimmed().size() < kCommunicatorAccountCharacters)
        return catalog::lookup("Conta deve possuir 4 caracteres");
    return std::nullopt;
}

} // namespace vxp::editor
