#pragma once
// The LAN identification exchange of the panel finder: a short request on the
// panel's port, an answer that carries the panel's MAC address.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace vxp::link {

inline constexpr std::uint8_t kIdentificationCommand = 0xC4;

// The relay frame 01 C4 3A.
QByteArray identificationRequest();

// True once the bytes received so far settle what the host answered: eight
// bytes, or a second byte that is not the identification command.
bool answerComplete(QByteArrayView received);

// Bytes 2-7 as "AA-BB-CC-DD-EE-FF" when byte 1 is the identification command
// and all eight bytes arrived; nothing otherwise.
std::optional<QString> answerMac(QByteArrayView received);

} // namespace vxp::link
