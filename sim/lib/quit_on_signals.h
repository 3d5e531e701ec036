#pragma once
// Ends the Qt event loop on SIGINT or SIGTERM. The signal handler only writes
// a byte into a socket pair; the event loop reads it and quits, so everything
// that runs after exec() (memory dump, counters) runs on a normal stack.
#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace vxp::sim {

class QuitOnSignals : public QObject {
    Q_OBJECT
  public:
    // One instance per process; it restores the default handlers when destroyed.
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;

    // False when the socket pair or the handlers could not be set up.
    bool isActive() const { return notifier_ != nullptr; }

  private:
    void signalArrived();

    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace vxp::sim
