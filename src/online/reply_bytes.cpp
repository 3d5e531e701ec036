/*
 * Bounds-checked readers over a reply's payload; bytes past the end give nothing, and flags past
 * the end give Unknown.
 */
#include "online/reply_bytes.h"

#include <algorithm>

namespace vxp::online {

ReplyBytes replyPayload(QByteArrayView message) {
    if (message.size() < 2) return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.data());
    // The length byte counts the command byte and the payload.
    const std::size_t sent = static_cast<std::size_t>(bytes[0]) + 1;
    // With length byte 3 and ten bytes given, `sent` is 4, so the payload is bytes 2-3. A length
    // byte of 0 gives end 1 and an empty payload.
    const std::size_t end = std::min(sent, static_cast<std::size_t>(message.size()));
    return end < 2 ? ReplyBytes{} : ReplyBytes(bytes + 2, end - 2);
}

std::optional<std::uint8_t> byteAt(ReplyBytes payload, std::size_t index) {
    if (index >= payload.size()) return std::nullopt;
    return payload[index];
}

std::optional<std::uint16_t> wordAt(ReplyBytes payload, std::size_t index) {
    const auto high = byteAt(payload, index);
    const auto low = byteAt(payload, index + 1);
    if (!high || !low) return std::nullopt;
    return static_cast<std::uint16_t>(*high << 8 | *low);
}

Flags bitFlags(ReplyBytes payload, std::size_t index, std::size_t count, std::size_t stride) {
    Flags flags(count, Flag::Unknown);
    for (std::size_t n = 0; n < count; ++n) {
        // Flag n comes from byte index + (n / 8) * stride, bit n % 8. Flag 10 with stride 2 reads
        // bit 2 of byte index + 2.
        if (const auto byte = byteAt(payload, index + n / 8 * stride)) flags[n] = flagOf(*byte >> n % 8 & 1);
    }
    return flags;
}

} // namespace vxp::online
