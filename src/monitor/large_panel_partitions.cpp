/*
 * Keeps a 2304-byte image of the large panel's partition data, indexed by panel address. The
 * partition read fills it through setPartitionSwitchBit0 and replaceBytes, and controls() turns
 * the image into the frame's arm controls.
 */
#include "monitor/large_panel_partitions.h"

namespace vxp::monitor {
namespace {

constexpr int kPartitionSwitch = 675;
constexpr int kFirstPartitionByte = 2048;

} // namespace

void LargePanelPartitions::setPartitionSwitchBit0(bool on) {
    std::uint8_t& value = bytes_[kPartitionSwitch];
    // Only bit 0 changes; the other bits of the switch byte keep their values.
    value = static_cast<std::uint8_t>(on ? value | 1 : value & ~1);
}

void LargePanelPartitions::replaceBytes(int address, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto at = static_cast<std::size_t>(address) + i;
        // Copying stops at the first address outside the image, and nothing is copied when the
        // address is negative.
        if (address < 0 || at >= bytes_.size()) return;
        if (at == kPartitionSwitch) bytes_[at] = bytes[i];
        if (at >= kFirstPartitionByte) {
            bytes_[at] = bytes[i];
            partitionBytesGiven_ = true;
        }
    }
}

online::LargePartitionControls LargePanelPartitions::controls() const {
    online::LargePartitionControls controls = online::largePartitionControls(bytes_);
    // Until some partition bytes have arrived, every partition is enabled exactly when the panel
    // is partitioned.
    if (!partitionBytesGiven_) controls.enabled.fill(controls.partitioned);
    return controls;
}

} // namespace vxp::monitor
