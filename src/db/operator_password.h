#pragma once
// How operators' passwords are stored and checked. New passwords are stored as
// hashes (password_hash.h); the older protected form still checks as before.
// The built-in administrator (code 1) has a password compared without regard
// to case, so its hash is made of the upper-case form.
#include <QString>

namespace vxp::db {

inline constexpr int kBuiltInAdministratorCode = 1;
inline constexpr char kBuiltInAdministratorLogin[] = "ADMIN";

// The stored form of operator code's new password; empty when it could not be
// made.
QString storedOperatorPassword(int code, const QString& password);

// Whether typed is the password stored for operator code. Never true for an
// empty password, so a damaged stored value that reads as empty text opens
// nothing.
bool operatorPasswordMatches(int code, const QString& stored, const QString& typed,
                             const QString& passPhrase);

} // namespace vxp::db
