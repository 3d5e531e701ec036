#pragma once
// The communicator's remote access as its pages edit it: the remote
// connection password (three bytes at 268..270, two digits per byte, high
// nibble first, 0xA for the digit 0) and the account the communicator sends
// (text at 243..247), with the checks that guard every save.
#include "editor/core/working_copy.h"

#include <QString>

#include <optional>

namespace vxp::editor {

inline constexpr int kCommunicatorPasswordAddress = 268;
inline constexpr int kCommunicatorPasswordDigits = 6;
inline constexpr int kCommunicatorAccountAddress = 243;
inline constexpr int kCommunicatorAccountField = 5;
inline constexpr int kCommunicatorAccountCharacters = 4;

// The digits of the six nibbles in order; nibbles that hold no digit add nothing.
QString readCommunicatorPassword(const WorkingCopy& copy);
// Clears the three bytes, then writes the first six characters of the trimmed
// text, "0" as 0xA, "1".."9" as themselves, anything else as 0.
void writeCommunicatorPassword(WorkingCopy& copy, const QString& password);
bool sameCommunicatorPassword(const WorkingCopy& a, const WorkingCopy& b);

// The text up to the first zero byte of the field.
QString readCommunicatorAccount(const WorkingCopy& copy);
// The trimmed text, at most four characters, zero-padded to the field.
void writeCommunicatorAccount(WorkingCopy& copy, const QString& account);

struct CommunicatorAccess {
    QString password;
    QString confirmation;
    QString account;
};

// The confirmation box's check when it loses the focus.
bool confirmationDiffers(const QString& password, const QString& confirmation);
// The translated message of the first failure: a password of six digits, its
// confirmation equal, an account of four characters (all trimmed).
std::optional<QString> communicatorAccessProblem(const CommunicatorAccess& access);

} // namespace vxp::editor
