#pragma once
// Windows-1252, the code page of the panels' texts and of stored secrets.
#include <QByteArray>
#include <QString>

namespace vxp::catalog {

// Characters without a code-page byte become '?'.
QByteArray toCp1252(const QString& text);
char16_t cp1252ToUnicode(unsigned char byte);
// Returns -1 when the character has no code-page byte.
int unicodeToCp1252(char16_t ch);
QString fromCp1252(const QByteArray& bytes);

} // namespace vxp::catalog
