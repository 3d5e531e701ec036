/*
 * Turns the partitioning bytes of the editor's working copy, indexed by panel address, into the
 * arm targets and check boxes each frame offers, while armedFor and anyOfFirstFourArmed read the
 * armed-partition flags of a status reply. Addresses past the copy's end read as zero, so an empty
 * copy gives an unpartitioned panel with no entries.
 */
#include "online/arm_controls.h"
#include "catalog/model_codes.h"

#include <algorithm>

namespace vxp::online {

namespace models = catalog::models;
namespace {

constexpr std::size_t kPartitionSwitch = 675;
constexpr std::size_t kEntriesOfA = 256;
constexpr std::size_t kEntriesOfB = 264;
constexpr std::size_t kEntriesCounted = 5;

// The large panel keeps 32 bytes a partition from 2048 on; the first 8 say
// whether anything belongs to it.
constexpr std::size_t kLargePartitions = 2048;
constexpr std::size_t kLargePartitionBytes = 32;
constexpr std::size_t kLargeEntriesCounted = 8;

// Counts the non-zero bytes from first on, clipped at the copy's end: a 258-byte copy with first
// 256 counts bytes 256 and 257 only, and a first at or past the end counts none.
int nonZeroBytes(std::span<const std::uint8_t> copy, std::size_t first, std::size_t count = kEntriesCounted) {
    if (first >= copy.size()) return 0;
    const auto counted = copy.subspan(first, std::min(count, copy.size() - first));
    return static_cast<int>(std::ranges::count_if(counted, [](std::uint8_t b) { return b != 0; }));
}

} // namespace

PartitionSettings partitionSettingsFrom(std::span<const std::uint8_t> workingCopy) {
    PartitionSettings settings;
    // The size check makes a copy of 675 bytes or fewer read as unpartitioned.
    settings.partitioned = kPartitionSwitch < workingCopy.size() && (workingCopy[kPartitionSwitch] & 1) != 0;
    settings.entriesOfA = nonZeroBytes(workingCopy, kEntriesOfA);
    settings.entriesOfB = nonZeroBytes(workingCopy, kEntriesOfB);
    return settings;
}

LargePartitionControls largePartitionControls(std::span<const std::uint8_t> workingCopy) {
    LargePartitionControls controls;
    controls.partitioned = kPartitionSwitch < workingCopy.size() && (workingCopy[kPartitionSwitch] & 1) != 0;
    // Partition D (p = 3) counts bytes 2144-2151; on an unpartitioned panel every box stays
    // disabled whatever those bytes hold.
    for (std::size_t p = 0; p < controls.enabled.size(); ++p)
        controls.enabled[p] =
            controls.partitioned &&
            nonZeroBytes(workingCopy, kLargePartitions + kLargePartitionBytes * p, kLargeEntriesCounted) > 0;
    return controls;
}

Flag armedFor(ArmTarget target, bool partitioned, const Flags& partitionsArmed) {
    const Flag a = flagAt(partitionsArmed, 0);
    const Flag b = flagAt(partitionsArmed, 1);
    switch (target) {
    case ArmTarget::PartitionA:
        return a;
    case ArmTarget::PartitionB:
        return b;
    case ArmTarget::Both:
        break;
    }
    // On an unpartitioned panel, or when lamp A is not Set, A's flag decides; otherwise B's does,
    // so Both reads Set only when A and B both are.
    if (a != Flag::Set || !partitioned) return a;
    return b;
}

Flag anyOfFirstFourArmed(const Flags& partitionsArmed) {
    Flag any = Flag::Clear;
    for (std::size_t i = 0; i < 4; ++i) {
        const Flag flag = flagAt(partitionsArmed, i);
        // Set ends the search at once; Clear, Unknown, Clear, Clear gives Unknown, while Clear,
        // Unknown, Set gives Set.
        if (flag == Flag::Set) return Flag::Set;
        if (flag == Flag::Unknown) any = Flag::Unknown;
    }
    return any;
}

ArmTargetControls standardArmControls(const PartitionSettings& settings) {
    ArmTargetControls controls;
    controls.partitionCaptions = settings.partitioned;
    controls.partitionBShown = controls.partitionBEnabled = settings.partitioned;
    return controls;
}

ArmTargetControls orx330NetArmControls(const PartitionSettings& settings) {
    ArmTargetControls controls;
    controls.partitionCaptions = settings.partitioned;
    controls.partitionAEnabled = settings.entriesOfA > 0;
    // Partition A is enabled only while it has entries; Both needs them too unless the panel is
    // partitioned, and an unpartitioned panel forces Both checked.
    controls.bothEnabled = settings.partitioned || settings.entriesOfA > 0;
    controls.partitionBShown = settings.partitioned;
    controls.partitionBEnabled = settings.partitioned && settings.entriesOfB > 0;
    controls.checkBoth = !settings.partitioned;
    return controls;
}

NovoArmControls novoArmControls(bool partitioned, catalog::ModelCode model, catalog::FirmwareByte firmware) {
    const bool extendedBus = catalog::isExtendedBus(model);
    if (partitioned) {
        // With partitions, stay boxes come only for model 52 or for firmware with the extended
        // zones.
        const bool stay = model == models::kOrx330Net || catalog::hasExtendedZoneFirmware(model, firmware);
        return {NovoArmLayout::Partitions, stay};
    }
    if (extendedBus) return {NovoArmLayout::Single, true};
    return {NovoArmLayout::None, false};
}

} // namespace vxp::online
