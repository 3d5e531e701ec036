/*
 * Converts secrets to their stored form and back. protect() turns the text into Windows-1252
 * bytes, encrypts them with RC4 keyed by the SHA-1 digest of the pass phrase, and writes the
 * result as Base64. unprotect() undoes those steps in reverse order. The one-argument forms read
 * the pass phrase from a new SettingsFile on each call.
 */
#include "catalog/text_protection.h"

#include "catalog/cp1252.h"
#include "catalog/rc4.h"
#include "catalog/settings_file.h"

#include <QCryptographicHash>

namespace vxp::catalog {
namespace {

// The pass phrase is also taken as Windows-1252 bytes, so its 20-byte SHA-1 digest serves as the
// RC4 key.
QByteArray keyOf(const QString& passPhrase) {
    return QCryptographicHash::hash(toCp1252(passPhrase), QCryptographicHash::Sha1);
}

} // namespace

QString protect(const QString& text) {
    return protect(text, SettingsFile().protectionPassPhrase());
}

QString unprotect(const QString& stored) {
    return unprotect(stored, SettingsFile().protectionPassPhrase());
}

QString protect(const QString& text, const QString& passPhrase) {
    return QString::fromLatin1(rc4(keyOf(passPhrase), toCp1252(text)).toBase64());
}

QString unprotect(const QString& stored, const QString& passPhrase) {
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(stored.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return {};
    return fromCp1252(rc4(keyOf(passPhrase), decoded.decoded));
}

} // namespace vxp::catalog
