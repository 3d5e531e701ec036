#pragma once
// How operators' passwords are stored and checked. New passwords are stored as
// hashes (password_hash.h); the older protected form still checks as before.
// The built-in administrator (code 1) has a password compared without regard
// to case, so its hash is made of the upper-case form.
//
// A delivered database may have a password column too narrow for a hash that
// the program's account is not allowed to widen. There new passwords keep the
// older protected form until the column is widened.
#include <QString>

namespace vxp::db {

inline constexpr int kBuiltInAdministratorCode = 1;
inline constexpr char kBuiltInAdministratorLogin[] = "ADMIN";

// What the connected database's password column holds (USU_SENHA, in
// characters) and the pass phrase of the older form; learnt at every
// connection, forgotten when it closes (a column wide enough for any hash).
// Database work runs on one thread: so does this.
void setStoredPasswordRoom(int characters, const QString& passPhrase);
void forgetStoredPasswordRoom();

// The stored form of operator code's new password: a hash where the column
// holds one, else the older protected form; empty when neither can be made
// or fits, or when the older form cannot keep every character.
QString storedOperatorPassword(int code, const QString& password);

// Whether typed is the password stored for operator code. Never true for an
// empty password, so a damaged stored value that reads as empty text opens
// nothing.
bool operatorPasswordMatches(int code, const QString& stored, const QString& typed,
                             const QString& passPhrase);

} // namespace vxp::db
