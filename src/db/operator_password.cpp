#include "db/operator_password.h"

#include "catalog/text_protection.h"
#include "db/password_hash.h"

namespace vxp::db {
namespace {

QString comparable(int code, const QString& password) {
    return code == kBuiltInAdministratorCode ? password.toUpper() : password;
}

} // namespace

QString storedOperatorPassword(int code, const QString& password) {
    return hashPassword(comparable(code, password));
}

bool operatorPasswordMatches(int code, const QString& stored, const QString& typed,
                             const QString& passPhrase) {
    if (typed.isEmpty()) return false;
    if (isPasswordHash(stored)) return verifyPasswordHash(stored, comparable(code, typed));
    const QString legacy = catalog::unprotect(stored, passPhrase);
    return !legacy.isEmpty() && comparable(code, legacy) == comparable(code, typed);
}

} // namespace vxp::db
