#pragma once
// One line of a configuration in words: a setting as its page shows it, with
// the panel bytes (and bits) it occupies. Passwords and PINs are marked
// secret, so that a report or a difference masks them unless asked.
#include "editor/report/place_list.h"

#include <QString>

#include <optional>
#include <vector>

namespace vxp::editor {

struct ReportEntry {
    QString page;                // the page's caption
    QString setting;             // the control's caption or the grid's column
    std::optional<QString> item; // the grid row's title (zone, user); none for a plain control
    QString value;               // as the page shows it
    PlaceList places;
    bool secret = false;
    // Bytes the page rebuilds from its other settings at every save (the
    // large panel's user list): in a difference they go with a differing
    // setting that shares a byte with them, and differ on their own only
    // when there is none.
    bool rewritten = false;

    std::vector<int> addresses() const;
    // The entry's value, or the mask when it is secret and secrets stay hidden.
    QString shownValue(bool showSecrets) const;
};

// What a secret value shows instead of itself.
QString maskedSecret();

} // namespace vxp::editor
