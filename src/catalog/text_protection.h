#pragma once
// Secrets the database keeps (panels' remote passwords, operators' passwords)
// are stored protected: the text's Windows-1252 bytes, RC4-encrypted with the
// SHA-1 digest of a pass phrase, in standard Base64 with padding. The format is
// that of existing databases, which must keep opening.
#include <QString>

namespace vxp::catalog {

// With the pass phrase of the settings file (Seguranca/FraseProtecao).
QString protect(const QString& text);
QString unprotect(const QString& stored);

// Characters without a Windows-1252 byte are protected as '?'.
QString protect(const QString& text, const QString& passPhrase);
// Blanks around the stored text are ignored. Stored text that is not Base64
// unprotects to empty text: no secret can be recovered from it, and showing
// decrypted noise would be no better.
QString unprotect(const QString& stored, const QString& passPhrase);

} // namespace vxp::catalog
