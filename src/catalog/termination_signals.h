#pragma once
// SIGTERM, SIGINT and SIGHUP as a Qt signal, so that a desktop logout, a
// `kill` or Ctrl-C ends a program on a normal stack: the window closes as its
// "Encerrar" button does, a fleet run winds down with its report, a
// simulator quits. The
// handler only writes the signal's number into a pipe, which is all a handler
// may safely do; a socket notifier on the pipe's other end emits requested()
// on the event loop.
//
// The embedded database engine installs handlers of its own for SIGTERM and
// SIGINT when it first attaches a database (and then never ends the program),
// so install() must be called again after that attach.
#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <memory>

namespace vxp::catalog {

class TerminationSignals final : public QObject {
    Q_OBJECT
  public:
    // One per process: the handlers write into this object's pipe.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Puts this object's handler on the three signals, over whatever handles
    // them now (put back when this object goes). False when the pipe could
    // not be made or a handler not set.
    bool install();
    // Whether the handler of this signal is this object's.
    static bool handles(int signalNumber);

  signals:
    void requested(int signalNumber);

  private:
    void readPipe();

    int readEnd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] = {}; // what handled each signal before this object
    bool replaced_[3] = {};
};

} // namespace vxp::catalog
