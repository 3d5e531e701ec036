#pragma once
// A set of panel addresses kept as merged inclusive ranges: what the
// simulator was asked to read or write, compact enough to print and assert on.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vxp::sim {

class AddressRanges {
  public:
    // Adds address..address+count-1; overlapping and touching ranges merge.
    void add(std::uint32_t address, std::uint32_t count);

    bool contains(std::uint32_t address) const;
    // Inclusive (first, last) pairs in ascending order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges() const;

  private:
    std::map<std::uint32_t, std::uint32_t> lastByFirst_;
};

} // namespace vxp::sim
