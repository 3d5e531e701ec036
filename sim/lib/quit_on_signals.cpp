/*
 * Turns SIGINT and SIGTERM into QCoreApplication::quit on the event loop. The handler only writes
 * one byte into one end of a Unix socket pair. A QSocketNotifier on the other end calls
 * signalArrived, which reads the byte and quits. The pair is file-level state shared by the
 * handler and the object.
 */
#include "quit_on_signals.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vxp::sim {
namespace {

int signalPair[2] = {-1, -1}; // [0] written by the handler, [1] read by the event loop

void onSignal(int) {
    // Only async-signal-safe calls here; a full pipe just drops the byte,
    // one pending byte is enough to quit.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPair[0], &byte, 1);
    errno = savedErrno;
}

bool installHandler(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal, &action, nullptr) == 0;
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
    // On any failure the notifier stays null, so isActive() reports false and no signal leads to a
    // quit.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPair) != 0) return;
    ::fcntl(signalPair[0], F_SETFL, ::fcntl(signalPair[0], F_GETFL) | O_NONBLOCK);
    if (!installHandler(SIGINT, onSignal) || !installHandler(SIGTERM, onSignal)) return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPair[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitOnSignals::signalArrived);
}

// Default handlers come back before the descriptors close, so a late signal cannot write to a
// closed descriptor. The notifier goes before the descriptor it watches.
QuitOnSignals::~QuitOnSignals() {
    installHandler(SIGINT, SIG_DFL);
    installHandler(SIGTERM, SIG_DFL);
    notifier_.reset();
    for (int& fd : signalPair) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void QuitOnSignals::signalArrived() {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(signalPair[1], &byte, 1);
    QCoreApplication::quit();
}

} // namespace vxp::sim
