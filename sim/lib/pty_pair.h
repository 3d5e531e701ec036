#pragma once
// A pseudo-terminal whose slave device the program opens as its serial port
// while the simulator speaks on the master side. The simulator keeps its own
// handle on the slave, so the program may close and reopen the port as often
// as it likes without the master seeing a hang-up.
#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>

namespace vxp::sim {

class PtyPair : public QObject {
    Q_OBJECT
  public:
    explicit PtyPair(QObject* parent = nullptr);
    ~PtyPair() override;

    // False when the pseudo-terminal could not be made; errorString() says why.
    bool isValid() const { return master_ >= 0; }
    const QString& errorString() const { return error_; }
    // The device the program opens, e.g. /dev/pts/4.
    const QString& slavePath() const { return slavePath_; }

    // Queues the bytes for the program; what the terminal cannot take now
    // leaves as soon as it can. Bytes nobody reads for long are dropped.
    void write(QByteArrayView bytes);

  signals:
    void bytesReceived(const QByteArray& chunk);

  private:
    // The step that failed, or nullptr.
    const char* openTerminal();
    void closeTerminal();
    void readMaster();
    void writePending();

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QString error_;
    QByteArray pending_;
    std::unique_ptr<QSocketNotifier> reader_;
    std::unique_ptr<QSocketNotifier> writer_;
};

} // namespace vxp::sim
