#pragma once
// How long one database call may wait for a row that another workstation
// holds. Qt's Firebird driver starts every transaction with the client
// library's defaults, which wait for a locked row for as long as the other
// transaction lasts (a workstation that died mid-operation holds its rows until
// the server notices, which can take hours), and it offers no way to pass a
// lock time-out. So each call runs watched: when it has not returned within the
// limit, the attachment's running operation is cancelled (fb_cancel_operation),
// which ends the wait with an error instead of freezing the window.
#include <QSqlDatabase>

#include <chrono>
#include <functional>

namespace vxp::db {

inline constexpr std::chrono::milliseconds kDefaultLockWaitLimit{5000};

// Process-wide; every later call is watched with it.
void setLockWaitLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds lockWaitLimit();

struct WatchedOutcome {
    bool succeeded = false;
    // The limit ran out and the call was cancelled.
    bool cancelled = false;
};

// Runs call, one call into the database on connection that tells whether it
// succeeded, watched. When it returns, no cancellation meant for it can
// still arrive.
WatchedOutcome runWatched(const QSqlDatabase& connection, const std::function<bool()>& call);

} // namespace vxp::db
