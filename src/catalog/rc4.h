#pragma once
// The RC4 stream cipher: the data XORed with the keystream of the key. The same
// call encrypts and decrypts; every call starts a fresh key schedule.
#include <QByteArray>
#include <QByteArrayView>

namespace vxp::catalog {

// Keys of 1..256 bytes (longer keys use their first 256). An empty key has no
// keystream and yields an empty result, never the data in the clear.
QByteArray rc4(QByteArrayView key, QByteArrayView data);

} // namespace vxp::catalog
