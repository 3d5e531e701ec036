/*
 * Wraps libsodium's password hashing: hashPassword makes a self-describing hash string with the
 * interactive limits, isPasswordHash tells such strings from the older form by their "$argon2"
 * prefix, and verifyPasswordHash checks a password against one. Hashing and checking both start
 * libsodium once through sodiumReady and fail when it cannot start: hashing gives an empty string
 * and checking gives false.
 */
#include "db/password_hash.h"

#include <sodium.h>

#include <QByteArray>

#include <algorithm>

namespace vxp::db {
namespace {

// crypto_pwhash_STRBYTES counts the terminating NUL, so any hash string fits in
// kPasswordHashLength characters.
static_assert(crypto_pwhash_STRBYTES <= kPasswordHashLength + 1);

bool sodiumReady() {
    // The function-local static runs sodium_init only once. Both 0 and 1 (already started) count
    // as ready, and a failure is kept for every later call.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString hashPassword(const QString& password) {
    if (!sodiumReady()) return {};
    const QByteArray bytes = password.toUtf8();
    char stored[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(stored, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(stored);
}

bool isPasswordHash(const QString& stored) {
    return stored.trimmed().startsWith(QStringLiteral("$argon2"));
}

bool verifyPasswordHash(const QString& stored, const QString& password) {
    if (!sodiumReady() || !isPasswordHash(stored)) return false;
    const QByteArray hash = stored.trimmed().toLatin1();
    // A string that leaves no room for the NUL is rejected. The zero-filled buffer supplies the
    // terminator that crypto_pwhash_str_verify needs.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    char terminated[crypto_pwhash_STRBYTES] = {};
    std::copy(hash.begin(), hash.end(), terminated);
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(terminated, bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

} // namespace vxp::db
