#pragma once
// A byte pipe to the panel side. The session never knows whether TCP, a
// serial port or an in-memory pair is underneath.
#include <QByteArray>
#include <QObject>
#include <QString>

namespace vxp::link {

class Transport : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~Transport() override = default;

    // Starts opening; ends in opened() or failed().
    virtual void open() = 0;
    virtual bool isOpen() const = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // Closes without emitting closed(); closed() reports the far end going away.
    virtual void close() = 0;

  signals:
    void opened();
    void bytesReceived(const QByteArray& chunk);
    void closed();
    void failed(const QString& reason);
};

} // namespace vxp::link
