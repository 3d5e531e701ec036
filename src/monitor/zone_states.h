#pragma once
// What the frame knows of each zone: open and violated from the status
// replies, bypassed from the last read of the bypassed zones. Zone n is at
// index n - 1.
#include "online/status_model.h"

#include <array>
#include <vector>

namespace vxp::monitor {

inline constexpr int kMaxZones = 250;

class ZoneStates {
  public:
    // Everything clear (configuration of the frame).
    void clear();
    // Open and violated flags of a status reply; zones the reply left
    // Unknown keep what they had.
    void applyStatus(const online::GeneralStatus& status);
    // The bypassed flags of reply 29; returns the bypassed zone numbers.
    std::vector<int> applyBypassed(const online::BypassedZones& zones);
    // The panel took a bypass: exactly these zones are bypassed now.
    void setBypassed(const std::vector<int>& zones);

    bool open(int zone) const { return at(open_, zone); }
    bool violated(int zone) const { return at(violated_, zone); }
    bool bypassed(int zone) const { return at(bypassed_, zone); }

  private:
    using ZoneFlags = std::array<bool, kMaxZones>;
    static bool at(const ZoneFlags& flags, int zone) {
        return zone >= 1 && zone <= kMaxZones && flags[zone - 1];
    }
    static void apply(ZoneFlags& flags, const online::Flags& reported);

    ZoneFlags open_{};
    ZoneFlags violated_{};
    ZoneFlags bypassed_{};
};

} // namespace vxp::monitor
