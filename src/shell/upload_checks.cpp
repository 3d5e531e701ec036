/*
 * Compares the account bytes of a configuration image, found at an address that depends on the
 * model, with two things: the working copy's bytes and the account string a connection used. Both
 * sides go through accountDigitsText, so a nibble of 10 and a nibble of 0 compare equal.
 */
#include "shell/upload_checks.h"

#include "editor/core/working_copy.h"

namespace vxp::shell {

namespace {
constexpr int kCheckedBytes = 4;
constexpr int kMainFamilyAddress = 512;
constexpr int kLargePanelAddress = 3337;
constexpr int kPanelZero = 0xA;

int digit(int nibble) {
    return nibble == kPanelZero ? 0 : nibble;
}

// Bytes past the end of the image read as zero instead of failing, so a short image still yields
// count bytes.
QByteArray imageBytes(const QByteArray& image, int address, int count) {
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        if (address + i < image.size()) bytes[i] = image.at(address + i);
    return bytes;
}
} // namespace

int consistencyCheckAddress(catalog::ModelCode model) {
    return catalog::isLargePanel(model) ? kLargePanelAddress : kMainFamilyAddress;
}

QString accountDigitsText(const QByteArray& bytes) {
    QString text;
    for (const char byte : bytes) {
        const int value = static_cast<unsigned char>(byte);
        // Each nibble becomes one uppercase hexadecimal digit, with 10 read as 0. For example,
        // byte 0x1A gives "10" and byte 0x2F gives "2F".
        text += QString::number(digit(value >> 4), 16).toUpper();
        text += QString::number(digit(value & 0x0F), 16).toUpper();
    }
    return text;
}

bool imageMatchesWorkingCopy(const QByteArray& image, const editor::WorkingCopy& copy) {
    const int address = consistencyCheckAddress(copy.model());
    QByteArray held(kCheckedBytes, '\0');
    for (int i = 0; i < kCheckedBytes; ++i)
        held[i] = static_cast<char>(copy.byte(address + i));
    return accountDigitsText(imageBytes(image, address, kCheckedBytes)) == accountDigitsText(held);
}

bool configuredAccountDiffers(const QByteArray& image, catalog::ModelCode model,
                              const QString& connectionAccount) {
    // Only the first two bytes, which make four digits, are compared. The comparison ignores case
    // and any blanks around the connection's account.
    const QString configured = accountDigitsText(imageBytes(image, consistencyCheckAddress(model), 2));
    return configured.compare(connectionAccount.trimmed(), Qt::CaseInsensitive) != 0;
}

} // namespace vxp::shell
