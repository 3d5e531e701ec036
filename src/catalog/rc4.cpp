/*
 * Implements RC4 in a single function. A key schedule permutes a 256-byte state using the key
 * bytes in turn, then each data byte is XORed with the next keystream byte drawn from that state.
 * The state is local, so calls share nothing.
 */
#include "catalog/rc4.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace vxp::catalog {

QByteArray rc4(QByteArrayView key, QByteArrayView data) {
    if (key.isEmpty()) return {};
    const qsizetype keyLength = std::min<qsizetype>(key.size(), 256);

    std::array<std::uint8_t, 256> state{};
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        // uint8_t arithmetic wraps modulo 256, and i % keyLength repeats a 3-byte key as k0 k1 k2
        // k0 and so on.
        j = static_cast<std::uint8_t>(j + state[i] +
                                      static_cast<std::uint8_t>(key[static_cast<qsizetype>(i) % keyLength]));
        std::swap(state[i], state[j]);
    }

    QByteArray out(data.size(), Qt::Uninitialized);
    std::uint8_t i = 0;
    j = 0;
    for (qsizetype n = 0; n < data.size(); ++n) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        const std::uint8_t keystream = state[static_cast<std::uint8_t>(state[i] + state[j])];
        out[n] = static_cast<char>(static_cast<std::uint8_t>(data[n]) ^ keystream);
    }
    return out;
}

} // namespace vxp::catalog
