#pragma once
// CRC that protects every panel message: polynomial 0x8005, initial value 0,
// no reflection, no final XOR (CRC-16/BUYPASS). Sent high byte first.
#include <QByteArrayView>

#include <cstdint>

namespace vxp::link {

std::uint16_t crc16(QByteArrayView data);

} // namespace vxp::link
