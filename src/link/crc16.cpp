/*
 * Computes the message CRC one bit at a time, most significant bit first, with no lookup table.
 */
#include "link/crc16.h"

namespace vxp::link {

std::uint16_t crc16(QByteArrayView data) {
    constexpr std::uint16_t polynomial = 0x8005;
    std::uint16_t crc = 0;
    for (const char byte : data) {
        // Each byte enters the register's high half, so its top bit is the first one tested.
        crc ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(byte) << 8);
        for (int bit = 0; bit < 8; ++bit) {
            const bool topBit = (crc & 0x8000) != 0;
            crc = static_cast<std::uint16_t>(crc << 1);
            if (topBit) crc ^= polynomial;
        }
    }
    return crc;
}

} // namespace vxp::link
