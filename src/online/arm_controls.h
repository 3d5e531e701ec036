#pragma once
// The arm and disarm controls of the panel frames: whether the panel counts as
// armed for the chosen target, and which targets the frame offers, from the
// partitioning bytes of the editor's working copy.
#include "online/status_model.h"

#include <array>
#include <cstdint>
#include <span>

namespace vxp::online {

// What the working copy says about partitions.
struct PartitionSettings {
    bool partitioned = false; // bit 0 of panel address 675
    int entriesOfA = 0;       // non-zero bytes at panel addresses 256-260
    int entriesOfB = 0;       // non-zero bytes at panel addresses 264-268
};

// The working copy indexed by panel address; addresses past its end read as zero.
PartitionSettings partitionSettingsFrom(std::span<const std::uint8_t> workingCopy);

// The target of a first-generation frame, sent as the byte of the remote arm
// request: the panel arms or disarms it depending on its own state.
enum class ArmTarget : std::uint8_t { Both = 0, PartitionA = 1, PartitionB = 2 };

// Whether the arm button of a first-generation frame disarms: the target's
// lamps are lit (Both: lamp A on an unpartitioned panel, lamps A and B on a
// partitioned one).
Flag armedFor(ArmTarget target, bool partitioned, const Flags& partitionsArmed);
// Novo and the large panel: whether any of partitions A-D is armed.
Flag anyOfFirstFourArmed(const Flags& partitionsArmed);

// The large panel's check boxes "Partição A" ... "Partição H": shown only on
// a partitioned panel (bit 0 of address 675), each enabled while one of the
// first 8 of the partition's 32 bytes (2048 + 32p on) is not zero.
struct LargePartitionControls {
    bool partitioned = false;
    std::array<bool, 8> enabled{};
};
// The working copy indexed by panel address, up to 2303 at least; addresses
// past its end read as zero.
LargePartitionControls largePartitionControls(std::span<const std::uint8_t> workingCopy);

// The three target radio buttons of a first-generation frame.
struct ArmTargetControls {
    bool partitionCaptions = false; // "A+B", "Partição A", "Partição B"; else "Completo", "Noturno"
    bool bothEnabled = true;
    bool partitionAEnabled = true;
    bool partitionBShown = true;
    bool partitionBEnabled = true;
    bool checkBoth = true; // check "both"; false keeps the operator's choice
};
ArmTargetControls standardArmControls(const PartitionSettings& settings);
// The 52 offers a partition only while the working copy maps something to it.
ArmTargetControls orx330NetArmControls(const PartitionSettings& settings);

// The partition check boxes of the Novo frame.
enum class NovoArmLayout {
    Partitions, // "Partição A" ... "Partição D"
    Single,     // one box "Completo" (and one stay box "Stay")
    None,       // every box hidden
};
struct NovoArmControls {
    NovoArmLayout layout = NovoArmLayout::None;
    bool stayBoxes = false;
};
NovoArmControls novoArmControls(bool partitioned, catalog::ModelCode model, catalog::FirmwareByte firmware);

} // namespace vxp::online
