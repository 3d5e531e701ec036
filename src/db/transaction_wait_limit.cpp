#include "db/transaction_wait_limit.h"

#include <ibase.h>

#include <QSqlDriver>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace vxp::db {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::chrono::milliseconds::rep> limitMilliseconds{kDefaultLockWaitLimit.count()};

struct Watch {
    isc_db_handle attachment = 0;
    Clock::time_point deadline;
    bool expired = false;
    bool cancelled = false;
};

// One thread for every watched call of the process: it sleeps until the
// nearest deadline and cancels what is still running then. Cancelling happens
// under the lock that ending a watch takes, so a cancellation never reaches
// the call after the one it was meant for.
class Watcher {
  public:
    ~Watcher() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    std::uint64_t start(isc_db_handle attachment) {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        const std::uint64_t ticket = ++lastTicket_;
        watches_.emplace(ticket, Watch{attachment, Clock::now() + lockWaitLimit()});
        wake_.notify_one();
        return ticket;
    }

    // Whether the call was cancelled.
    bool finish(std::uint64_t ticket) {
        const std::lock_guard lock(mutex_);
        const auto node = watches_.extract(ticket);
        return node && node.mapped().cancelled;
    }

  private:
    void run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            const Clock::time_point now = Clock::now();
            Clock::time_point nearest = Clock::time_point::max();
            for (auto& [ticket, watch] : watches_) {
                if (watch.expired) continue;
                if (watch.deadline > now) {
                    nearest = std::min(nearest, watch.deadline);
                    continue;
                }
                watch.expired = true;
                // Fails with "nothing to cancel" when the call has just ended.
                ISC_STATUS_ARRAY status{};
                watch.cancelled = fb_cancel_operation(status, &watch.attachment, fb_cancel_raise) == 0;
            }
            if (nearest == Clock::time_point::max())
                wake_.wait(lock);
            else
                wake_.wait_until(lock, nearest);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::uint64_t, Watch> watches_;
    std::uint64_t lastTicket_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

Watcher& watcher() {
    static Watcher instance;
    return instance;
}

isc_db_handle attachmentOf(const QSqlDatabase& connection) {
    const QSqlDriver* driver = connection.driver();
    return driver && connection.isOpen() ? driver->handle().value<isc_db_handle>() : 0;
}

} // namespace

void setLockWaitLimit(std::chrono::milliseconds limit) {
    limitMilliseconds = limit.count();
}

std::chrono::milliseconds lockWaitLimit() {
    return std::chrono::milliseconds(limitMilliseconds.load());
}

WatchedOutcome runWatched(const QSqlDatabase& connection, const std::function<bool()>& call) {
    const isc_db_handle attachment = attachmentOf(connection);
    if (attachment == 0) return {call(), false};
    const std::uint64_t ticket = watcher().start(attachment);
    const bool succeeded = call();
    const bool cancelled = watcher().finish(ticket);
    return {succeeded, cancelled && !succeeded};
}

} // namespace vxp::db
