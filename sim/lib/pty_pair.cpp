/*
 * Opens a pseudo-terminal master and its slave in non-blocking mode, then watches the master with
 * two notifiers. Reads are drained whole into one bytesReceived chunk. Writes go through a bounded
 * pending buffer whose notifier is enabled only while bytes remain.
 */
#include "pty_pair.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace vxp::sim {
namespace {

// More than a program that stopped reading could ever want back.
constexpr qsizetype kMaxPending = 64 * 1024;

} // namespace

PtyPair::PtyPair(QObject* parent) : QObject(parent) {
    if (const char* failedStep = openTerminal()) {
        // The message is built before closeTerminal, whose close calls could change errno.
        error_ = QStringLiteral("%1: %2").arg(QLatin1String(failedStep),
                                              QString::fromLocal8Bit(std::strerror(errno)));
        closeTerminal();
        return;
    }
    reader_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(reader_.get(), &QSocketNotifier::activated, this, &PtyPair::readMaster);
    writer_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Write);
    writer_->setEnabled(false);
    connect(writer_.get(), &QSocketNotifier::activated, this, &PtyPair::writePending);
}

PtyPair::~PtyPair() {
    // The notifiers are destroyed before their descriptor is closed.
    reader_.reset();
    writer_.reset();
    closeTerminal();
}

const char* PtyPair::openTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) return "posix_openpt";
    if (::grantpt(master_) != 0) return "grantpt";
    if (::unlockpt(master_) != 0) return "unlockpt";
    char name[128] = {};
    // ptsname_r fills the caller's buffer instead of a shared static one.
    if (::ptsname_r(master_, name, sizeof name) != 0) return "ptsname";
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave_ < 0) return "open slave";
    slavePath_ = QString::fromLocal8Bit(name);
    // Raw from the start: nothing the simulator writes before the program
    // opens the port is echoed or translated.
    termios mode{};
    if (::tcgetattr(slave_, &mode) != 0) return "tcgetattr";
    ::cfmakeraw(&mode);
    if (::tcsetattr(slave_, TCSANOW, &mode) != 0) return "tcsetattr";
    return nullptr;
}

void PtyPair::closeTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
}

void PtyPair::write(QByteArrayView bytes) {
    if (!isValid()) return;
    pending_.append(bytes);
    // Past 64 KiB the oldest bytes are dropped, keeping the newest kMaxPending.
    if (pending_.size() > kMaxPending) pending_.remove(0, pending_.size() - kMaxPending);
    writePending();
}

void PtyPair::writePending() {
    while (!pending_.isEmpty()) {
        const ssize_t n = ::write(master_, pending_.constData(), static_cast<size_t>(pending_.size()));
        // A failed or empty write leaves the rest of the buffer for the write notifier.
        if (n <= 0) break;
        pending_.remove(0, n);
    }
    // The notifier is disabled once the buffer is empty; otherwise the writable master would fire
    // it continually.
    writer_->setEnabled(!pending_.isEmpty());
}

void PtyPair::readMaster() {
    QByteArray chunk;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        // Reading until read returns nothing or fails (EAGAIN once drained) gathers everything
        // available into a single chunk.
        if (n <= 0) break;
        chunk.append(buffer, n);
    }
    if (!chunk.isEmpty()) emit bytesReceived(chunk);
}

} // namespace vxp::sim
