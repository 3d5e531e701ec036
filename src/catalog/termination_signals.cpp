/*
 * Turns SIGTERM, SIGINT and SIGHUP into Qt signals through a self-pipe. The handler writes the
 * signal number as one byte into a non-blocking pipe. A QSocketNotifier on the read end then calls
 * readPipe in the event loop, which emits requested once per byte. The constructor creates the
 * pipe, install() sets the handlers, and the destructor restores the previous handlers before
 * closing the pipe. The write end lives in a file-level variable because the handler cannot reach
 * the object.
 */
#include "catalog/termination_signals.h"

#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace vxp::catalog {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler; -1 while no object owns the pipe.
volatile std::sig_atomic_t writeEnd = -1;

void onSignal(int signalNumber) {
    // write may change errno, and the interrupted code must find its own value on return.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    // Non-blocking, so the handler never stalls on a full pipe and readPipe never waits.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    writeEnd = ends[1];
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (replaced_[i] && handles(kSignals[i])) ::sigaction(kSignals[i], &previous_[i], nullptr);
    notifier_.reset();
    if (readEnd_ < 0) return;
    ::close(writeEnd);
    writeEnd = -1;
    ::close(readEnd_);
}

bool TerminationSignals::install() {
    if (readEnd_ < 0) return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool all = true;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (handles(kSignals[i])) continue;
        replaced_[i] = ::sigaction(kSignals[i], &action, &previous_[i]) == 0;
        all = replaced_[i] && all;
    }
    return all;
}

bool TerminationSignals::handles(int signalNumber) {
    struct sigaction current = {};
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == onSignal;
}

void TerminationSignals::readPipe() {
    unsigned char bytes[16];
    // Reads up to 16 bytes per activation; a failed read returns -1 and emits nothing.
    const ssize_t count = ::read(readEnd_, bytes, sizeof bytes);
    for (ssize_t i = 0; i < count; ++i)
        emit requested(bytes[i]);
}

} // namespace vxp::catalog
