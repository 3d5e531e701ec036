#pragma once
// The zones the operator picks in the bypass dialog, filled first with the
// zones the panel reports bypassed. Zone numbers 1-250.
#include <set>
#include <vector>

namespace vxp::monitor {

class BypassSelection {
  public:
    void clear() { zones_.clear(); }
    void add(int zone);
    // A click on a zone cell: in when it was out, out when it was in.
    void toggle(int zone);
    bool contains(int zone) const { return zones_.contains(zone); }
    bool empty() const { return zones_.empty(); }
    std::vector<int> zones() const { return {zones_.begin(), zones_.end()}; }

  private:
    std::set<int> zones_;
};

} // namespace vxp::monitor
