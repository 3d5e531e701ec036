#pragma once
// Operators' passwords are stored as salted, deliberately slow hashes
// (Argon2id through libsodium, interactive limits: about 64 MiB and a fraction
// of a second per check). Databases written before keep the reversible
// protected form; such a password still logs in once and is replaced by a
// hash at that login.
#include <QString>

namespace vxp::db {

// The longest stored form hashPassword gives: what a column needs to hold any.
inline constexpr int kPasswordHashLength = 128;

// The stored form of a new password; empty when the hash could not be made
// (out of memory), which callers treat as a failed save.
QString hashPassword(const QString& password);

// Whether stored is a hash made by hashPassword (rather than the older
// protected form).
bool isPasswordHash(const QString& stored);

// Whether password is the one stored as hash.
bool verifyPasswordHash(const QString& stored, const QString& password);

} // namespace vxp::db
