#pragma once
// The far end of a real pseudo-terminal for serial-port tests: the test
// writes and reads the master side, the code under test opens the slave
// device like any serial port. Also a wait that runs the event loop.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>

namespace vxp::link::testing {

class PtyMaster {
  public:
    PtyMaster() {
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0) return;
        if (const char* name = ::ptsname(fd_)) slavePath_ = QString::fromLocal8Bit(name);
    }
    ~PtyMaster() { closeMaster(); }
    PtyMaster(const PtyMaster&) = delete;
    PtyMaster& operator=(const PtyMaster&) = delete;

    bool isValid() const { return fd_ >= 0 && !slavePath_.isEmpty(); }
    const QString& slavePath() const { return slavePath_; }

    bool write(QByteArrayView bytes) {
        return ::write(fd_, bytes.data(), static_cast<size_t>(bytes.size())) == bytes.size();
    }
    // What the slave side wrote, gathered until `count` bytes came or the time is up.
    QByteArray read(qsizetype count, int timeoutMs = 5000) {
        QByteArray got;
        const QDeadlineTimer deadline(timeoutMs);
        while (got.size() < count && !deadline.hasExpired()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(deadline.remainingTime())) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, n);
        }
        return got;
    }
    void closeMaster() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
    QString slavePath_;
};

// Runs the event loop until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace vxp::link::testing
