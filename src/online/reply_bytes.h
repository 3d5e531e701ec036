#pragma once
// Safe reading of a queued reply. The link queues a reply message from its
// length byte on, padded with zeros to the slot size; only the bytes that the
// length byte counts were sent by the panel, so the decoders read those and
// nothing past them.
#include "online/status_model.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <span>

namespace vxp::online {

using ReplyBytes = std::span<const std::uint8_t>;

// The payload (the bytes after the command byte) of a reply message, cut at
// the message's own length and at the end of the bytes given.
ReplyBytes replyPayload(QByteArrayView message);

std::optional<std::uint8_t> byteAt(ReplyBytes payload, std::size_t index);
// Big-endian, both bytes needed.
std::optional<std::uint16_t> wordAt(ReplyBytes payload, std::size_t index);

// count flags from bit 0 of payload[index] on, then from the byte `stride`
// further (bit j of byte index + k * stride is flag 8k + j); flags of missing
// bytes are Unknown.
Flags bitFlags(ReplyBytes payload, std::size_t index, std::size_t count, std::size_t stride = 1);

} // namespace vxp::online
