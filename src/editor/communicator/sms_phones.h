#pragma once
// The five SMS phone numbers of the "GPRS" page, each in a 10-byte phone
// slot: 20 nibbles, high nibble first, 1..9 the digits, 0xA "0", 0xD ","
// (a pause), 0xE "*", 0xF "#"; the other nibbles hold nothing.
#include "editor/core/working_copy.h"

#include <QString>

#include <array>

namespace vxp::editor {

inline constexpr int kSmsPhones = 5;
inline constexpr int kPhoneSlotBytes = 10;
inline constexpr int kPhoneSlotCharacters = 2 * kPhoneSlotBytes;

// Slot 1..5.
int smsPhoneAddress(int slot);

// The characters of the slot's nibbles in order, trimmed.
QString readPhoneSlot(const WorkingCopy& copy, int address);
// Clears the slot, then writes the first 20 characters; a character without
// a code writes a nibble that holds nothing.
void writePhoneSlot(WorkingCopy& copy, int address, const QString& phone);

// What a phone cell accepts: digits, "#", "*" and ",", at most 20 of them.
QString phoneCharactersOnly(const QString& text);

using SmsPhoneRows = std::array<QString, kSmsPhones>;

SmsPhoneRows readSmsPhones(const WorkingCopy& copy);
// Clears every slot, then stores the non-empty rows (trimmed) from slot 1 on,
// so the numbers close up towards slot 1.
void writeSmsPhones(WorkingCopy& copy, const SmsPhoneRows& rows);

} // namespace vxp::editor
