#pragma once
// At most one copy of the program runs. The first start listens on a local
// socket named after the program's full path; a later start hands its command
// line to it and ends, so an IP receiver application can open another account
// in the copy that is already running.
#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace vxp::shell {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(const QString& programPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name: a digest of the path, so any path gives a valid name.
    const QString& serverName() const { return name_; }

    // True when this is the first instance, which now listens. A name left
    // behind by a copy that crashed is taken over; a name whose owner answers
    // is not.
    bool claim();
    // Sends the joined command line to the first instance; true once it has
    // confirmed receipt. Blocks for at most timeoutMs, so call it before the
    // event loop runs, or from a thread of its own.
    bool handOver(const QString& joinedCommandLine, int timeoutMs) const;

  signals:
    void commandLineReceived(const QString& joinedCommandLine);

  private:
    void accept();
    void receive(QLocalSocket* socket);

    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace vxp::shell
