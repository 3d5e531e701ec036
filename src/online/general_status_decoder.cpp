/*
 * Decodes the general status reply by looking up where the chosen frame keeps each part: a fixed
 * header of model, firmware and armed partitions, the zone bytes, then the readings, clock and
 * extra outputs counted from the layout's supply offset.
 */
#include "online/general_status_decoder.h"
#include "catalog/model_codes.h"

namespace vxp::online {
namespace {

constexpr std::size_t kModel = 0;
constexpr std::size_t kFirmware = 1;
constexpr std::size_t kPartitions = 2;
// Open and violated bytes alternate, so 48 zones fill bytes 3-14 and the large panel's 256 zones
// bytes 3-66.
constexpr std::size_t kFirstZoneByte = 3; // open zones 1-8, then violated zones 1-8, and so on

// Where a frame's status reply keeps what follows the zone bytes: supply,
// battery, hour, minute, day, month, year - 2000, then the extra outputs.
struct StatusLayout {
    std::size_t partitions;
    std::size_t zones;
    std::size_t supply;
    std::size_t pgmOutputs; // at supply + 9
};

std::optional<StatusLayout> layoutOf(FrameKind frame) {
    switch (frame) {
    case FrameKind::Standard:
    case FrameKind::Orx330Net:
        // The first generation has no outputs beyond the supply block.
        return StatusLayout{2, 48, 16, 0};
    case FrameKind::Novo:
        return StatusLayout{4, 64, 20, 16};
    case FrameKind::Large:
        return StatusLayout{8, 256, 68, 16};
    case FrameKind::Communicator:
        break;
    }
    return std::nullopt;
}

std::optional<PanelTime> timeAt(ReplyBytes payload, std::size_t index) {
    const auto hour = byteAt(payload, index);
    const auto minute = byteAt(payload, index + 1);
    // A clock missing either byte is left unset.
    if (!hour || !minute) return std::nullopt;
    return PanelTime{*hour, *minute};
}

std::optional<PanelDate> dateAt(ReplyBytes payload, std::size_t index) {
    const auto day = byteAt(payload, index);
    const auto month = byteAt(payload, index + 1);
    const auto year = byteAt(payload, index + 2);
    if (!day || !month || !year) return std::nullopt;
    // The year byte counts from 2000: 24 gives 2024.
    return PanelDate{*day, *month, 2000 + *year};
}

} // namespace

bool reportsViolatedZones(catalog::FirmwareByte firmware) {
    return firmware < catalog::kFirmware3_00;
}

GeneralStatus decodeGeneralStatus(FrameKind frame, ReplyBytes payload) {
    GeneralStatus status;
    const auto layout = layoutOf(frame);
    if (!layout) return status;

    status.model = byteAt(payload, kModel);
    status.firmware = byteAt(payload, kFirmware);
    status.partitionsArmed = bitFlags(payload, kPartitions, layout->partitions);
    status.zonesOpen = bitFlags(payload, kFirstZoneByte, layout->zones, 2);
    // Novo and the large panel always report violated zones; the first generation only when this
    // reply's firmware byte is present and below 3.00, otherwise every violated flag is Unknown.
    const bool violatedReported =
        !isFirstGeneration(frame) || (status.firmware && reportsViolatedZones(*status.firmware));
    status.zonesViolated = violatedReported ? bitFlags(payload, kFirstZoneByte + 1, layout->zones, 2)
                                            : Flags(layout->zones, Flag::Unknown);
    status.supplyRaw = wordAt(payload, layout->supply);
    status.batteryRaw = wordAt(payload, layout->supply + 2);
    status.panelTime = timeAt(payload, layout->supply + 4);
    status.panelDate = dateAt(payload, layout->supply + 6);
    // The outputs follow the year byte, which sits at supply + 8 after hour, minute, day and
    // month.
    status.pgmOutputs = bitFlags(payload, layout->supply + 9, layout->pgmOutputs);
    return status;
}

} // namespace vxp::online
