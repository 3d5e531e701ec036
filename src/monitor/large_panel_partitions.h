#pragma once
// The large panel's partitioning as its frame reads it: the switch at panel
// address 675, which the partition read refreshes, and the 256 bytes at
// 2048-2303 that the large-panel configuration holds for partitions A-H
// (32 each). Until a configuration gives those bytes, every partition of a
// partitioned panel is offered.
#include "link/command_set.h"
#include "online/arm_controls.h"

#include <cstdint>
#include <vector>

namespace vxp::monitor {

class LargePanelPartitions final : public link::PartitionTarget {
  public:
    void setPartitionSwitchBit0(bool on) override;
    // Bytes at 675 and within 2048-2303 are kept; others are not the frame's.
    void replaceBytes(int address, std::span<const std::uint8_t> bytes) override;

    online::LargePartitionControls controls() const;

  private:
    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(2304, 0);
    bool partitionBytesGiven_ = false;
};

} // namespace vxp::monitor
