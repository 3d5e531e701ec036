/*
 * Makes and checks stored passwords using one Room for the whole process, which holds the column
 * width and pass phrase of the connected database. Its default width is the largest int, so until
 * a room is set, storedOperatorPassword always makes a hash.
 */
#include "db/operator_password.h"

#include "catalog/text_protection.h"
#include "db/password_hash.h"

#include <limits>

namespace vxp::db {
namespace {

struct Room {
    int characters = std::numeric_limits<int>::max();
    QString passPhrase;
};

// A function-local static, created on first use.
Room& room() {
    static Room current;
    return current;
}

// Only operator 1's password is upper-cased, so "abc1" and "ABC1" match for that operator alone.
QString comparable(int code, const QString& password) {
    return code == kBuiltInAdministratorCode ? password.toUpper() : password;
}

} // namespace

void setStoredPasswordRoom(int characters, const QString& passPhrase) {
    room() = {characters, passPhrase};
}

void forgetStoredPasswordRoom() {
    room() = {};
}

QString storedOperatorPassword(int code, const QString& password) {
    const Room& current = room();
    // A column at least as wide as a hash always gets the hash.
    if (current.characters >= kPasswordHashLength) return hashPassword(comparable(code, password));
    const QString legacy = catalog::protect(password, current.passPhrase);
    // The older form is refused when it is too long for the column, or when unprotecting it does
    // not give back the typed password.
    if (legacy.size() > current.characters || catalog::unprotect(legacy, current.passPhrase) != password)
        return {};
    return legacy;
}

bool operatorPasswordMatches(int code, const QString& stored, const QString& typed,
                             const QString& passPhrase) {
    if (typed.isEmpty()) return false;
    if (isPasswordHash(stored)) return verifyPasswordHash(stored, comparable(code, typed));
    const QString legacy = catalog::unprotect(stored, passPhrase);
    // An empty result from unprotect never matches, whatever was typed.
    return !legacy.isEmpty() && comparable(code, legacy) == comparable(code, typed);
}

} // namespace vxp::db
