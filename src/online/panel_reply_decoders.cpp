/*
 * Decodes the payloads of the short panel replies into the status structs. Bit positions are
 * chosen by frame kind and, for the PGMs, also by model. Every read goes through byteAt or
 * bitFlags, so a payload too short for a field yields Unknown rather than Clear. The communicator
 * frame always gets the empty default of each struct.
 */
#include "online/panel_reply_decoders.h"
#include "catalog/model_codes.h"

#include <vector>

namespace vxp::online {

namespace models = catalog::models;
namespace {

constexpr int kSirenBit = 2;

// An absent byte gives Unknown; otherwise the bit is shifted down and masked. Byte 0x44 at bit 2
// gives Set.
Flag bitOf(std::optional<std::uint8_t> byte, int bit) {
    return byte ? flagOf(*byte >> bit & 1) : Flag::Unknown;
}

// Bit of PGM 1, 2, 3... in the function status byte.
std::vector<int> pgmBits(FrameKind frame, catalog::ModelCode model) {
    switch (frame) {
    case FrameKind::Standard:
    case FrameKind::Orx330Net:
        // The ORX 310 RF reports only PGM 1, at bit 5, the bit the other first-generation panels
        // use for PGM 2.
        if (model == models::kOrx310Rf) return {5};
        return {6, 5};
    case FrameKind::Novo:
        return {6, 5, 4};
    case FrameKind::Large:
        return {6};
    case FrameKind::Communicator:
        break;
    }
    // Reached by the communicator and by any value outside the listed kinds: no PGM flags.
    return {};
}

} // namespace

bool hasSirenAndPgmStatus(catalog::FirmwareByte firmware) {
    return firmware >= catalog::kFirmware1_20;
}

FunctionStatus decodeFunctionStatus(FrameKind frame, catalog::ModelCode model, ReplyBytes payload) {
    FunctionStatus status;
    // Siren stays Unknown and pgm stays empty, so the communicator frame shows nothing as
    // reported.
    if (frame == FrameKind::Communicator) return status;
    const auto byte = byteAt(payload, 0);
    status.siren = bitOf(byte, kSirenBit);
    // One flag per PGM in order. An empty payload still gives the full count of Unknown flags, so
    // Novo gets three.
    for (const int bit : pgmBits(frame, model))
        status.pgm.push_back(bitOf(byte, bit));
    return status;
}

BypassedZones decodeBypassedZones(FrameKind frame, ReplyBytes payload) {
    switch (frame) {
    case FrameKind::Standard:
    case FrameKind::Orx330Net:
        // Bits 0-47 span bytes 0-5; a shorter payload leaves its missing zones Unknown.
        return {bitFlags(payload, 0, 48)};
    case FrameKind::Novo:
        return {bitFlags(payload, 0, 64)};
    case FrameKind::Large:
        return {bitFlags(payload, 0, 250)}; // the bits of zones 251-256 mean nothing
    case FrameKind::Communicator:
        break;
    }
    return {};
}

BusDevices decodeBusDevices(FrameKind frame, ReplyBytes payload) {
    const Flags present = bitFlags(payload, 0, 32); // bit j of byte i at 8i + j
    const auto bits = [&present](std::size_t first, std::size_t count) {
        return Flags(present.begin() + static_cast<std::ptrdiff_t>(first),
                     present.begin() + static_cast<std::ptrdiff_t>(first + count));
    };
    const auto join = [](Flags head, const Flags& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Keypads are bits 0-3 and receivers bits 4-7. Novo returns here with the board receiver
    // Unknown and no expanders, so only byte 0 matters to it.
    BusDevices devices{bits(0, 4), bits(4, 4), Flag::Unknown, {}, {}};
    if (frame != FrameKind::Large) return devices;
    // Receivers 5-8 sit at bits 18-21. `present` always has 32 entries, so index 22 is in range
    // even when the payload is short.
    devices.receivers = join(devices.receivers, bits(18, 4));
    devices.boardReceiver = present[22];
    devices.pgmExpanders = bits(8, 4);
    // The twelve zone expanders are spread over bits 12-15, 16-17, 23 and 24-28 (4 + 2 + 1 + 5).
    // Bits 29-31 are not read.
    devices.zoneExpanders = join(join(join(bits(12, 4), bits(16, 2)), bits(23, 1)), bits(24, 5));
    return devices;
}

ArmReply decodeArmReply(ReplyBytes payload) {
    // Refused is bit 7 of byte 0.
    return {bitOf(byteAt(payload, 0), 7)};
}

DownloadProgress decodeDownloadProgress(ReplyBytes payload) {
    const auto value = byteAt(payload, 0);
    // An empty payload gives no percent and an Unknown outcome.
    if (!value) return {};
    DownloadProgress progress;
    // 0-99 is Running with its percent, and 100 is Completed at 100. 101-254 is Completed with no
    // percent, and 255 is Failed with no percent.
    if (*value <= 100) progress.percent = *value;
    if (*value < 100)
        progress.outcome = DownloadOutcome::Running;
    else
        progress.outcome = *value == 255 ? DownloadOutcome::Failed : DownloadOutcome::Completed;
    return progress;
}

} // namespace vxp::online
