/*
 * Scrolls the trouble list through five rows. clear starts over, setTroubles swaps the list
 * without moving index_, and advance shifts the rows up one step and may bring the next trouble in
 * at the bottom.
 */
#include "monitor/trouble_ticker.h"

#include <algorithm>

namespace vxp::monitor {

void TroubleTicker::clear() {
    troubles_.clear();
    rows_.fill(QString());
    index_ = 0;
}

void TroubleTicker::advance() {
    std::shift_left(rows_.begin(), rows_.end(), 1);
    rows_.back().clear();
    if (troubles_.isEmpty()) return;
    // index_ may point past a shorter list set since the last step; in that case no trouble enters
    // and the index wraps to 0.
    if (index_ < troubles_.size()) {
        const QString& next = troubles_.at(index_);
        // The new trouble is checked only against the four rows above it, so a list of four or
        // fewer never shows the same text twice.
        if (std::find(rows_.begin(), rows_.end() - 1, next) == rows_.end() - 1) rows_.back() = next;
    }
    index_ = index_ + 1 < troubles_.size() ? index_ + 1 : 0;
}

} // namespace vxp::monitor
