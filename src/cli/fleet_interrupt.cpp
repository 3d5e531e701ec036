/*
 * Turns SIGINT and SIGTERM into the Qt signal interrupted. The handler only writes one byte to a
 * socket pair; a QSocketNotifier on the other end wakes the event loop, reads the bytes and emits
 * the signal, so the work happens outside the handler. The pair and the handlers are process-wide,
 * shared by every InterruptWatch.
 */
#include "cli/fleet_interrupt.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vxp::cli {
namespace {

int wakeUp[2] = {-1, -1}; // [0] written by the handler, [1] read by the event loop

void onInterrupt(int) {
    // errno is saved and restored because write may change it under the code the signal
    // interrupted.
    const int savedErrno = errno;
    const char byte = 1;
    // The write end is non-blocking, so with a full buffer write fails at once instead of blocking
    // inside the handler.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[0], &byte, 1);
    errno = savedErrno;
}

void handle(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

InterruptWatch::InterruptWatch(QObject* parent) : QObject(parent) {
    // When the pair cannot be made, neither the notifier nor the handlers are installed, and the
    // signals keep their earlier behaviour.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeUp) != 0) return;
    ::fcntl(wakeUp[0], F_SETFL, ::fcntl(wakeUp[0], F_GETFL) | O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(wakeUp[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        // One read takes up to 16 bytes; any bytes left over make the notifier fire again.
        char bytes[16];
        [[maybe_unused]] const ssize_t got = ::read(wakeUp[1], bytes, sizeof bytes);
        emit interrupted();
    });
    handle(onInterrupt);
}

InterruptWatch::~InterruptWatch() {
    // The default handlers are restored before the pair is closed, so a late signal never writes
    // to a closed descriptor.
    handle(SIG_DFL);
    notifier_.reset();
    for (int& fd : wakeUp) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

} // namespace vxp::cli
