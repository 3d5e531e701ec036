#pragma once
// Ctrl-C (SIGINT) and SIGTERM as a Qt signal: the handler only writes a byte
// into a socket pair, the event loop reads it and emits interrupted(), so the
// run winds down on a normal stack.
#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace vxp::cli {

class InterruptWatch final : public QObject {
    Q_OBJECT
  public:
    // One at a time; the default handlers come back when it is destroyed.
    explicit InterruptWatch(QObject* parent = nullptr);
    ~InterruptWatch() override;

  signals:
    void interrupted();

  private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace vxp::cli
