/*
 * Converts the five SMS phone numbers between working-copy bytes and text. Each slot packs 20
 * characters into 10 bytes as nibbles, high nibble first. readSmsPhones decodes every slot in
 * order, while writeSmsPhones packs the non-empty rows into consecutive slots from slot 1 and
 * clears the rest. phoneCharactersOnly filters typed text down to the characters a slot can
 * encode.
 */
#include "editor/communicator/sms_phones.h"

namespace vxp::editor {
namespace {

// Slot 1 starts at 1494 + 10 = 1504, so slot 5 covers 1544..1553.
constexpr int kFirstSmsSlotBase = 1494;

// Nibbles 0, 0xB and 0xC have no character and yield an empty string, so an unused nibble adds
// nothing to the text.
QString nibbleCharacter(int nibble) {
    switch (nibble) {
    case 0xA:
        return QStringLiteral("0");
    case 0xD:
        return QStringLiteral(",");
    case 0xE:
        return QStringLiteral("*");
    case 0xF:
        return QStringLiteral("#");
    default:
        return nibble >= 1 && nibble <= 9 ? QString::number(nibble) : QString();
    }
}

// Returns 0 for any character without a code; 0 is also the nibble that holds nothing, which is
// why phoneCharactersOnly treats 0 as a refusal.
std::uint8_t characterNibble(QChar c) {
    if (c == u'0') return 0xA;
    if (c >= u'1' && c <= u'9') return static_cast<std::uint8_t>(c.unicode() - u'0');
    if (c == u',') return 0xD;
    if (c == u'*') return 0xE;
    if (c == u'#') return 0xF;
    return 0;
}

} // namespace

int smsPhoneAddress(int slot) {
    return kFirstSmsSlotBase + kPhoneSlotBytes * slot;
}

QString readPhoneSlot(const WorkingCopy& copy, int address) {
    QString phone;
    for (int i = 0; i < kPhoneSlotBytes; ++i) {
        const std::uint8_t byte = copy.byte(address + i);
        phone += nibbleCharacter(byte >> 4);
        phone += nibbleCharacter(byte & 0x0F);
    }
    return phone.trimmed();
}

void writePhoneSlot(WorkingCopy& copy, int address, const QString& phone) {
    std::array<std::uint8_t, kPhoneSlotBytes> slot{};
    // Even positions fill the high nibble and odd ones the low: "12#" gives bytes 0x12, 0xF0, then
    // zeros; characters past the 20th are dropped.
    for (int k = 0; k < phone.size() && k < kPhoneSlotCharacters; ++k) {
        const std::uint8_t code = characterNibble(phone[k]);
        slot[static_cast<std::size_t>(k / 2)] |= k % 2 == 0 ? static_cast<std::uint8_t>(code << 4) : code;
    }
    for (int i = 0; i < kPhoneSlotBytes; ++i)
        copy.setByte(address + i, slot[static_cast<std::size_t>(i)]);
}

QString phoneCharactersOnly(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (characterNibble(c) != 0 && kept.size() < kPhoneSlotCharacters) kept += c;
    return kept;
}

SmsPhoneRows readSmsPhones(const WorkingCopy& copy) {
    SmsPhoneRows rows;
    for (int slot = 1; slot <= kSmsPhones; ++slot)
        rows[static_cast<std::size_t>(slot - 1)] = readPhoneSlot(copy, smsPhoneAddress(slot));
    return rows;
}

void writeSmsPhones(WorkingCopy& copy, const SmsPhoneRows& rows) {
    int slot = 1;
    // Example: rows "", "55", "", "7", "" store "55" in slot 1 and "7" in slot 2, and the second
    // loop clears slots 3..5, so each slot is written exactly once.
    for (const QString& row : rows)
        if (const QString phone = row.trimmed(); !phone.isEmpty())
            writePhoneSlot(copy, smsPhoneAddress(slot++), phone);
    for (; slot <= kSmsPhones; ++slot)
        writePhoneSlot(copy, smsPhoneAddress(slot), QString());
}

} // namespace vxp::editor
