#pragma once
// Parameter blocks of the Firebird client library and the reading of its
// status vectors. Private to the files that call the library.
#include "db/firebird_client.h"

#include <ibase.h>

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vxp::db {

// Tagged items appended to a parameter block. Texts longer than their length
// field can hold make the block invalid instead of being cut.
class ParameterBlock {
  public:
    explicit ParameterBlock(QByteArray header) : bytes_(std::move(header)) {}

    // One-byte length field (database and service attach blocks).
    void addText(char tag, const QString& text) { addBytes(tag, text.toUtf8(), 1); }
    // Two-byte length field (service action blocks).
    void addLongText(char tag, const QString& text) { addBytes(tag, text.toUtf8(), 2); }
    void addByte(char tag, char value) {
        bytes_.append(tag);
        bytes_.append(value);
    }
    // Tag, one-byte length 4, little-endian value (database blocks).
    void addNumber(char tag, std::uint32_t value) {
        bytes_.append(tag);
        bytes_.append(char(4));
        appendLittleEndian(value);
    }
    // Tag and a bare little-endian 32-bit value (service action blocks).
    void addBareNumber(char tag, std::uint32_t value) {
        bytes_.append(tag);
        appendLittleEndian(value);
    }

    bool valid() const { return valid_ && bytes_.size() <= 0x7FFF; }
    const char* data() const { return bytes_.constData(); }
    short size() const { return short(bytes_.size()); }

  private:
    void addBytes(char tag, const QByteArray& value, int lengthBytes) {
        const qsizetype limit = lengthBytes == 1 ? 0xFF : 0xFFFF;
        if (value.size() > limit) {
            valid_ = false;
            return;
        }
        bytes_.append(tag);
        bytes_.append(char(value.size() & 0xFF));
        if (lengthBytes == 2) bytes_.append(char((value.size() >> 8) & 0xFF));
        bytes_.append(value);
    }
    void appendLittleEndian(std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_.append(char((value >> (8 * i)) & 0xFF));
    }

    QByteArray bytes_;
    bool valid_ = true;
};

// The error code and every message line of a status vector.
inline FirebirdStatus statusOf(const ISC_STATUS* status) {
    FirebirdStatus result;
    if (status[0] != 1 || status[1] == 0) return result;
    result.code = long(status[1]);
    const ISC_STATUS* cursor = status;
    char line[1024];
    while (fb_interpret(line, sizeof line, &cursor) > 0) {
        if (!result.message.isEmpty()) result.message += QStringLiteral(" - ");
        result.message += QString::fromUtf8(line);
    }
    return result;
}

inline FirebirdStatus parameterTooLong() {
    return {-1, QStringLiteral("A name or password is too long for the database client")};
}

} // namespace vxp::db
