#pragma once
// LAN TCP, IP receiver and cloud relay connections.
#include "link/transport.h"

#include <QTcpSocket>

namespace vxp::link {

class TcpTransport final : public Transport {
    Q_OBJECT
  public:
    TcpTransport(QString host, quint16 port, QObject* parent = nullptr);

    void open() override;
    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    void close() override;

  private:
    QString host_;
    quint16 port_;
    QTcpSocket socket_;
    bool closing_ = false;
};

} // namespace vxp::link
