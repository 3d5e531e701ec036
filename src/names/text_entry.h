#pragma once
// The encoding of one keypad text in panel memory. A name is a 16-byte entry
// of which the keypads show 14 bytes; the keypad message is 24 bytes. Bytes
// that are no panel character read as nothing; letters of the panel's own
// character set get its codes, everything else its Windows-1252 byte.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vxp::names {

inline constexpr int kTypedNameLength = 14;
inline constexpr int kKeypadMessageLength = 24;

// The entry's first 14 bytes as text.
QString readEntry(QByteArrayView entry);
// A zero-filled 16-byte entry holding at most 15 characters of the text.
QByteArray entryBytes(const QString& text);

QString readKeypadMessage(QByteArrayView message);
// 24 bytes: the text's first 24 characters, zero-filled after them.
QByteArray keypadMessageBytes(const QString& text);

} // namespace vxp::names
