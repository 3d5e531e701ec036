/*
 * Decodes the communicator's status reply into a CommunicatorStatus by fixed offsets. Each field
 * is read only when the payload reaches it, so a short reply leaves the fields past its end empty
 * or Unknown instead of failing.
 */
#include "online/communicator_decoder.h"

#include "catalog/panel_conversions.h"

namespace vxp::online {
namespace {

constexpr std::size_t kFirmwareText = 1; // three characters, the first also the firmware byte
constexpr std::size_t kFirmwareTextLength = 3;
constexpr std::size_t kImei = 9;
constexpr std::size_t kImeiLength = 15;

// A text field the reply carried whole; it ends at its first zero byte.
std::optional<QString> textAt(ReplyBytes payload, std::size_t index, std::size_t length) {
    // Only a whole field counts: the IMEI needs a payload of at least 24 bytes.
    if (payload.size() < index + length) return std::nullopt;
    return catalog::bytesToText(payload.subspan(index, length));
}

Flag flagWhen(std::optional<std::uint8_t> byte, bool (*lit)(std::uint8_t)) {
    // A missing byte reads Unknown, never Clear.
    return byte ? flagOf(lit(*byte)) : Flag::Unknown;
}

} // namespace

CommunicatorStatus decodeCommunicatorStatus(ReplyBytes payload) {
    CommunicatorStatus status;
    status.product = byteAt(payload, 0);
    status.firmware = byteAt(payload, kFirmwareText);
    status.firmwareText = textAt(payload, kFirmwareText, kFirmwareTextLength);
    status.digitalInput = flagWhen(byteAt(payload, 4), [](std::uint8_t b) { return b != 0; });
    // A level above 100 is left unset.
    if (const auto level = byteAt(payload, 5); level && *level <= 100) status.gsmLevelPercent = *level;
    status.linePresent = flagWhen(byteAt(payload, 6), [](std::uint8_t b) { return b == 1; });
    // The line switch lamp is lit by a zero byte.
    status.lineSwitchLamp = flagWhen(byteAt(payload, 7), [](std::uint8_t b) { return b == 0; });
    status.pgmLamp = flagWhen(byteAt(payload, 8), [](std::uint8_t b) { return b != 0; });
    status.imei = textAt(payload, kImei, kImeiLength);
    return status;
}

} // namespace vxp::online
